// The MOM values of the HLA 1.3 engine: the engine's value kinds written and read as the HLA 1.3 MOM's text
// forms (the characters and one NUL), which HLA 1.3 MOM tools of other federates read and write. The
// constructors and the raw helpers are the shared ones of momNetParam.cpp.
#include <QOR/qzutil/qzPrint.h>
#include <RTI/LogicalTime.h>
#include <RTI/LogicalTimeInterval.h>
#include <strings.h>

#include <RTI.hh>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "attributeHandleSet.h"
#include "fedHandleSet.h"
#include "fedTimeFactory13.h"
#include "momArgument.h"
#include "momHandleList.h"
#include "momNetParam.h"
#include "momText13.h"
#include "tallyList.h"

// The position of a label is the number of its resign action, so the order is part of the text
// format: action 3 is written as "delete objects and release attributes" and that text reads back
// as 3. Entry 0 holds the place of number 0, so that the others sit at their own numbers; the
// reader skips it.
char const* const theResignActionLabels[] = {"NULL", "release attributes", "delete objects",
                                             "delete objects and release attributes", "no action"};
// Must equal the number of labels above: it bounds both the writer's table lookup and the reader's
// search.
int const theNumberResignLabels = 5;

using DtMomText13::formatted;
using DtMomText13::number;

