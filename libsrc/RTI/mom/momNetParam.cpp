/*
 * Turns C++ values into the byte layout of MOM attributes and parameters, and reads received bytes
 * back into values. The encoding operators compute the exact size, let resize allocate it and then
 * fill it through putU32, putU16 and putHandle, so the code that measures and the code that writes
 * must agree on the bytes. The getValue functions go mostly through readU32, decodeHandles and
 * decodeWideString, which compare the length with what they need before reading and answer false
 * when it falls short. Lists share one shape: a count word, then the entries one behind the other.
 * In the HLA 1.3 build only the constructors, the raw fields and the wide string helpers are
 * compiled here.
 */
#include "momNetParam.h"

// The HLA 1.3 build writes its values as text (momNetParamEngine13.cpp): only the constructors and the raw
// helpers of this file serve it.
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzNetTypes.h>
#include <RTI/LogicalTime.h>
#include <RTI/LogicalTimeInterval.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <cwchar>

#include "DtToWString.h"
#include "attributeHandleSet.h"
#include "fedHandleSet.h"
#include "handleHelper.h"
#include "momArgument.h"
#include "momHandleList.h"
#include "pHandValSet.h"
#include "tallyList.h"

namespace {

// Only the type of the address changes: nothing is copied or allocated, so the bytes keep their
// owner. The const is dropped as well, so a write through a value built on this holder would
// change the owner's bytes.
QORRti::DtBufferPlaceHolder* holderOf(void const* bytes) {
  return reinterpret_cast<QORRti::DtBufferPlaceHolder*>(const_cast<void*>(bytes));
}

// DtNetU32 puts the number into wire byte order. The memcpy lets the address have any alignment,
// which a store through a cast pointer would not.
void putU32(char* at, unsigned int value) {
  QORRti::DtNetU32 field(value);
  std::memcpy(at, &field, sizeof field);
}

#if !defined(QOR_LRC_13)
// The struct's length word keeps its default of 4, so this writes eight bytes, not four: the
// caller must have theHandleEntry bytes free at the address.
void putHandle(char* at, unsigned long handle) {
  DtMomNetHandle field;
  field.handle = static_cast<unsigned int>(handle & 0xFFFFFFFFul);
  std::memcpy(static_cast<void*>(at), &field, sizeof field);
}
#endif

unsigned int getU32(char const* at) {
  QORRti::DtNetU32 field;
  std::memcpy(&field, at, sizeof field);
  return field;
}

void putU16(char* at, unsigned short value) {
  QORRti::DtNetU16 field(value);
  std::memcpy(at, &field, sizeof field);
}

unsigned short getU16(char const* at) {
  QORRti::DtNetU16 field;
  std::memcpy(&field, at, sizeof field);
  return field;
}

// Where unsigned long has 64 bits the upper half is dropped: 0x100000005 becomes 5.
unsigned int low32(unsigned long value) { return static_cast<unsigned int>(value & 0xFFFFFFFFul); }

// A code point that UTF-16 cannot carry (beyond U+10FFFF, or negative) travels as the replacement character.
constexpr unsigned long theReplacement = 0xFFFD;

// The detour through 32 bits keeps a negative wchar_t from widening to a 64-bit number. It still
// ends above 0x10FFFF, so it needs no pair and counts as one unit, the replacement character that
// encodeWideString writes for it.
bool needsPair(wchar_t c) {
  unsigned long const code = static_cast<unsigned long>(static_cast<std::uint32_t>(c));
  return code > 0xFFFF && code <= 0x10FFFF;
}

constexpr unsigned long theHandleEntry = sizeof(DtMomNetHandle);
// Three words: a length word of 4, the handle and its tally.
constexpr unsigned long theTallyEntry = 12;
// Handles an attribute handle set can hold: 0 to 319.
constexpr unsigned long theAttributeCapacity = 320;

}  // namespace

DtMomNetParameter::DtMomNetParameter() {}

DtMomNetParameter::DtMomNetParameter(char const* data, int length, QORRti::DtBufferPlaceHolder* holder) {
  initMsg(data, length, holder);
}

