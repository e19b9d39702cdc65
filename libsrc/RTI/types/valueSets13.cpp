/*
 * Implements the value containers that pass between an HLA 1.3 federate and the RTI, plus the
 * guard that detects overlapping service calls. The factories at the end create the sets, and a
 * set handed back is cast to its concrete class before its internals are used. Parameter and
 * attribute sets both delegate to one pair store, which builds its pairs by placement new in slots
 * sized at construction. The attribute handle set keeps a bit mask beside a member count, and
 * every change has to leave the two in agreement.
 */
#include "valueSets13.h"

#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzPrint.h>
#include <RTI/Exception.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "apiValues13.h"

// ---- DtAttrVal ---------------------------------------------------------------------------------------------

DtAttrVal::DtAttrVal(unsigned int handle, char const* value, unsigned int size, char* buffer) : myHandle(handle) {
  if (value == nullptr || size == 0) return;
  mySize = size;
  // On this path myOwned stays null, so release() does not free the buffer; it has to outlive the
  // pair or the next change of its value.
  if (buffer != nullptr) {
    if (buffer != value) std::memcpy(buffer, value, size);
    myData = buffer;
    return;
  }
  myOwned = new char[size];
  std::memcpy(myOwned, value, size);
  myData = myOwned;
}

// Borrowed bytes move as a bare pointer and owned bytes change hands. Clearing the source keeps
// its destructor from deleting the array a second time. The source keeps its handle.
DtAttrVal::DtAttrVal(DtAttrVal&& other) noexcept
    : myHandle(other.myHandle), mySize(other.mySize), myOwned(other.myOwned), myData(other.myData) {
  other.myOwned = nullptr;
  other.myData = nullptr;
  other.mySize = 0;
}

DtAttrVal::~DtAttrVal() { release(); }

// For borrowed bytes myOwned is null and delete[] does nothing, so this only forgets the pointer.
// The handle survives, which lets the setters reuse the pair.
void DtAttrVal::release() {
  delete[] myOwned;
  myOwned = nullptr;
  myData = nullptr;
  mySize = 0;
}

void DtAttrVal::setData(char const* value, unsigned int size) {
  if (value == nullptr || size == 0) {
    release();
    return;
  }
  char* copy = new char[size];  // copied before the old bytes go: the value may be those bytes
  std::memcpy(copy, value, size);
  // Releasing after the allocation also means that a throwing new leaves the old value intact.
  release();
  myOwned = copy;
  myData = copy;
  mySize = size;
}

// Frees an earlier owned copy, then borrows: the bytes must stay valid for as long as the pair
// refers to them.
void DtAttrVal::setDataPointer(char const* value, unsigned int size) {
  release();
  if (value == nullptr || size == 0) return;
  myData = value;
  mySize = size;
}

// ---- DtConcurrentAccessCheck -------------------------------------------------------------------------------

bool DtConcurrentAccessCheck::theAccessCheckRequired = false;

// The flag is shared by all guards given the same pointer. With the check off it is neither read
// nor set here.
DtConcurrentAccessCheck::DtConcurrentAccessCheck(bool* inService) : myInService(inService) {
  if (!theAccessCheckRequired || myInService == nullptr) return;
  if (*myInService) {
    myInService = nullptr;  // the call in service keeps its flag
    throw RTI::ConcurrentAccessAttempted("Concurrent RTIambassador access attempted.");
  }
  *myInService = true;
}

DtConcurrentAccessCheck::~DtConcurrentAccessCheck() {
  if (myInService != nullptr) *myInService = false;
}

// ---- DtAttributeHandleSet13 --------------------------------------------------------------------------------

namespace {
// Shifting puts the high byte first whatever the host's byte order: 258 becomes 0, 0, 1, 2.
void putWord(char* at, std::uint32_t value) {
  at[0] = static_cast<char>(value >> 24);
  at[1] = static_cast<char>(value >> 16);
  at[2] = static_cast<char>(value >> 8);
  at[3] = static_cast<char>(value);
}
std::uint32_t getWord(char const* at) {
  // Read as unsigned bytes, because a signed char of 0x80 or more would sign-extend and overwrite
  // the higher bytes of the word.
  unsigned char const* bytes = reinterpret_cast<unsigned char const*>(at);
  return (std::uint32_t(bytes[0]) << 24) | (std::uint32_t(bytes[1]) << 16) | (std::uint32_t(bytes[2]) << 8) |
         std::uint32_t(bytes[3]);
}
unsigned int bitsOf(std::uint32_t word) {
  unsigned int bits = 0;
  // word & (word - 1) clears the lowest set bit, so the loop runs once per member: 12 (binary
  // 1100) becomes 8, then 0, giving 2.
  for (; word != 0; word &= word - 1) ++bits;
  return bits;
}
}  // namespace