namespace {

// Going through c_str() ends the text at its first NUL, the same place where text() ends it.
std::vector<std::string> tokens(std::string const& text, char const* separators) {
  return DtMomText13::tokens(QORRti::DtString(text.c_str()), separators);
}

// Stops at the first NUL and keeps the low eight bits of each character before it. U+00E9 becomes
// the byte E9 and is restored by the wide-string reader, while U+20AC becomes AC and does not come
// back. Characters up to U+00FF therefore survive a round trip.
std::string narrow(std::wstring const& text) {
  std::string out;
  for (wchar_t c : text) {
    if (c == 0) break;
    out += static_cast<char>(static_cast<unsigned long>(c) & 0xFFu);
  }
  return out;
}

// Each handle and a ",", then the text cut at its last comma.
template <typename Set>
std::string handleList(Set const& set) {
  // Handles 3 and 7 build "3,7," and leave as "3,7".
  std::string text;
  unsigned long const count = set.size();
  for (unsigned long i = 0; i < count; ++i) text += formatted("%u,", static_cast<unsigned int>(set.getHandle(i)));
  // An empty set leaves nothing to cut, and pop_back on an empty string is undefined, hence the
  // test. The empty text is still a value once written, since setText adds its NUL.
  if (!text.empty()) text.pop_back();
  return text;
}

// Serves plain wide strings and MOM arguments alike, as long as narrow accepts the element. L"a"
// and L"b" give "a,b". The elements are not escaped, and the readers of these vectors do not split
// the text again.
template <typename Strings>
std::string joined(Strings const& strings) {
  std::string text;
  for (auto const& s : strings) text += narrow(s) + ",";
  if (!text.empty()) text.pop_back();
  return text;
}

// No buffer, or no bytes (what a copy of no value holds): no value. Every written value has at least its NUL.
bool hasValue(DtMomNetParameter const& value) { return value.netRep() && value.length() > 0; }

// Compares the whole word without regard to case and trims nothing: "TRUE" matches "True", but "
// True" does not.
bool same(std::string const& text, char const* word) { return ::strcasecmp(text.c_str(), word) == 0; }

// For readers of word values when no word matches; the caller still has to return false itself.
// The bool and resign action readers refuse a word without this warning.
void warnInvalid(char const* what, std::string const& text) {
  QORRti::DtWarn("Invalid %s parameter value: \"%s\"\n", what, text.c_str());
}

// The printable text of the federate's time; the library may or may not count the terminator in its length.
std::string printable(RTI::FedTime const& time) {
  // A length of zero or less gives the empty text, and the upper bound rejects lengths at the very
  // end of the int range. The buffer is zero-filled and one byte longer than the length, so there
  // is room for a terminator whichever way the library counts.
  int const length = time.getPrintableLength();
  if (length <= 0 || length >= INT_MAX - 1) return std::string();
  std::unique_ptr<char[]> buffer(new char[static_cast<std::size_t>(length) + 1]());
  // getPrintableString is not a const method of the HLA 1.3 time class, so the cast is needed to
  // print a time received by const reference.
  const_cast<RTI::FedTime&>(time).getPrintableString(buffer.get());
  buffer[static_cast<std::size_t>(length)] = '\0';
  return buffer.get();
}

// A time that wraps a federate's FedTime is printed by the federate's own time library, which is
// the form decodedTime can read back. The casts are on pointers, so a time of another kind yields
// null instead of throwing and falls through to toString().
template <typename Time>
std::string timeText(Time const& time) {
  if (auto const* fed = dynamic_cast<DtFedLogicalTime13 const*>(&time)) return printable(fed->fedTime());
  if (auto const* fed = dynamic_cast<DtFedLogicalTimeInterval13 const*>(&time)) return printable(fed->fedTime());
  return narrow(time.toString());
}

// The longest time text read; no printable time of a time library comes near it.
constexpr std::size_t theMaxTimeText = 256;

// What the library makes of bytes: its decode takes no length and may read as many bytes as its own encoding
// holds, so it gets a zero-filled buffer of at least that size, never the value itself.
std::unique_ptr<RTI::FedTime> libraryDecode(char const* bytes, std::size_t size) {
  // The time library is the federate's code and may throw on bytes it does not know. Any exception
  // becomes null, which the callers treat as no time.
  try {
    std::unique_ptr<RTI::FedTime> const zero(RTI::FedTimeFactory::makeZero());
    // A zero time is made just to ask how long the library's encoding is; a null time or a length
    // that is not positive counts as 0, and the buffer then has the size of the input.
    std::size_t const encoded = zero && zero->encodedLength() > 0 ? static_cast<std::size_t>(zero->encodedLength()) : 0;
    // The text "3" arrives as 2 bytes with its NUL. If the library encodes in 8 bytes, the buffer
    // has 8: the character, its NUL and six more zeros, so the decode stays inside it.
    std::vector<char> buffer(size > encoded ? size : encoded, '\0');
    std::memcpy(buffer.data(), bytes, size);
    return std::unique_ptr<RTI::FedTime>(RTI::FedTimeFactory::decode(buffer.data()));
  } catch (...) {
    return nullptr;
  }
}

// The whole text as a number, or nothing: no blanks, no trailing characters, no NaN.
bool doubleOf(std::string const& text, double& value) {
  // from_chars does not depend on the locale and takes neither leading blanks nor a plus sign.
  // "3.5" passes; "3.5 ", "+3" and "1e999" (out of range) fail. Use value only after a true
  // result, since a NaN text has already been stored in it when the test refuses it.
  if (text.empty()) return false;
  char const* const end = text.data() + text.size();
  std::from_chars_result const result = std::from_chars(text.data(), end, value);
  return result.ec == std::errc() && result.ptr == end && !std::isnan(value);
}

// A time's printable text read back by the time library. A library whose decode takes its own printable text
// decodes it, which shows in the decoded time printing the same text. The usual library's decode reads its
// binary encoding (the IEEE 754 double in network byte order): handed the text "3" it would make a time of
// about 1e-62 out of the characters, and a MOM time advance would go to that wrong time. So a number text is
// decoded from that encoding, taken only when the library prints the result as the same number, and any other
// text is no time rather than garbage.
std::unique_ptr<RTI::FedTime> decodedTime(std::string const& text) {
  // The size is checked before the library sees anything, so a long text from another federate
  // never reaches its decode. Null tells the caller that the text is no time.
  if (text.empty() || text.size() > theMaxTimeText) return nullptr;
  // The size includes the NUL that c_str() supplies, so a library that decodes text finds its end.
  std::unique_ptr<RTI::FedTime> asText = libraryDecode(text.c_str(), text.size() + 1);
  try {
    // Printing may throw as well. The exception is swallowed here so that the number path below
    // still gets its turn.
    if (asText && printable(*asText) == text) return asText;
  } catch (...) {
  }
  // From here on the text must be a plain number.
  double value = 0;
  if (!doubleOf(text, value)) return nullptr;
  char bytes[8];
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  // Fills from the last byte back, lowest bits first, which gives network order on any host. 3.0
  // has the bits 4008000000000000 (hex), so bytes[0] is 40, bytes[1] is 08 and the rest are 0.
  for (int i = 7; i >= 0; --i, bits >>= 8) bytes[i] = static_cast<char>(bits & 0xFFu);
  std::unique_ptr<RTI::FedTime> asDouble = libraryDecode(bytes, sizeof bytes);
  double printed = 0;
  try {
    // A library whose encoding is not 8 bytes long is ruled out, since the bytes would mean
    // something else to it. The comparison is between numbers and not texts, so "3" is accepted
    // when the library prints "3.000000". It is exact: a number with more digits than the library
    // prints is refused.
    if (asDouble && asDouble->encodedLength() == 8 && doubleOf(printable(*asDouble), printed) && printed == value)
      return asDouble;
  } catch (...) {
  }
  return nullptr;
}

}  // namespace