DtMomNetParameter::DtMomNetParameter(DtPhvps const& set, int index, bool copy) {
  unsigned int length = 0;
  char const* bytes = index >= 0 ? set.getValuePointer(static_cast<unsigned int>(index), length) : nullptr;
  // A negative index, a position without bytes, an empty value and a length that does not fit an
  // int all end as a value of size 0 instead of an error.
  if (!bytes || length == 0 || length > static_cast<unsigned int>(INT_MAX)) {
    initMsg(0, nullptr);
    return;
  }
  // Without copy, the set's own bytes are handed over as the holder; a null holder asks for a
  // copy.
  initMsg(bytes, static_cast<int>(length), copy ? nullptr : holderOf(bytes));
}

// A copy of no value is no value.
DtMomNetParameter::DtMomNetParameter(DtMomNetParameter const& other) : QORRti::DtBaseMsg() {
  if (other.netRep()) initMsg(other.netRep(), other.length(), nullptr);
}

// Always a copy of the bytes, also from a value that views someone else's.
DtMomNetParameter& DtMomNetParameter::operator=(DtMomNetParameter const& other) {
  // Assigning a value to itself is skipped, because initMsg would otherwise be given the value's
  // own bytes as the source while it sets that value up anew.
  if (this != &other) initMsg(other.netRep(), other.length(), nullptr);
  return *this;
}

DtMomNetParameter::~DtMomNetParameter() {}

// The set is first turned into the engine's own handle set, whose operator then does the encoding,
// so both ways of passing attributes give the same bytes.
DtMomNetParameter::DtMomNetParameter(std::set<QORApi::AttributeHandle> const& value) : DtMomNetParameter() {
  *this = DtAttributeHandleSet(value);
}

DtMomNetParameter::DtMomNetParameter(unsigned long fedExHandle, std::set<QORApi::FederateHandle> const& value)
    : DtMomNetParameter() {
  *this = DtFederateHandleSet(fedExHandle, value);
}

// ---- raw fields -----------------------------------------------------------------------------------------------

void DtMomNetParameter::resize(unsigned long long size) {
  // initMsg takes an int. The size arrives as 64 bits so that callers can add up count times entry
  // size without wrapping, and the limit is tested before the cast would cut it.
  if (size > static_cast<unsigned long long>(INT_MAX)) DT_THROW(QORRti::DtInvalidInput, "MOM value too large");
  initMsg(static_cast<int>(size), nullptr);
}

void DtMomNetParameter::encodeU32(unsigned int value) {
  resize(4);
  putU32(writable(), value);
}

bool DtMomNetParameter::readU32(unsigned long offset, unsigned int& value) const {
  unsigned long const size = static_cast<unsigned long>(length());
  // The offset is compared with the size first, since the unsigned subtraction would otherwise
  // wrap to a huge number. With 8 bytes, offset 4 leaves exactly 4 and passes, offset 5 leaves 3
  // and fails; the target is then untouched.
  if (!netRep() || offset > size || size - offset < 4) return false;
  value = getU32(bytes() + offset);
  return true;
}

// The HLA 1.3 engine writes the same kinds as text (momNetParamEngine13.cpp).
#if !defined(QOR_LRC_13)
// ---- encoders -------------------------------------------------------------------------------------------------

DtMomNetParameter& DtMomNetParameter::operator=(bool value) {
  encodeU32(value ? 1u : 0u);
  return *this;
}

DtMomNetParameter& DtMomNetParameter::operator=(int value) {
  encodeU32(static_cast<unsigned int>(value));
  return *this;
}

DtMomNetParameter& DtMomNetParameter::operator=(unsigned int value) {
  encodeU32(value);
  return *this;
}

DtMomNetParameter& DtMomNetParameter::operator=(long value) {
  // A negative number keeps its low bits: -1 travels as 0xFFFFFFFF, and getValue for long restores
  // the sign by going through int.
  encodeU32(low32(static_cast<unsigned long>(value)));
  return *this;
}

DtMomNetParameter& DtMomNetParameter::operator=(unsigned long value) {
  encodeU32(low32(value));
  return *this;
}

DtMomNetParameter& DtMomNetParameter::operator=(double value) {
  resize(8);
  QORRti::DtNetFloat64 field(value);
  std::memcpy(writable(), &field, sizeof field);
  return *this;
}

