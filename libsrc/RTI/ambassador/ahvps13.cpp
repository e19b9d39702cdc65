/*
 * Stores attribute values as pairs packed at the front of an array whose size is fixed, with
 * myCount marking the live ones. add() and addPointer() both go through append(), which fills the
 * next slot; the getters for a pair's data go through at(), which checks the index. Removal fills
 * the gap with the last pair, so the order changes and an index held across it may name another
 * pair. The two engine hooks are static and shared by every set.
 */
#include "ahvps13.h"

#include <QOR/qzutil/qzPrint.h>

#include <cstring>

RTI::ULong DtAhvps13::theDefaultChannel = 0;
// Constant-initialised, so these nulls are in place before any static object's constructor runs
// and cannot overwrite hooks that such a constructor installs.
DtAhvps13::RegionWrapperMaker DtAhvps13::theRegionWrapperMaker = nullptr;
DtAhvps13::AttributeNamer DtAhvps13::theAttributeNamer = nullptr;

void DtAhvps13::setEngineHooks(RegionWrapperMaker makeWrapper, AttributeNamer nameAttribute) {
  theRegionWrapperMaker = makeWrapper;
  theAttributeNamer = nameAttribute;
}

DtAhvps13::DtAhvps13(RTI::ULong capacity, RTI::ULong channel)
    : myCapacity(capacity), myChannel(channel), myPairs(new Pair[capacity]) {}

DtAhvps13::~DtAhvps13() = default;

RTI::ULong DtAhvps13::size() const { return myCount; }

DtAhvps13::Pair const& DtAhvps13::at(RTI::ULong i) const {
  if (i >= myCount) throw RTI::ArrayIndexOutOfBounds("");
  return myPairs[i];
}

RTI::Handle DtAhvps13::getHandle(RTI::ULong i) const { return at(i).handle; }

RTI::ULong DtAhvps13::getValueLength(RTI::ULong i) const { return at(i).length; }

// valueLength is output only: the caller's buffer must already have room for getValueLength(i)
// bytes. An empty value leaves the buffer untouched and avoids calling memcpy with a null source.
void DtAhvps13::getValue(RTI::ULong i, char* buffer, RTI::ULong& valueLength) const {
  Pair const& pair = at(i);
  valueLength = pair.length;
  if (pair.length != 0) std::memcpy(buffer, pair.data, pair.length);
}

char* DtAhvps13::getValuePointer(RTI::ULong i, RTI::ULong& valueLength) const {
  Pair const& pair = at(i);
  valueLength = pair.length;
  // The API hands out a writable pointer; the bytes stay the set's (or the caller's, for addPointer).
  return const_cast<char*>(pair.data);
}

RTI::TransportType DtAhvps13::getTransportType(RTI::ULong i) const {
  // Called just for its index check; the type is the same for all pairs.
  at(i);
  return transportType();
}

RTI::OrderType DtAhvps13::getOrderType(RTI::ULong i) const {
  at(i);
  return orderType();
}

RTI::Region* DtAhvps13::getRegion(RTI::ULong) const { return myRegion.get(); }

// myCount rises last, so if the allocation throws, the half-filled slot stays outside the set. A
// null buffer or a zero length is stored as an empty value: a null buffer with length 8 gives
// length 0.
void DtAhvps13::append(RTI::Handle h, char const* buffer, RTI::ULong valueLength, bool copy) {
  if (myCount >= myCapacity) throw RTI::ValueCountExceeded("");
  Pair& pair = myPairs[myCount];
  pair.handle = h;
  pair.owned.reset();
  pair.data = nullptr;
  pair.length = 0;
  if (buffer != nullptr && valueLength != 0) {
    if (copy) {
      pair.owned.reset(new char[valueLength]);
      std::memcpy(pair.owned.get(), buffer, valueLength);
      pair.data = pair.owned.get();
    } else {
      pair.data = buffer;
    }
    pair.length = valueLength;
  }
  ++myCount;
}

void DtAhvps13::add(RTI::Handle h, char const* buffer, RTI::ULong valueLength) { append(h, buffer, valueLength, true); }

void DtAhvps13::addPointer(RTI::Handle h, char const* buffer, RTI::ULong valueLength) {
  append(h, buffer, valueLength, false);
}