// The requested size has no effect, as the mask has a fixed 320 bits.
DtAttributeHandleSet13::DtAttributeHandleSet13(unsigned int) {}
DtAttributeHandleSet13::~DtAttributeHandleSet13() {}

RTI::AttributeHandle DtAttributeHandleSet13::getHandle(RTI::ULong index) const {
  if (index >= myCount) throw RTI::ArrayIndexOutOfBounds("");
  RTI::ULong seen = 0;
  // The index counts members, not bits. With members 3 and 40, index 1 passes 3 (seen becomes 1)
  // and returns 40.
  for (unsigned int handle = 0; handle < theCapacity; ++handle) {
    if (isMember(handle) && seen++ == index) return handle;
  }
  throw RTI::ArrayIndexOutOfBounds("");  // unreachable while the count matches the mask
}

void DtAttributeHandleSet13::add(RTI::AttributeHandle handle) {
  // A handle already present must return here, or the count would rise without a new bit.
  if (handle >= theCapacity || isMember(handle)) return;
  // Handle 40 is bit 8 of word 1.
  myWords[handle / 32] |= 1u << (handle % 32);
  ++myCount;
}

void DtAttributeHandleSet13::remove(RTI::AttributeHandle handle) {
  // Absent handles leave early so that the unsigned count cannot drop below the number of set
  // bits, or wrap from 0.
  if (handle >= theCapacity || !isMember(handle)) return;
  myWords[handle / 32] &= ~(1u << (handle % 32));
  --myCount;
}

void DtAttributeHandleSet13::empty() {
  std::fill(std::begin(myWords), std::end(myWords), 0u);
  myCount = 0;
}

RTI::Boolean DtAttributeHandleSet13::isMember(RTI::AttributeHandle handle) const {
  if (handle >= theCapacity) return RTI::RTI_FALSE;
  return (myWords[handle / 32] & (1u << (handle % 32))) != 0 ? RTI::RTI_TRUE : RTI::RTI_FALSE;
}

// Needed after whole words are written, since that bypasses the counting in add and remove. The
// largest result, 320, fits the 16-bit count.
void DtAttributeHandleSet13::recount() {
  unsigned int count = 0;
  for (std::uint32_t word : myWords) count += bitsOf(word);
  myCount = static_cast<std::uint16_t>(count);
}

DtAttributeHandleSet13 DtAttributeHandleSet13::setUnion(DtAttributeHandleSet13 const& other) const {
  // Starting from a copy also carries this set's class handle and active flag into the result;
  // those of the other set are ignored. The intersection and the difference do the same.
  DtAttributeHandleSet13 result(*this);
  for (unsigned int i = 0; i < theNumWords; ++i) result.myWords[i] |= other.myWords[i];
  result.recount();
  return result;
}

DtAttributeHandleSet13 DtAttributeHandleSet13::setIntersection(DtAttributeHandleSet13 const& other) const {
  DtAttributeHandleSet13 result(*this);
  for (unsigned int i = 0; i < theNumWords; ++i) result.myWords[i] &= other.myWords[i];
  result.recount();
  return result;
}

DtAttributeHandleSet13 DtAttributeHandleSet13::removeSetIntersection(DtAttributeHandleSet13 const& other) const {
  DtAttributeHandleSet13 result(*this);
  // Members 1, 2, 3 less 2, 5 leave 1, 3; handle 5 was not here and has no effect.
  for (unsigned int i = 0; i < theNumWords; ++i) result.myWords[i] &= ~other.myWords[i];
  result.recount();
  return result;
}

// Word i starts at byte 4 + 4 * i, so word 9 fills bytes 40 to 43 and the caller must supply 44
// bytes. Class handle and active flag are not written.
void DtAttributeHandleSet13::encode(char* buffer) const {
  putWord(buffer, myCount);
  for (unsigned int i = 0; i < theNumWords; ++i) putWord(buffer + 4 + 4 * i, myWords[i]);
}