DtMomNetParameter& DtMomNetParameter::operator=(char const* value) {
  encodeWideString(QORRti::DtToWString(value), false);
  return *this;
}

DtMomNetParameter& DtMomNetParameter::operator=(wchar_t const* value) {
  encodeWideString(value, false);
  return *this;
}

DtMomNetParameter& DtMomNetParameter::operator=(std::wstring const& value) {
  encodeWideString(value, false);
  return *this;
}

// Measures the strings in a first pass and writes them in a second, with the same padding rule in
// both; if the two differed, the writes would run past the value or leave bytes over. For "ab" and
// "c" without padLast the size is 4 + 8 + 6 = 18; with padLast "c" takes 8 and the total is 20.
template <typename Strings>
void DtMomNetParameter::encodeStrings(Strings const& strings, bool padLast) {
  unsigned long long size = 4;
  std::size_t const count = strings.size();
  for (std::size_t i = 0; i < count; ++i) size += encodedLength(strings[i], padLast || i + 1 < count);
  resize(size);
  char* at = writable();
  putU32(at, low32(count));
  at += 4;
  for (std::size_t i = 0; i < count; ++i) at = encodeWideString(at, strings[i], padLast || i + 1 < count);
}

DtMomNetParameter& DtMomNetParameter::operator=(std::vector<std::wstring> const& value) {
  encodeStrings(value, false);
  return *this;
}

DtMomNetParameter& DtMomNetParameter::operator=(std::vector<DtMomArgument> const& value) {
  encodeStrings(value, true);
  return *this;
}

// A count, then each handle as a handle value: the sets differ only in what they hold.
template <typename Handles>
void DtMomNetParameter::encodeHandles(Handles const& handles) {
  unsigned long const count = handles.size();
  // Three handles take 4 + 3 * 8 = 28 bytes, and handle i starts at 4 + 8 * i.
  resize(4ull + theHandleEntry * count);
  char* at = writable();
  putU32(at, low32(count));
  for (unsigned long i = 0; i < count; ++i) putHandle(at + 4 + theHandleEntry * i, handles.getHandle(i));
}

DtMomNetParameter& DtMomNetParameter::operator=(DtAttributeHandleSet const& value) {
  encodeHandles(value);
  return *this;
}

DtMomNetParameter& DtMomNetParameter::operator=(DtFederateHandleSet const& value) {
  encodeHandles(value);
  return *this;
}

DtMomNetParameter& DtMomNetParameter::operator=(DtMomHandleList const& value) {
  unsigned long const count = static_cast<unsigned long>(value.count());
  resize(4ull + theHandleEntry * count);
  char* at = writable();
  putU32(at, low32(count));
  at += 4;
  // The size came from count() but the writing follows the links, so the two must agree: a list
  // longer than its count would be written past the end of the value.
  for (QORRti::DtListItem* item = value.first(); item; item = item->next(), at += theHandleEntry)
    putHandle(at, value.data(item));
  return *this;
}

DtMomNetParameter& DtMomNetParameter::operator=(DtMomTallyList const& value) {
  unsigned long const count = static_cast<unsigned long>(value.count());
  resize(4ull + theTallyEntry * count);
  char* at = writable();
  putU32(at, low32(count));
  at += 4;
  for (QORRti::DtListItem* item = value.first(); item; item = item->next(), at += theTallyEntry) {
    DtMtallySet const* entry = value.entry(item);
    // The leading 4 is the length word of the handle, as in DtMomNetHandle; the tally follows
    // without one. Two entries make 4 + 2 * 12 = 28 bytes.
    putU32(at, 4);
    putU32(at + 4, low32(entry->handle()));
    putU32(at + 8, low32(static_cast<unsigned long>(entry->tally())));
  }
  return *this;
}

DtMomNetParameter& DtMomNetParameter::operator=(DtMomAttributeStateOptions value) {
  // The wire number is the reverse of the enumeration's: DtMomOwned is 0 in the code but travels
  // as 1, so a plain cast of the value would send the opposite state.
  encodeU32(value == DtMomOwned ? 1u : 0u);
  return *this;
}

