/*
 * Implements a fixed-size set of attribute handles in which handle h is bit h % 32 of word h / 32.
 * Members are added and removed together with a running count, while set operations and decoding
 * rebuild the count from the mask. The encoded form carries the count and the mask, and the
 * save-packet functions wrap that same form. Class handle and active flag travel with copies in
 * memory but not with the encoded bytes.
 */
#include "attributeHandleSet.h"

#include <QOR/qzutil/qzNetTypes.h>
#include <QOR/qzutil/qzPrint.h>
#include <RTI/Exception.h>

#include <cstring>
#include <memory>

#include "handleHelper.h"
#include "objectClassInfo.h"
#include "savePacket.h"

std::int32_t const LookUpTable[16] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};

// Adds up one nibble at a time and stops once the remaining bits are zero. For 0x13 it adds 2 for
// nibble 3 and 1 for nibble 1, giving 3.
unsigned int CountBits(unsigned int word) {
  unsigned int count = 0;
  while (word != 0) {
    count += LookUpTable[word & 0xF];
    word >>= 4;
  }
  return count;
}

// Both arrays must hold ten words, since no length is passed.
bool wordsAreEqual(std::uint32_t const* a, std::uint32_t const* b) {
  for (unsigned int i = 0; i < DtAttributeHandleSet::theNumWords; ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

namespace {
// The handle's number; an invalid handle is refused.
unsigned long validHandleNumber(QORApi::AttributeHandle const& handle) {
  if (!handle.isValid()) throw QORApi::RTIinternalError(L"Invalid handle.");
  return QORApi::makeAttributeHandleImpl(handle);
}
}  // namespace

void setWords(std::uint32_t* words, std::set<QORApi::AttributeHandle> const& handles) {
  // Clearing comes first, so when a later handle throws, the previous contents are already gone
  // and the array holds just the handles handled so far.
  std::memset(words, 0, DtAttributeHandleSet::theNumWords * sizeof(std::uint32_t));
  for (auto const& h : handles) {
    unsigned long number = validHandleNumber(h);
    // DtRaiseAttributeBit ignores numbers past the mask, so without this test such a handle would
    // be dropped silently.
    if (number >= DtAttributeHandleSet::theCapacity) throw QORApi::RTIinternalError(L"Invalid handle.");
    DtRaiseAttributeBit(words, number);
  }
}

DtAttributeHandleSet::DtAttributeHandleSet(unsigned long)
    : myCount(0), myClassHandle(0), myActive(false), myMask{}, myOutOfRange(false) {}

DtAttributeHandleSet::DtAttributeHandleSet(std::set<QORApi::AttributeHandle> const& handles, unsigned long)
    : myCount(static_cast<std::uint16_t>(handles.size())),
      myClassHandle(0),
      myActive(true),
      myMask{},
      myOutOfRange(false) {
  for (auto const& h : handles) {
    unsigned long number = validHandleNumber(h);
    // The constructor records a number of 320 or more in a flag instead of throwing, which leaves
    // the refusal to a later check. An invalid handle still throws.
    if (number >= theCapacity) {
      myOutOfRange = true;
    } else {
      DtRaiseAttributeBit(myMask, number);
    }
  }
}

DtAttributeHandleSet::DtAttributeHandleSet(DtAttributeHandleSet const& other) = default;

DtAttributeHandleSet& DtAttributeHandleSet::operator=(DtAttributeHandleSet const& other) {
  if (this == &other) return *this;
  myCount = other.myCount;
  myClassHandle = other.myClassHandle;
  myActive = other.myActive;
  std::memcpy(myMask, other.myMask, sizeof myMask);
  myOutOfRange = other.myOutOfRange;
  return *this;
}

DtAttributeHandleSet::~DtAttributeHandleSet() {}

// Whole words are skipped by their bit count before single bits are examined. With handles 1, 4
// and 32 and n = 2, word 0 holds two bits and is skipped with seen = 2, then bit 0 of word 1
// matches and gives 32.
unsigned long DtAttributeHandleSet::getHandle(unsigned long n) const {
  unsigned long seen = 0;
  for (unsigned int w = 0; w < theNumWords; ++w) {
    std::uint32_t word = myMask[w];
    if (word == 0) continue;
    unsigned int bits = CountBits(word);
    if (seen + bits <= n) {
      seen += bits;
      continue;
    }
    for (unsigned int b = 0; b < 32; ++b) {
      if (word & (1u << b)) {
        if (seen == n) return w * 32 + b;
        ++seen;
      }
    }
  }
  // Handle 0 can also be a real member, so callers should keep n below size() rather than test the
  // result.
  return 0;
}

void DtAttributeHandleSet::add(unsigned long handle) {
  // Duplicates must return before the increment, or the count would run ahead of the bits in the
  // mask.
  if (handle >= theCapacity || isMember(handle)) return;
  DtRaiseAttributeBit(myMask, handle);
  ++myCount;
}

void DtAttributeHandleSet::remove(unsigned long handle) {
  // An absent handle, including one beyond the capacity, leaves the count alone, which keeps it
  // from wrapping below zero.
  if (!isMember(handle)) return;
  DtLowerAttributeBit(myMask, handle);
  --myCount;
}

// Class handle and active flag are kept; just the membership state is reset.
void DtAttributeHandleSet::empty() {
  std::memset(myMask, 0, sizeof myMask);
  myCount = 0;
  myOutOfRange = false;
}

template <class Combine>
DtAttributeHandleSet DtAttributeHandleSet::combine(DtAttributeHandleSet const& other, Combine op) const {
  // Starting from a copy gives the result this set's class handle and active flag; those of the
  // other operand are not used.
  DtAttributeHandleSet result(*this);
  result.myCount = 0;
  result.myOutOfRange = false;
  for (unsigned int i = 0; i < theNumWords; ++i) {
    result.myMask[i] = op(myMask[i], other.myMask[i]);
    // The count is rebuilt from the combined words because it cannot be derived from the two
    // operand counts when members overlap.
    result.myCount = static_cast<std::uint16_t>(result.myCount + CountBits(result.myMask[i]));
  }
  return result;
}

DtAttributeHandleSet DtAttributeHandleSet::setUnion(DtAttributeHandleSet const& other) const {
  return combine(other, [](std::uint32_t a, std::uint32_t b) { return a | b; });
}

DtAttributeHandleSet DtAttributeHandleSet::setIntersection(DtAttributeHandleSet const& other) const {
  return combine(other, [](std::uint32_t a, std::uint32_t b) { return a & b; });
}

DtAttributeHandleSet DtAttributeHandleSet::removeSetIntersection(DtAttributeHandleSet const& other) const {
  // With a = 0110 and b = 0011 in binary, a & ~b leaves 0100: the shared bit 1 goes and bit 2
  // stays.
  return combine(other, [](std::uint32_t a, std::uint32_t b) { return a & ~b; });
}

unsigned long DtAttributeHandleSet::encodedLength() const { return theEncodedLength; }

// The count fills bytes 0 to 3 and word i starts at 4 + 4 * i, so the tenth word ends at byte 43.
// Copying with memcpy means the buffer needs no particular alignment.
void DtAttributeHandleSet::encode(char* buffer) const {
  QORRti::DtNetU32 word(static_cast<unsigned int>(myCount));
  std::memcpy(buffer, &word, 4);
  for (unsigned int i = 0; i < theNumWords; ++i) {
    word = static_cast<unsigned int>(myMask[i]);
    std::memcpy(buffer + 4 + 4 * i, &word, 4);
  }
}

// The new set has class handle 0 and is inactive, since the bytes carry neither. The rebuilt count
// is at most 320 and fits its 16 bits.
DtAttributeHandleSet* DtAttributeHandleSet::decode(char const* buffer) {
  auto* set = new DtAttributeHandleSet(0);
  QORRti::DtNetU32 word;
  std::memcpy(&word, buffer, 4);
  unsigned int members = 0;
  for (unsigned int i = 0; i < theNumWords; ++i) {
    std::memcpy(&word, buffer + 4 + 4 * i, 4);
    set->myMask[i] = static_cast<unsigned int>(word);
    members += CountBits(set->myMask[i]);
  }
  // The mask is what the set holds; a count field that disagrees with it (a damaged or forged packet) must
  // not make size() and isEmpty() contradict the members.
  set->myCount = static_cast<std::uint16_t>(members);
  return set;
}

// Use this overload when the length comes from outside; bytes past the first 44 are ignored.
DtAttributeHandleSet* DtAttributeHandleSet::decode(char const* buffer, unsigned long length) {
  if (buffer == nullptr || length < theEncodedLength) return nullptr;
  return decode(buffer);
}

void DtAttributeHandleSet::print() const {
  QORRti::DtPrintAttribute<unsigned long>(QORRti::DtVerbose, "NumHandles", myCount);
  for (unsigned long row = 0; row <= myCount / 20u; ++row) {
    // Rows hold 20 handles and the last takes the remainder: 45 members print as 20, 20 and 5.
    // With 40 members the last row has none and prints as an empty line.
    unsigned long k = (row == myCount / 20u) ? myCount - 20 * row : 20;
    for (unsigned long i = 0; i < k; ++i) QORRti::DtVerbose(" %i", static_cast<int>(getHandle(20 * row + i)));
    QORRti::DtVerbose("\n");
  }
  QORRti::DtVerbose("\n");
}

// The class record is dereferenced for each member, so it must not be null unless the set is
// empty.
void DtAttributeHandleSet::print(DtObjectClassInfo const* objectClass) const {
  QORRti::DtPrintAttribute<unsigned long>(QORRti::DtInfo, "NumHandles", myCount);
  for (unsigned long i = 0; i < myCount; ++i) {
    unsigned long h = getHandle(i);
    QORRti::DtVerbose("\t%u: %s (%u)\n", static_cast<unsigned>(i), objectClass->attrName(h).c_str(),
                      static_cast<unsigned>(h));
  }
}

// Inserts into the caller's set without clearing it, so earlier contents remain.
void DtAttributeHandleSet::fillHandleSet(std::set<QORApi::AttributeHandle>& handles) const {
  for (unsigned int w = 0; w < theNumWords; ++w) {
    for (unsigned int b = 0; b < 32; ++b) {
      if (myMask[w] & (1u << b)) handles.insert(QORApi::makeAttributeHandle(w * 32 + b));
    }
  }
}

std::uint64_t DtAttributeHandleSet::classHandle() const { return myClassHandle; }
void DtAttributeHandleSet::setClassHandle(std::uint64_t handle) { myClassHandle = handle; }
bool DtAttributeHandleSet::active() const { return myActive; }
void DtAttributeHandleSet::setActive(bool value) { myActive = value; }

// Compares membership alone: sets of different classes, or with different active flags, can be
// equal.
bool DtAttributeHandleSet::operator==(DtAttributeHandleSet const& other) const {
  return myCount == other.myCount && wordsAreEqual(myMask, other.myMask);
}

void putHandleSet(DtSavePacketWriter& out, DtAttributeHandleSet const& set) {
  char bytes[DtAttributeHandleSet::theEncodedLength];
  set.encode(bytes);
  out.putBytes(bytes, sizeof bytes);
}

// The target is assigned after decoding has succeeded, so a failed read leaves it untouched. A
// successful read replaces the whole object, which resets its class handle to 0 and makes it
// inactive; a caller that needs other values must set them afterwards.
bool getHandleSet(DtSavePacketReader& in, DtAttributeHandleSet& set) {
  auto const* bytes = in.getBytes(DtAttributeHandleSet::theEncodedLength);
  if (!bytes) return false;
  // decode() hands over ownership, and the smart pointer releases the temporary set on every
  // return path.
  std::unique_ptr<DtAttributeHandleSet> decoded(
      DtAttributeHandleSet::decode(reinterpret_cast<char const*>(bytes), DtAttributeHandleSet::theEncodedLength));
  if (!decoded) {
    in.fail();
    return false;
  }
  set = *decoded;
  return true;
}