std::unique_ptr<DtAttributeHandleSet13> DtAttributeHandleSet13::decode(char const* buffer, unsigned int size) {
  // Bytes past the 44th are ignored.
  if (buffer == nullptr || size < theEncodedLength)
    throw RTI::RTIinternalError("An attribute handle set needs 44 bytes");
  auto set = std::make_unique<DtAttributeHandleSet13>();
  for (unsigned int i = 0; i < theNumWords; ++i) set->myWords[i] = getWord(buffer + 4 + 4 * i);
  // The count is rebuilt from the mask; the transmitted one serves just as a consistency check.
  // Class handle and active flag keep their defaults.
  set->recount();
  if (getWord(buffer) != set->myCount)
    throw RTI::RTIinternalError("The attribute handle set's count does not match its members");
  return set;
}

DtAttributeHandleSet13 const& DtAttributeHandleSet13::of(RTI::AttributeHandleSet const& set) {
  DtAttributeHandleSet13 const* own = dynamic_cast<DtAttributeHandleSet13 const*>(&set);
  if (own == nullptr) throw RTI::RTIinternalError("The attribute handle set was not made by the RTI");
  return *own;
}

// ---- DtFederateHandleSet13 ---------------------------------------------------------------------------------

struct DtFederateHandleSet13::Members {
  // Distinct handles in the order added; add keeps out duplicates, which lets remove stop at the
  // first match.
  std::vector<RTI::FederateHandle> handles;
};

DtFederateHandleSet13::DtFederateHandleSet13(unsigned int count, bool growable)
    : myMembers(std::make_unique<Members>()), myCapacity(count), myGrowable(growable) {
  // Room for at most 1024 handles up front: the whole of a count near 2^32 would be gigabytes asked for before
  // any handle is added, and the federate would end with bad_alloc.
  myMembers->handles.reserve(std::min(count, 1024u));
}

// Defined here because Members is complete only in this file, and the unique_ptr needs the
// complete type to delete it.
DtFederateHandleSet13::~DtFederateHandleSet13() {}

RTI::ULong DtFederateHandleSet13::size() const { return static_cast<RTI::ULong>(myMembers->handles.size()); }

RTI::FederateHandle DtFederateHandleSet13::getHandle(RTI::ULong index) const {
  if (index >= myMembers->handles.size()) throw RTI::ArrayIndexOutOfBounds("");
  return myMembers->handles[index];
}

void DtFederateHandleSet13::add(RTI::FederateHandle handle) {
  // Tested before the capacity, so adding a present handle to a full set does not throw.
  if (isMember(handle)) return;
  if (myMembers->handles.size() >= myCapacity) {
    if (!myGrowable) throw RTI::ValueCountExceeded("");
    // Grows by one per handle: a full set of capacity 2 becomes 3. Removing handles later does not
    // lower it again.
    ++myCapacity;
  }
  myMembers->handles.push_back(handle);
}

void DtFederateHandleSet13::remove(RTI::FederateHandle handle) {
  auto& handles = myMembers->handles;
  auto at = std::find(handles.begin(), handles.end(), handle);
  // Erasing shifts the later handles down, so the order holds but their indexes drop by one.
  if (at != handles.end()) handles.erase(at);
}

void DtFederateHandleSet13::empty() { myMembers->handles.clear(); }

RTI::Boolean DtFederateHandleSet13::isMember(RTI::FederateHandle handle) const {
  auto const& handles = myMembers->handles;
  return std::find(handles.begin(), handles.end(), handle) != handles.end() ? RTI::RTI_TRUE : RTI::RTI_FALSE;
}

// ---- the pair sets -----------------------------------------------------------------------------------------

DtPairStore13::DtPairStore13(unsigned int capacity, unsigned int channel)
    : myChannel(channel),
      myCapacity(capacity),
      myHeap(capacity > theInlineSlots ? new Slot[capacity] : nullptr),
      mySlots(myHeap ? myHeap.get() : myInline) {}

DtPairStore13::~DtPairStore13() { clear(); }

DtAttrVal const& DtPairStore13::pair(unsigned int index) const {
  if (index >= myCount) throw RTI::ArrayIndexOutOfBounds("");
  return at(index);
}