DtMomNetParameter& DtMomNetParameter::operator=(DtMomFederateStates value) {
  // The wire has one number for a save and one for a restore, so initiated and begun share it. The
  // difference is lost: DtMomFederateSaveBegun goes out as 3 and getValue reads it back as
  // DtMomFederateSaveInitiated.
  switch (value) {
    case DtMomFederateSaveInitiated:
    case DtMomFederateSaveBegun:
      encodeU32(3);
      break;
    case DtMomFederateRestoreInitiated:
    case DtMomFederateRestoreBegun:
      encodeU32(5);
      break;
    default:
      encodeU32(1);
  }
  return *this;
}

DtMomNetParameter& DtMomNetParameter::operator=(DtMomTimeManagerStates value) {
  encodeU32(value == DtMomTimeAdvancing ? 1u : 0u);
  return *this;
}

DtMomNetParameter& DtMomNetParameter::operator=(QORRti::DtOrderType value) {
  encodeU32(value == QORRti::DtTimeStamp ? 1u : 0u);
  return *this;
}

DtMomNetParameter& DtMomNetParameter::operator=(QORRti::DtTransportType value) {
  // Unlike the order type, the transport travels by name, and the getValue for it compares these
  // exact spellings.
  encodeWideString(value == QORRti::DtReliable ? L"HLAreliable" : L"HLAbestEffort", false);
  return *this;
}

template <typename Time>
void DtMomNetParameter::encodeTime(Time const& time) {
  // The time object encodes itself, and its byte count goes in front: an 8-byte time makes a
  // 12-byte value. A time that encodes to nothing leaves just the count word 0, and encode is not
  // called.
  std::size_t const n = time.encodedLength();
  resize(4ull + n);
  putU32(writable(), low32(n));
  if (n > 0) time.encode(writable() + 4, n);
}

DtMomNetParameter& DtMomNetParameter::operator=(QORApi::LogicalTime const& value) {
  encodeTime(value);
  return *this;
}

DtMomNetParameter& DtMomNetParameter::operator=(QORApi::LogicalTimeInterval const& value) {
  encodeTime(value);
  return *this;
}

DtMomNetParameter& DtMomNetParameter::operator=(QORApi::ResignAction value) {
#if defined(QOR_LRC_1516)
  // The 1516-2000 MOM numbers the actions as its API does.
  encodeU32(static_cast<unsigned int>(static_cast<int>(value)));
#else
  // An action whose API value is 2 travels as 3.
  encodeU32(static_cast<unsigned int>(static_cast<int>(value) + 1));
#endif
  return *this;
}

#endif

// ---- wide strings ---------------------------------------------------------------------------------------------

unsigned long DtMomNetParameter::utf16Units(wchar_t const* text, unsigned long count) {
  unsigned long units = 0;
  // This count sizes the buffers that encodeWideString fills, so it must give 2 for exactly the
  // characters written there as a pair.
  for (unsigned long i = 0; i < count; ++i) units += needsPair(text[i]) ? 2 : 1;
  return units;
}

unsigned long DtMomNetParameter::encodedWideStringLength(unsigned long count, bool pad) const {
  // Three units take 4 + 6 = 10 bytes, or 12 when padded; four units take 12 either way.
  return 4 + 2 * count + ((pad && (count & 1)) ? 2 : 0);
}

unsigned long DtMomNetParameter::encodedLength(std::wstring const& text, bool pad) const {
  return encodedWideStringLength(utf16Units(text.data(), text.size()), pad);
}