// The length excludes the NUL added here, so "3" is stored as 2 bytes. It is capped so that the
// length plus one still fits the int that initMsg takes. The buffer must be set up by initMsg
// before writable() is asked for it, and text is not read when the length is 0.
void DtMomNetParameter::setText(char const* text, std::size_t length) {
  if (length > static_cast<std::size_t>(INT_MAX - 1)) length = static_cast<std::size_t>(INT_MAX - 1);
  initMsg(static_cast<int>(length) + 1, nullptr);
  char* at = writable();
  if (length > 0) std::memcpy(at, text, length);
  at[length] = '\0';
}

// Ends at the first NUL, or at the stored length when the bytes hold none, so a value sent without
// a terminator is not read past its end. No value and a written empty text both come back as the
// empty string; readers that must tell them apart ask hasValue first.
std::string DtMomNetParameter::text() const {
  if (!netRep() || length() <= 0) return std::string();
  char const* at = bytes();
  std::size_t const n = static_cast<std::size_t>(length());
  void const* nul = std::memchr(at, '\0', n);
  return std::string(at, nul ? static_cast<std::size_t>(static_cast<char const*>(nul) - at) : n);
}

// ---- writers --------------------------------------------------------------------------------------------------

namespace {
// Passes data and size, so the text needs no terminator of its own; setText appends it. Most
// writers below form a string and hand it over here.
void put(DtMomNetParameter& value, std::string const& text) { value.setText(text.data(), text.size()); }
}  // namespace