void DtPairStore13::append(unsigned int handle, char const* value, unsigned int size, bool inPlace) {
  // The slots are not enlarged after construction, so the capacity is a hard limit.
  if (myCount >= myCapacity) throw RTI::ValueCountExceeded("");
  // In place the pair only points at the caller's bytes: no copy, no allocation.
  DtAttrVal* made = new (mySlots[myCount].bytes) DtAttrVal(handle, inPlace ? nullptr : value, inPlace ? 0 : size);
  if (inPlace) made->setDataPointer(value, size);
  // Raised last: if copying the value throws, the slot stays outside the count and no destructor
  // runs on it.
  ++myCount;
}

void DtPairStore13::removeFirst(unsigned int handle) {
  for (unsigned int i = 0; i < myCount; ++i) {
    if (at(i).handle() != handle) continue;
    // The last pair fills the gap, so order is not kept: removing 7 from 7, 8, 9 leaves 9, 8. A
    // caller removing while it walks by index must look at the same index again.
    unsigned int const last = myCount - 1;
    // The slot is raw storage, so the old pair must be destroyed before another is built in it, or
    // its owned bytes would leak.
    at(i).~DtAttrVal();
    if (i != last) {
      new (mySlots[i].bytes) DtAttrVal(std::move(at(last)));
      at(last).~DtAttrVal();
    }
    --myCount;
    return;
  }
}

// The slots are plain bytes and freeing them runs no pair destructor, which is why the store's
// destructor calls this too. Capacity, channel, types, offset and region stay as they were.
void DtPairStore13::clear() {
  for (unsigned int i = 0; i < myCount; ++i) at(i).~DtAttrVal();
  myCount = 0;
}

// Also when the source is this store: the copy goes to a new slot, so the pair read stays in place until removed.
void DtPairStore13::moveFrom(DtPairStore13& source, unsigned int index) {
  // The index check here and the capacity check in append both come before the removal, so a
  // failure leaves the source whole. Copying also frees the new pair from any borrowed bytes.
  DtAttrVal const& moved = source.pair(index);
  append(moved.handle(), moved.data(), moved.size(), false);
  source.removeFirst(moved.handle());
}

void DtPairStore13::getValue(unsigned int index, char* buffer, RTI::ULong& length) const {
  DtAttrVal const& value = pair(index);
  length = value.size();
  // A null buffer yields just the length.
  if (length > 0 && buffer != nullptr) std::memcpy(buffer, value.data(), length);
}

// Returns the stored bytes themselves, or null for an empty pair. Owned bytes go away when the
// pair is removed or the set is cleared.
char* DtPairStore13::getValuePointer(unsigned int index, RTI::ULong& length) const {
  DtAttrVal const& value = pair(index);
  length = value.size();
  return const_cast<char*>(value.data());
}

// The result points at the wrapper inside this store, so it is valid no longer than the set. Null
// means that no engine region has been set.
RTI::Region* DtPairStore13::region() const {
  return myRegion.regionImpl() != nullptr ? const_cast<DtRegion13*>(&myRegion) : nullptr;
}

void DtPairStore13::dump(char const* (*nameOf)(void const* record, unsigned int handle), void const* record) const {
  // Level 3 prints handles and sizes; higher levels add the bytes in hex.
  if (QORRti::DtNotifyLevel < 3) return;
  if (nameOf != nullptr)
    QORRti::DtVerbose("NumValues: %lu\n", static_cast<unsigned long>(myCount));
  else
    QORRti::DtVerbose("%-20s %lu\n", "NumValues:", static_cast<unsigned long>(myCount));
  for (unsigned int i = 0; i < myCount; ++i) {
    DtAttrVal const* value = &at(i);
    if (nameOf != nullptr)
      QORRti::DtVerbose("(%s(%lu) %lu) ", nameOf(record, value->handle()), static_cast<unsigned long>(value->handle()),
                        static_cast<unsigned long>(value->size()));
    else
      QORRti::DtVerbose("(%lu, %lu) ", static_cast<unsigned long>(value->handle()),
                        static_cast<unsigned long>(value->size()));
    if (QORRti::DtNotifyLevel <= 3) continue;
    // An empty value keeps its first label: the reader sees the pair had no bytes.
    QORRti::DtVerbose("\n%05u:", 0u);
    unsigned char const* bytes = reinterpret_cast<unsigned char const*>(value->data());
    for (unsigned int j = 0; j < value->size(); ++j) {
      if (j % 4 == 0) QORRti::DtDebug(" ");
      QORRti::DtDebug("%02x", static_cast<unsigned int>(bytes[j]));
      // Rows hold 32 bytes in groups of 4. A 33-byte value gets the labels 00000 and 00032; a
      // 32-byte one ends its row here without starting another.
      if (j % 32 == 31) {
        if (j + 1 < value->size())
          QORRti::DtVerbose("\n%05u:", j + 1);
        else
          QORRti::DtVerbose("\n");
      }
    }
    // Closes a partly filled row; a full last row was already closed inside the loop.
    if (value->size() % 32 != 0) QORRti::DtVerbose("\n");
  }
  QORRti::DtVerbose("\n");
}