char* DtMomNetParameter::encodeWideString(void* at, wchar_t const* text, unsigned long count, bool pad) {
  char* out = static_cast<char*>(at);
  // The count word holds UTF-16 units, not characters and not bytes, and leaves the padding out. A
  // null text is written as an empty string, whatever count says.
  unsigned long const units = text ? utf16Units(text, count) : 0;
  putU32(out, low32(units));
  out += 4;
  for (unsigned long i = 0; i < count && text; ++i) {
    unsigned long code = static_cast<unsigned long>(static_cast<std::uint32_t>(text[i]));
    if (code > 0x10FFFF) code = theReplacement;
    // HLAunicodeString is UTF-16: a character beyond U+FFFF goes as its surrogate pair, since its low 16 bits
    // alone would arrive as another character.
    if (code > 0xFFFF) {
      // For U+1F600 the rest is 0xF600: its upper bits 0x3D give 0xD83D and its low ten bits 0x200
      // give 0xDE00.
      code -= 0x10000;
      putU16(out, static_cast<unsigned short>(0xD800 + (code >> 10)));
      putU16(out + 2, static_cast<unsigned short>(0xDC00 + (code & 0x3FF)));
      out += 4;
    } else {
      putU16(out, static_cast<unsigned short>(code));
      out += 2;
    }
  }
  // The two padding bytes are stepped over, not written: they are zero because the buffer was
  // zeroed beforehand.
  if (pad && (units & 1)) out += 2;
  return out;
}

char* DtMomNetParameter::encodeWideString(void* at, wchar_t const* text, bool pad) {
  return encodeWideString(at, text, text ? std::wcslen(text) : 0, pad);
}

char* DtMomNetParameter::encodeWideString(void* at, std::wstring const& text, bool pad) {
  return encodeWideString(at, text.data(), text.size(), pad);
}

void DtMomNetParameter::encodeWideString(wchar_t const* text, unsigned long count, bool pad) {
  // The unit count, not the character count, sets the size: one character beyond U+FFFF needs 8
  // bytes, although count is 1.
  resize(encodedWideStringLength(text ? utf16Units(text, count) : 0, pad));
  encodeWideString(writable(), text, count, pad);
}

void DtMomNetParameter::encodeWideString(wchar_t const* text, bool pad) {
  encodeWideString(text, text ? std::wcslen(text) : 0, pad);
}

void DtMomNetParameter::encodeWideString(std::wstring const& text, bool pad) {
  encodeWideString(text.data(), text.size(), pad);
}

unsigned long DtMomNetParameter::decodeWideString(char const* at, unsigned long available, std::wstring& text) const {
  if (!at || available < 4) return 0;
  // The arithmetic is done in 64 bits, as a count near the 32-bit limit could otherwise wrap and
  // pass the test below: 0x7FFFFFFF units need 0x100000002 bytes, which 32 bits would cut to 2.
  unsigned long long const units = getU32(at);
  unsigned long long const needed = 4 + 2 * units;
  // A count the bytes cannot hold is refused before anything is read or allocated.
  if (needed > available) return 0;
  std::wstring decoded;
  decoded.reserve(static_cast<std::size_t>(units));
  char const* in = at + 4;
  for (unsigned long long i = 0; i < units; ++i) {
    unsigned long unit = getU16(in + 2 * i);
    // A surrogate pair is one character beyond U+FFFF: taken unit by unit it would arrive as two others.
    if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < units) {
      unsigned long const next = getU16(in + 2 * (i + 1));
      // A high surrogate is joined only with a low one right behind it; without that partner it is
      // kept as a single unit. 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600, and the
      // extra step of i passes over the second unit.
      if (next >= 0xDC00 && next < 0xE000) {
        unit = 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00);
        ++i;
      }
    }
    decoded.push_back(static_cast<wchar_t>(unit));
  }
  // The caller's string changes only here, after the whole text has been decoded.
  text.swap(decoded);
  // A success answers at least 4, the size of an empty string, so 0 can stand for failure. With an
  // odd count the answer may exceed the available bytes by 2, which the caller has to allow for.
  return static_cast<unsigned long>(needed + (units & 1 ? 2 : 0));
}

#if !defined(QOR_LRC_13)
// ---- decoders -------------------------------------------------------------------------------------------------

bool DtMomNetParameter::getValue(bool& value) const {
  unsigned int word = 0;
  if (!readU32(0, word)) return false;
  // Any word but 0 is true; only the boolean's own two values decode.
  value = word != 0;
  return word <= 1;
}

bool DtMomNetParameter::getValue(int& value) const {
  unsigned int word = 0;
  if (!readU32(0, word)) return false;
  value = static_cast<int>(word);
  return true;
}

bool DtMomNetParameter::getValue(unsigned int& value) const { return readU32(0, value); }