// The reader takes these two words in any case and nothing else, so a "1" or "0" would not read
// back.
DtMomNetParameter& DtMomNetParameter::operator=(bool value) {
  put(*this, value ? "True" : "False");
  return *this;
}
DtMomNetParameter& DtMomNetParameter::operator=(int value) {
  put(*this, formatted("%d", value));
  return *this;
}
DtMomNetParameter& DtMomNetParameter::operator=(unsigned int value) {
  put(*this, formatted("%u", value));
  return *this;
}
DtMomNetParameter& DtMomNetParameter::operator=(long value) {
  put(*this, formatted("%ld", value));
  return *this;
}
DtMomNetParameter& DtMomNetParameter::operator=(unsigned long value) {
  put(*this, formatted("%lu", value));
  return *this;
}
// Thirteen significant digits: 0.5 is written as "0.5" and one third as "0.3333333333333". A
// double that needs more digits is rounded and does not read back exactly.
DtMomNetParameter& DtMomNetParameter::operator=(double value) {
  put(*this, formatted("%.13g", value));
  return *this;
}
// A null pointer is written as the empty text, one NUL byte. hasValue therefore finds a value
// afterwards, unlike in a parameter that holds no bytes.
DtMomNetParameter& DtMomNetParameter::operator=(char const* value) {
  setText(value ? value : "", value ? std::strlen(value) : 0);
  return *this;
}
// Null is tested first because narrow takes a std::wstring, which cannot be made from a null
// pointer.
DtMomNetParameter& DtMomNetParameter::operator=(wchar_t const* value) {
  put(*this, value ? narrow(value) : std::string());
  return *this;
}
DtMomNetParameter& DtMomNetParameter::operator=(std::wstring const& value) {
  put(*this, narrow(value));
  return *this;
}
DtMomNetParameter& DtMomNetParameter::operator=(std::vector<std::wstring> const& value) {
  put(*this, joined(value));
  return *this;
}
DtMomNetParameter& DtMomNetParameter::operator=(std::vector<DtMomArgument> const& value) {
  put(*this, joined(value));
  return *this;
}
DtMomNetParameter& DtMomNetParameter::operator=(DtAttributeHandleSet const& value) {
  put(*this, handleList(value));
  return *this;
}
DtMomNetParameter& DtMomNetParameter::operator=(DtFederateHandleSet const& value) {
  put(*this, handleList(value));
  return *this;
}
// Same text form as the handle sets, in the order of the list.
DtMomNetParameter& DtMomNetParameter::operator=(DtMomHandleList const& value) {
  std::string text;
  for (QORRti::DtListItem const* item = value.first(); item; item = item->next())
    text += formatted("%u,", static_cast<unsigned int>(value.data(item)));
  if (!text.empty()) text.pop_back();
  put(*this, text);
  return *this;
}
// Writes handle/tally pairs and leaves out entries whose tally is 0. Handle 5 with 2, handle 6
// with 0 and handle 7 with 1 give "5/2,7/1"; a list with nothing but zeros gives the empty text.
DtMomNetParameter& DtMomNetParameter::operator=(DtMomTallyList const& value) {
  std::string text;
  for (QORRti::DtListItem const* item = value.first(); item; item = item->next()) {
    DtMtallySet const* entry = value.entry(item);
    if (!entry || entry->tally() == 0) continue;
    text += formatted("%u/%ld,", static_cast<unsigned int>(entry->handle()), static_cast<long>(entry->tally()));
  }
  if (!text.empty()) text.pop_back();
  put(*this, text);
  return *this;
}
// Whatever is not DtMomOwned is written as "Unowned".
DtMomNetParameter& DtMomNetParameter::operator=(DtMomAttributeStateOptions value) {
  put(*this, value == DtMomOwned ? "Owned" : "Unowned");
  return *this;
}
// The inspector's state as it is: 0 running to 4 restoring.
DtMomNetParameter& DtMomNetParameter::operator=(DtMomFederateStates value) {
  // Indexed by the enumeration's number, so the words must keep that order. A number outside the
  // table is written as "Unknown", which the reader takes for the running state.
  static char const* const words[] = {"Running", "Save pending", "Saving", "Restore pending", "Restoring"};
  int const index = static_cast<int>(value);
  put(*this, index >= 0 && index < 5 ? words[index] : "Unknown");
  return *this;
}
DtMomNetParameter& DtMomNetParameter::operator=(DtMomTimeManagerStates value) {
  // "Unknown", written for a number outside the table, reads back as granted.
  static char const* const words[] = {"Idle", "Advance pending"};
  int const index = static_cast<int>(value);
  put(*this, index >= 0 && index < 2 ? words[index] : "Unknown");
  return *this;
}
// Two words cover the type: what is not receive order is written as "timestamp".
DtMomNetParameter& DtMomNetParameter::operator=(QORRti::DtOrderType value) {
  put(*this, value == QORRti::DtReceive ? "receive" : "timestamp");
  return *this;
}
DtMomNetParameter& DtMomNetParameter::operator=(QORRti::DtTransportType value) {
  put(*this, value == QORRti::DtBestEffort ? "Best Effort" : "Reliable");
  return *this;
}
DtMomNetParameter& DtMomNetParameter::operator=(QORApi::LogicalTime const& value) {
  put(*this, timeText(value));
  return *this;
}
DtMomNetParameter& DtMomNetParameter::operator=(QORApi::LogicalTimeInterval const& value) {
  put(*this, timeText(value));
  return *this;
}
// The engine numbers the HLA 1.3 actions as the API does; none lies outside the table.
DtMomNetParameter& DtMomNetParameter::operator=(QORApi::ResignAction value) {
  int const index = static_cast<int>(value);
  // The bounds test guards the table. A number outside it is written in digits through the int
  // overload, 7 as "7", and the reader of resign actions, which knows labels alone, refuses it.
  if (index >= 0 && index < theNumberResignLabels)
    put(*this, theResignActionLabels[index]);
  else
    *this = index;
  return *this;
}
DtMomNetParameter& DtMomNetParameter::operator=(DtMomAlertTypes value) {
  // The number of the severity picks the word. Severities past the table, such as the 4 used by
  // reportMomException13, give the empty text, which the reader of this type refuses with a
  // warning.
  static char const* const words[] = {"RTI exception", "RTI internal error", "Federate internal error"};
  int const index = static_cast<int>(value);
  put(*this, index >= 0 && index < 3 ? words[index] : "");
  return *this;
}
DtMomNetParameter& DtMomNetParameter::operator=(DtMomInitiatorOptions value) {
  put(*this, value == DtMomInitiatorRti ? "RTI" : "FED");
  return *this;
}

// ---- readers --------------------------------------------------------------------------------------------------

bool DtMomNetParameter::getValue(std::wstring& value) const {
  if (!hasValue(*this)) return false;
  std::string const t = text();
  value.assign(t.begin(), t.end());
  // Where char is signed, assign has sign-extended bytes from 80 (hex) up. Going through unsigned
  // char restores the range 0 to 255, so the byte E9 becomes U+00E9 again, matching narrow.
  for (wchar_t& c : value) c = static_cast<wchar_t>(static_cast<unsigned char>(c));
  return true;
}