// Read by the factory when a set is created, so a change does not affect existing sets.
unsigned int DtPhvps13::theDefaultChannel = 0;
unsigned int DtAhvps13::theDefaultChannel = 0;

DtPhvps13::DtPhvps13(unsigned int capacity, unsigned int channel) : myStore(capacity, channel) {}
DtPhvps13::~DtPhvps13() {}

void DtPhvps13::moveFrom(RTI::ParameterHandleValuePairSet const& source, RTI::ULong& index) {
  // The interface passes the source as const although the move takes a pair out of it, hence the
  // cast.
  DtPhvps13* own = dynamic_cast<DtPhvps13*>(const_cast<RTI::ParameterHandleValuePairSet*>(&source));
  if (own == nullptr) throw RTI::RTIinternalError("The parameter set was not made by the RTI");
  myStore.moveFrom(own->myStore, index);
}

void DtPhvps13::setMinOffset(unsigned int offset) {
  // An offset of 0 counts as not set yet, so the first value is taken whatever it is: 50, 30, 70
  // leaves 30.
  if (myStore.myOffset == 0 || offset < myStore.myOffset) myStore.myOffset = offset;
}

DtAhvps13::DtAhvps13(unsigned int capacity, unsigned int channel) : myStore(capacity, channel) {}
DtAhvps13::~DtAhvps13() {}

RTI::TransportType DtAhvps13::getTransportType(RTI::ULong index) const {
  // Called for its range check alone; the type belongs to the whole set and is the same for each
  // valid index.
  myStore.pair(index);
  return myStore.myTransport;
}

RTI::OrderType DtAhvps13::getOrderType(RTI::ULong index) const {
  myStore.pair(index);
  return myStore.myOrder;
}

void DtAhvps13::moveFrom(RTI::AttributeHandleValuePairSet const& source, RTI::ULong& index) {
  DtAhvps13* own = dynamic_cast<DtAhvps13*>(const_cast<RTI::AttributeHandleValuePairSet*>(&source));
  if (own == nullptr) throw RTI::RTIinternalError("The attribute set was not made by the RTI");
  myStore.moveFrom(own->myStore, index);
}

void DtAhvps13::setMinOffset(unsigned int offset) {
  if (myStore.myOffset == 0 || offset < myStore.myOffset) myStore.myOffset = offset;
}

// ---- the factories -----------------------------------------------------------------------------------------

namespace RTI {

AttributeHandleSet* AttributeHandleSetFactory::create(ULong count) {
  // A count of 320 passes and 321 throws. Below that the count sets no limit on the members.
  if (count > DtAttributeHandleSet13::theCapacity) throw ValueCountExceeded("");
  return new DtAttributeHandleSet13(count);
}

AttributeHandleValuePairSet* AttributeSetFactory::create(ULong count) {
  // The count becomes the fixed capacity: up to 4 pairs fit inside the set, while 5 or more
  // allocate their slots now. The caller owns the returned set.
  return new DtAhvps13(count, DtAhvps13::theDefaultChannel);
}

ParameterHandleValuePairSet* ParameterSetFactory::create(ULong count) {
  return new DtPhvps13(count, DtPhvps13::theDefaultChannel);
}

// Not growable, so the count is binding: a set created with 0 refuses its first add with
// ValueCountExceeded.
FederateHandleSet* FederateHandleSetFactory::create(ULong count) { return new DtFederateHandleSet13(count, false); }

}  // namespace RTI