// Going through int carries the sign into a wider long: the word 0xFFFFFFFF gives -1 here, while
// the unsigned long overload yields 4294967295.
bool DtMomNetParameter::getValue(long& value) const {
  int word = 0;
  if (!getValue(word)) return false;
  value = word;
  return true;
}

bool DtMomNetParameter::getValue(unsigned long& value) const {
  unsigned int word = 0;
  if (!readU32(0, word)) return false;
  value = word;
  return true;
}

bool DtMomNetParameter::getValue(double& value) const {
  // Bytes behind the first 8 are ignored, as readU32 does for the integers behind the first 4.
  if (!netRep() || length() < 8) return false;
  QORRti::DtNetFloat64 field;
  std::memcpy(&field, bytes(), sizeof field);
  value = field;
  return true;
}

// Hands each handle of a count-prefixed list to add, in order; false at the first short entry or refused handle.
template <typename Add>
bool DtMomNetParameter::decodeHandles(Add add) const {
  unsigned int count = 0;
  if (!readU32(0, count)) return false;
  unsigned long offset = 4;
  for (unsigned int i = 0; i < count; ++i, offset += theHandleEntry) {
    unsigned int handle = 0;
    // The subtraction cannot wrap, since earlier rounds have proved that the offset lies within
    // the value. A count of 2 in a 12-byte value delivers the first handle, finds 0 bytes left at
    // offset 12 and answers false. The handle sits behind its length word, hence offset + 4.
    if (static_cast<unsigned long>(length()) - offset < theHandleEntry || !readU32(offset + 4, handle)) return false;
    if (!add(handle)) return false;
  }
  return true;
}

bool DtMomNetParameter::getValue(DtAttributeHandleSet& value) const {
  value.empty();
  return decodeHandles([&value](unsigned int handle) {
    // One handle of 320 or more refuses the whole value, because the set has no place for it. The
    // handles before it have been added by then, so the set is to be used only after a true
    // answer.
    if (handle >= theAttributeCapacity) return false;
    value.add(handle);
    return true;
  });
}

bool DtMomNetParameter::getValue(DtMomAttributeStateOptions& value) const {
  unsigned int word = 0;
  if (!readU32(0, word)) return false;
  value = word != 0 ? DtMomOwned : DtMomUnowned;
  return true;
}

bool DtMomNetParameter::getValue(DtMomFederateStates& value) const {
  unsigned int word = 0;
  if (!readU32(0, word)) return false;
  // The numbers are those the encoder writes; another number is refused and leaves the target as
  // it was.
  switch (word) {
    case 1:
      value = DtMomFederateActive;
      return true;
    case 3:
      value = DtMomFederateSaveInitiated;
      return true;
    case 5:
      value = DtMomFederateRestoreInitiated;
      return true;
    default:
      return false;
  }
}

bool DtMomNetParameter::getValue(DtMomHandleList& value) const {
  value.removeAll();
  return decodeHandles([&value](unsigned int handle) {
    value.append(handle);
    return true;
  });
}

bool DtMomNetParameter::getValue(DtMomTallyList& value) const {
  value.deleteAll();
  unsigned int count = 0;
  if (!readU32(0, count)) return false;
  unsigned long offset = 4;
  for (unsigned int i = 0; i < count; ++i, offset += theTallyEntry) {
    unsigned int handle = 0, tally = 0;
    // The same bounds rule as in decodeHandles, with 12 bytes an entry. Entries read before a
    // short one stay in the list although the answer is false.
    if (static_cast<unsigned long>(length()) - offset < theTallyEntry || !readU32(offset + 4, handle) ||
        !readU32(offset + 8, tally)) {
      return false;
    }
    // HLAcount is a signed 32-bit integer.
    value.append(handle, static_cast<long>(static_cast<std::int32_t>(tally)));
  }
  return true;
}

bool DtMomNetParameter::getValue(DtMomTimeManagerStates& value) const {
  unsigned int word = 0;
  if (!readU32(0, word)) return false;
  value = word != 0 ? DtMomTimeAdvancing : DtMomTimeGranted;
  return true;
}