// On false the caller's value is left as it was, both for a missing value and for an unknown word.
bool DtMomNetParameter::getValue(bool& value) const {
  if (!hasValue(*this)) return false;
  std::string const word = text();
  if (same(word, "True")) return value = true, true;
  if (same(word, "False")) return value = false, true;
  return false;
}

// True says that a value was present, not that its text was a number. The result of number is cut
// to the width of unsigned int before it becomes an int, so with a 32-bit int 4294967295 comes out
// as -1.
bool DtMomNetParameter::getValue(int& value) const {
  if (!hasValue(*this)) return false;
  value = static_cast<int>(static_cast<unsigned int>(static_cast<unsigned long>(number(text().c_str()))));
  return true;
}
bool DtMomNetParameter::getValue(unsigned int& value) const {
  if (!hasValue(*this)) return false;
  value = static_cast<unsigned int>(static_cast<unsigned long>(number(text().c_str())));
  return true;
}
bool DtMomNetParameter::getValue(long& value) const {
  if (!hasValue(*this)) return false;
  value = number(text().c_str());
  return true;
}
bool DtMomNetParameter::getValue(unsigned long& value) const {
  if (!hasValue(*this)) return false;
  value = static_cast<unsigned long>(number(text().c_str()));
  return true;
}
// atof takes the number at the start of the text and gives 0 when there is none. Unlike doubleOf,
// it accepts leading blanks and trailing characters and follows the C locale.
bool DtMomNetParameter::getValue(double& value) const {
  if (!hasValue(*this)) return false;
  value = std::atof(text().c_str());
  return true;
}

// The result is true in all cases. hasValue is not asked, so a parameter without bytes is read as
// the empty text. Blanks separate handles as well as commas, so "3, 7" reads like "3,7".
bool DtMomNetParameter::getValue(DtAttributeHandleSet& value) const {
  value.empty();
  for (std::string const& token : tokens(text(), " ,"))
    value.add(static_cast<unsigned int>(static_cast<unsigned long>(number(token.c_str()))));
  return true;
}
// Handles are appended in the order of the text, after the old content has been removed.
bool DtMomNetParameter::getValue(DtMomHandleList& value) const {
  value.removeAll();
  for (std::string const& token : tokens(text(), " ,"))
    value.append(static_cast<unsigned int>(static_cast<unsigned long>(number(token.c_str()))));
  return true;
}
// The old entries go first, so a missing value leaves an empty list and still counts as read.
bool DtMomNetParameter::getValue(DtMomTallyList& value) const {
  value.deleteAll();
  if (!hasValue(*this)) return true;
  // The slash is a separator like the comma, so "5/2,7/1" becomes 5, 2, 7, 1 and the loop takes
  // the tokens in pairs.
  std::vector<std::string> const all = tokens(text(), " ,/");
  // Testing i + 1 drops a last handle that has no tally, and avoids the wrap-around that size() -
  // 1 would have with no tokens.
  for (std::size_t i = 0; i + 1 < all.size(); i += 2)
    value.append(static_cast<unsigned int>(static_cast<unsigned long>(number(all[i].c_str()))),
                 number(all[i + 1].c_str()));
  return true;
}