void DtAhvps13::remove(RTI::Handle h) {
  for (RTI::ULong i = 0; i < myCount; ++i) {
    if (myPairs[i].handle != h) continue;
    RTI::ULong const last = myCount - 1;
    // Moving the unique_ptr leaves the bytes where they are, so the copied data pointer stays
    // good. Removing 5 from the handles 5, 7, 9 gives 9, 7.
    if (i != last) myPairs[i] = std::move(myPairs[last]);
    myPairs[last] = Pair();
    --myCount;
    return;
  }
}

void DtAhvps13::moveFrom(RTI::AttributeHandleValuePairSet const& ahvps, RTI::ULong& i) {
  // Every attribute value set of this library is a DtAhvps13; a foreign one is refused rather than misread.
  auto const* source = dynamic_cast<DtAhvps13 const*>(&ahvps);
  if (source == nullptr) throw RTI::ArrayIndexOutOfBounds("");
  Pair const& pair = source->at(i);
  // Copied out because pair refers into the source and remove() overwrites that slot. add() comes
  // first, so a full target throws before the source has lost anything.
  RTI::Handle const handle = pair.handle;
  add(handle, pair.data, pair.length);
  const_cast<DtAhvps13*>(source)->remove(handle);
}

void DtAhvps13::empty() {
  for (RTI::ULong i = 0; i < myCount; ++i) myPairs[i] = Pair();
  myCount = 0;
}

RTI::ULong DtAhvps13::start() const { return 0; }

RTI::ULong DtAhvps13::valid(RTI::ULong i) const { return i < myCount ? 1 : 0; }

// Callers loop with start(), valid() and next(); next() does not check for the end, so valid()
// must be asked before each access.
RTI::ULong DtAhvps13::next(RTI::ULong i) const { return i + 1; }

void DtAhvps13::setMinOffset(RTI::ULong offset) {
  // Starting from 0, the offsets 30, 20 and 50 leave 30, 20 and 20 in turn.
  if (myOffset == 0 || offset < myOffset) myOffset = offset;
}

namespace {

// The bytes of one value: a label with the offset of each 32-byte line, a blank before every fourth byte.
void dumpBytes(char const* data, RTI::ULong length) {
  QORRti::DtVerbose("\n%05u:", 0u);
  for (RTI::ULong j = 0; j < length; ++j) {
    if (j % 4 == 0) QORRti::DtDebug(" ");
    QORRti::DtDebug("%02x", static_cast<unsigned>(static_cast<unsigned char>(data[j])));
    // A full line ends here: 33 bytes give the labels 00000 and 00032, while 32 bytes give one
    // line and a newline but no second label.
    if (j % 32 == 31) {
      if (j + 1 < length)
        QORRti::DtVerbose("\n%05u:", static_cast<unsigned>(j + 1));
      else
        QORRti::DtVerbose("\n");
    }
  }
  if (length % 32 != 0) QORRti::DtVerbose("\n");
}

}  // namespace

void DtAhvps13::print() const {
  if (QORRti::DtNotifyLevel < 3) return;
  QORRti::DtVerbose("%-20s %lu\n", "NumValues:", static_cast<unsigned long>(myCount));
  printPairs(false, nullptr);
}

void DtAhvps13::print(DtObjectClassInfo* classInfo) const {
  if (QORRti::DtNotifyLevel < 3) return;
  QORRti::DtVerbose("NumValues: %lu\n", static_cast<unsigned long>(myCount));
  printPairs(true, classInfo);
}

void DtAhvps13::setRegion(DtRegion* region) {
  // reset() deletes the previous wrapper, so a pointer from an earlier getRegion() is no longer
  // valid.
  myRegion.reset(region != nullptr && theRegionWrapperMaker != nullptr ? theRegionWrapperMaker(region) : nullptr);
}

void DtAhvps13::printPairs(bool named, DtObjectClassInfo* classInfo) const {
  for (RTI::ULong i = 0; i < myCount; ++i) {
    Pair const& pair = myPairs[i];
    if (named) {
      char const* name =
          classInfo != nullptr && theAttributeNamer != nullptr ? theAttributeNamer(classInfo, pair.handle) : "";
      QORRti::DtVerbose("(%s(%lu) %lu) ", name, static_cast<unsigned long>(pair.handle),
                        static_cast<unsigned long>(pair.length));
    } else
      QORRti::DtVerbose("(%lu, %lu) ", static_cast<unsigned long>(pair.handle),
                        static_cast<unsigned long>(pair.length));
    if (QORRti::DtNotifyLevel >= 4) dumpBytes(pair.data, pair.length);
  }
  QORRti::DtVerbose("\n");
}