bool DtMomNetParameter::getValue(QORRti::DtOrderType& value) const {
  unsigned int word = 0;
  if (!readU32(0, word)) return false;
  value = static_cast<QORRti::DtOrderType>(static_cast<std::int32_t>(word));
  return true;
}

bool DtMomNetParameter::getValue(QORRti::DtTransportType& value) const {
  std::wstring name;
  if (!getValue(name)) return false;
  if (name == L"HLAbestEffort") {
    value = QORRti::DtBestEffort;
    return true;
  }
  if (name == L"HLAreliable") {
    value = QORRti::DtReliable;
    return true;
  }
  return false;
}

bool DtMomNetParameter::getValue(std::wstring& value) const {
  if (!netRep()) return false;
  // Bytes behind the string do not matter, and an empty string is a success, since its count word
  // alone makes the answer 4.
  return decodeWideString(bytes(), static_cast<unsigned long>(length()), value) != 0;
}

// Reads the strings one behind the other and appends each to the container, so those decoded
// before a bad one remain there when the answer is false.
template <typename Strings>
bool DtMomNetParameter::decodeStrings(Strings& strings) const {
  unsigned int count = 0;
  if (!readU32(0, count)) return false;
  char const* at = bytes() + 4;
  unsigned long available = static_cast<unsigned long>(length()) - 4;
  for (unsigned int i = 0; i < count; ++i) {
    std::wstring text;
    unsigned long const used = decodeWideString(at, available, text);
    if (used == 0) return false;
    strings.emplace_back(text);
    // The last string may lack its padding.
    if (used >= available) {
      at += available;
      available = 0;
    } else {
      at += used;
      available -= used;
    }
  }
  return true;
}

bool DtMomNetParameter::getValue(std::vector<std::wstring>& value) const { return decodeStrings(value); }

bool DtMomNetParameter::getValue(std::vector<DtMomArgument>& value) const { return decodeStrings(value); }

template <typename Time>
bool DtMomNetParameter::decodeTime(Time& time) const {
  unsigned int n = 0;
  if (!readU32(0, n)) return false;
  // The length word must account for the value exactly, neither short nor with bytes left over.
  // The sum is formed in 64 bits, so a huge n cannot wrap round to the real length.
  if (static_cast<unsigned long long>(length()) != 4ull + n) return false;
  // A time class may throw on bytes it does not accept; that is caught here because getValue
  // reports failure by its answer alone.
  try {
    time.decode(const_cast<char*>(bytes()) + 4, n);
  } catch (...) {
    return false;
  }
  return true;
}

bool DtMomNetParameter::getValue(QORApi::LogicalTime& value) const { return decodeTime(value); }

bool DtMomNetParameter::getValue(QORApi::LogicalTimeInterval& value) const { return decodeTime(value); }

bool DtMomNetParameter::getValue(QORApi::ResignAction& value) const {
  int word = 0;
  if (!getValue(word)) return false;
  // The enumeration holds 0 to 7: a received value outside them, stored, would be no value of it (undefined);
  // the caller checks its generation's range itself.
  if (word < 0 || word > 7) return false;
  // In the builds that send the API value plus 1, that offset is still in the stored value: action
  // 2 arrives as 3 and is stored as 3.
  value = static_cast<QORApi::ResignAction>(word);
  return true;
}

// ---- handle ---------------------------------------------------------------------------------------------------

DtMomNetHandleParameter::DtMomNetHandleParameter(unsigned long handle) {
  resize(sizeof(DtMomNetHandle));
  putHandle(writable(), handle);
}

DtMomNetHandleParameter::~DtMomNetHandleParameter() {}

// The override is needed because the base class would read the first word, which in a handle is
// the length, and answer 4 for any well-formed handle.
bool DtMomNetHandleParameter::getValue(unsigned long& handle) const {
  if (!netRep() || static_cast<unsigned long>(length()) != sizeof(DtMomNetHandle)) return false;
  DtMomNetHandle field;
  std::memcpy(static_cast<void*>(&field), bytes(), sizeof field);
  // The first word is checked before the target is written, so a refused value leaves the caller's
  // handle unchanged.
  if (field.length != 4u) return false;
  handle = field.handle;
  return true;
}

#endif