bool DtMomNetParameter::getValue(DtMomAttributeStateOptions& value) const {
  if (!hasValue(*this)) return false;
  std::string const word = text();
  if (same(word, "owned")) return value = DtMomOwned, true;
  if (same(word, "unowned")) return value = DtMomUnowned, true;
  warnInvalid("AttributeState", word);
  return false;
}
// Any other word counts as running, without a warning: "Running" itself, but also "Unknown" or a
// word this reader does not know. False therefore means just that there was no value.
bool DtMomNetParameter::getValue(DtMomFederateStates& value) const {
  if (!hasValue(*this)) return false;
  std::string const word = text();
  if (same(word, "Save pending"))
    value = DtMomFederateSaveInitiated;
  else if (same(word, "Saving"))
    value = DtMomFederateSaveBegun;
  else if (same(word, "Restore pending"))
    value = DtMomFederateRestoreInitiated;
  else if (same(word, "Restoring"))
    value = DtMomFederateRestoreBegun;
  else
    value = DtMomFederateActive;
  return true;
}
// Like the federate state, an unrecognized word falls back to the resting state, here granted, and
// is not reported.
bool DtMomNetParameter::getValue(DtMomTimeManagerStates& value) const {
  if (!hasValue(*this)) return false;
  value = same(text(), "Advance pending") ? DtMomTimeAdvancing : DtMomTimeGranted;
  return true;
}
bool DtMomNetParameter::getValue(QORRti::DtOrderType& value) const {
  if (!hasValue(*this)) return false;
  std::string const word = text();
  if (same(word, "receive")) return value = QORRti::DtReceive, true;
  if (same(word, "timestamp")) return value = QORRti::DtTimeStamp, true;
  warnInvalid("OrderType", word);
  return false;
}
bool DtMomNetParameter::getValue(QORRti::DtTransportType& value) const {
  if (!hasValue(*this)) return false;
  std::string const word = text();
  if (same(word, "Best Effort")) return value = QORRti::DtBestEffort, true;
  if (same(word, "Reliable")) return value = QORRti::DtReliable, true;
  warnInvalid("TransportationType", word);
  return false;
}
// The position of the word is the severity, so this table must stay in step with the one in the
// writer.
bool DtMomNetParameter::getValue(DtMomAlertTypes& value) const {
  if (!hasValue(*this)) return false;
  std::string const word = text();
  static char const* const words[] = {"RTI exception", "RTI internal error", "Federate internal error"};
  for (int i = 0; i < 3; ++i)
    if (same(word, words[i])) return value = static_cast<DtMomAlertTypes>(i), true;
  warnInvalid("AlertType", word);
  return false;
}
// No value reads as the empty text, which names nobody.
bool DtMomNetParameter::getValue(DtMomInitiatorOptions& value) const {
  std::string const word = text();
  if (same(word, "rti")) return value = DtMomInitiatorRti, true;
  if (same(word, "fed")) return value = DtMomInitiatorFederate, true;
  warnInvalid("MomInitiator", word);
  return false;
}

// The strings of the 1516-2010 kinds that have no HLA 1.3 form: the one text.
bool DtMomNetParameter::getValue(std::vector<std::wstring>& value) const {
  // Commas are left alone: "a,b" gives a single element, although the writer joins several with
  // commas.
  std::wstring one;
  if (!getValue(one)) return false;
  value.assign(1, one);
  return true;
}
bool DtMomNetParameter::getValue(std::vector<DtMomArgument>& value) const {
  std::wstring one;
  if (!getValue(one)) return false;
  value.assign(1, DtMomArgument(one));
  return true;
}

// The caller's object must already be an HLA 1.3 time, because its wrapped FedTime receives the
// result; with any other kind the cast gives null and the read fails. The assignment comes last,
// so a text that cannot be decoded leaves the caller's time unchanged.
bool DtMomNetParameter::getValue(QORApi::LogicalTime& value) const {
  auto* fed = dynamic_cast<DtFedLogicalTime13*>(&value);
  if (!hasValue(*this) || !fed) return false;
  std::unique_ptr<RTI::FedTime> const decoded = decodedTime(text());
  if (!decoded) return false;
  fed->fedTime() = *decoded;
  return true;
}
// Intervals go through the same FedTime decoding as times, since both wrap that class here.
bool DtMomNetParameter::getValue(QORApi::LogicalTimeInterval& value) const {
  auto* fed = dynamic_cast<DtFedLogicalTimeInterval13*>(&value);
  if (!hasValue(*this) || !fed) return false;
  std::unique_ptr<RTI::FedTime> const decoded = decodedTime(text());
  if (!decoded) return false;
  fed->fedTime() = *decoded;
  return true;
}

bool DtMomNetParameter::getValue(QORApi::ResignAction& value) const {
  std::string const word = text();
  // Starts at 1, so "NULL" and a missing value, which reads as the empty text, both give false and
  // leave the caller's action alone.
  for (int i = 1; i < theNumberResignLabels; ++i)
    if (same(word, theResignActionLabels[i])) return value = static_cast<QORApi::ResignAction>(i), true;
  return false;
}

// ---- handle values --------------------------------------------------------------------------------------------

DtMomNetHandleParameter::DtMomNetHandleParameter(unsigned long handle) { DtMomNetParameter::operator=(handle); }

DtMomNetHandleParameter::~DtMomNetHandleParameter() {}

// The handle is cut to the width of unsigned int before it is widened again, so the upper half of
// a 64-bit long does not get through.
bool DtMomNetHandleParameter::getValue(unsigned long& handle) const {
  if (!hasValue(*this)) return false;
  handle = static_cast<unsigned int>(static_cast<unsigned long>(number(text().c_str())));
  return true;
}
