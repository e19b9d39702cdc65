#include "1516jniMessageFactory.h"

#include <climits>
#include <cstdint>
#include <cstring>

#include "handleHelper.h"

namespace {

// A buffer without an address, or without room, is an empty buffer.
long usableCapacity(void const* start, long capacity) { return start != nullptr && capacity > 0 ? capacity : 0; }

}  // namespace

// ---- the encoder ----

JniMessageEncoder::JniMessageEncoder(char* start, long capacity)
    : myStart(start), myCursor(start), myEnd(start + usableCapacity(start, capacity)), myRefused(false) {}

void JniMessageEncoder::rewind() {
  myCursor = myStart;
  myRefused = false;
}

bool JniMessageEncoder::fits(long long length) const {
  // p + n < N: the last byte is never written.
  return length >= 0 && length < static_cast<long long>(myEnd - myCursor);
}

void JniMessageEncoder::write(int length, void const* bytes) {
  if (!fits(length)) {
    myRefused = true;
    return;
  }
  if (length > 0) std::memcpy(myCursor, bytes, static_cast<std::size_t>(length));
  myCursor += length;
}

void JniMessageEncoder::writeBool(bool value) { writeInt(value ? 1 : 0); }
void JniMessageEncoder::writeInt(int value) { write(sizeof value, &value); }
void JniMessageEncoder::writeJLong(long value) { write(sizeof value, &value); }
void JniMessageEncoder::writeDouble(double value) { write(sizeof value, &value); }

void JniMessageEncoder::writeBuf(unsigned long length, void const* bytes) {
  // A length that no int holds cannot be described to Java: nothing of it is written.
  if (length > static_cast<unsigned long>(INT32_MAX)) {
    myRefused = true;
    return;
  }
  writeInt(static_cast<int>(length));
  write(static_cast<int>(length), bytes);
}

void JniMessageEncoder::writeString(std::wstring const& text) {
  if (text.size() > static_cast<std::size_t>(INT32_MAX)) {
    myRefused = true;
    return;
  }
  int const count = static_cast<int>(text.size());
  writeInt(count);
  // The whole run or nothing of it, after its count.
  if (!fits(count)) {
    myRefused = true;
    return;
  }
  for (wchar_t const c : text) *myCursor++ = static_cast<char>(c & 0xff);
}

void JniMessageEncoder::writeVLD(rti1516::VariableLengthData const& data) { writeBuf(data.size(), data.data()); }

template <class Handle>
void JniMessageEncoder::writeEncoded(Handle const& handle) {
  unsigned long const length = handle.encodedLength();
  if (!fits(static_cast<long long>(length))) {
    myRefused = true;
    return;
  }
  myCursor += handle.encode(myCursor, length);
}

void JniMessageEncoder::writeAttributeHandle(rti1516::AttributeHandle const& handle) { writeEncoded(handle); }
void JniMessageEncoder::writeParameterHandle(rti1516::ParameterHandle const& handle) { writeEncoded(handle); }
void JniMessageEncoder::writeDimensionHandle(rti1516::DimensionHandle const& handle) { writeEncoded(handle); }
void JniMessageEncoder::writeRegionHandle(rti1516::RegionHandle const& handle) { writeEncoded(handle); }
void JniMessageEncoder::writeObjClassHandle(rti1516::ObjectClassHandle const& handle) { writeEncoded(handle); }
void JniMessageEncoder::writeObjInstHandle(rti1516::ObjectInstanceHandle const& handle) { writeEncoded(handle); }
void JniMessageEncoder::writeIntrClassHandle(rti1516::InteractionClassHandle const& handle) { writeEncoded(handle); }
void JniMessageEncoder::writeFederateHandle(rti1516::FederateHandle const& handle) { writeEncoded(handle); }
void JniMessageEncoder::writeMessageRetractionHandle(rti1516::MessageRetractionHandle const& handle) {
  writeEncoded(handle);
}

namespace {

template <class Set, class Write>
void writeCounted(JniMessageEncoder& encoder, Set const& items, Write write) {
  if (items.size() > static_cast<std::size_t>(INT32_MAX)) {
    encoder.write(-1, nullptr);
    return;
  }
  encoder.writeInt(static_cast<int>(items.size()));
  for (auto const& item : items) write(item);
}

}  // namespace

void JniMessageEncoder::writeAttributeHandleSet(rti1516::AttributeHandleSet const& handles) {
  writeCounted(*this, handles, [this](rti1516::AttributeHandle const& h) { writeAttributeHandle(h); });
}
void JniMessageEncoder::writeDimensionHandleSet(rti1516::DimensionHandleSet const& handles) {
  writeCounted(*this, handles, [this](rti1516::DimensionHandle const& h) { writeDimensionHandle(h); });
}
void JniMessageEncoder::writeRegionHandleSet(rti1516::RegionHandleSet const& handles) {
  writeCounted(*this, handles, [this](rti1516::RegionHandle const& h) { writeRegionHandle(h); });
}
void JniMessageEncoder::writeAHVMap(rti1516::AttributeHandleValueMap const& values) {
  writeCounted(*this, values, [this](auto const& entry) {
    writeAttributeHandle(entry.first);
    writeVLD(entry.second);
  });
}
void JniMessageEncoder::writePHVMap(rti1516::ParameterHandleValueMap const& values) {
  writeCounted(*this, values, [this](auto const& entry) {
    writeParameterHandle(entry.first);
    writeVLD(entry.second);
  });
}

void JniMessageEncoder::writeTransportationType(rti1516::TransportationType type) { writeInt(type); }
void JniMessageEncoder::writeOrderType(rti1516::OrderType type) { writeInt(type); }
void JniMessageEncoder::writeSynchronizationFailureReason(rti1516::SynchronizationFailureReason reason) {
  writeInt(reason);
}
void JniMessageEncoder::writeSaveFailureReason(rti1516::SaveFailureReason reason) { writeInt(reason); }
void JniMessageEncoder::writeRestoreFailureReason(rti1516::RestoreFailureReason reason) { writeInt(reason); }
void JniMessageEncoder::writeSaveStatus(rti1516::SaveStatus status) { writeInt(status); }
void JniMessageEncoder::writeRestoreStatus(rti1516::RestoreStatus status) { writeInt(status); }

void JniMessageEncoder::writeRangeBounds(rti1516::RangeBounds const& bounds) {
  writeJLong(static_cast<long>(bounds.getLowerBound()));
  writeJLong(static_cast<long>(bounds.getUpperBound()));
}

void JniMessageEncoder::writeFederateHandleSaveStatusPairVector(
    rti1516::FederateHandleSaveStatusPairVector const& pairs) {
  writeCounted(*this, pairs, [this](auto const& pair) {
    writeFederateHandle(pair.first);
    writeSaveStatus(pair.second);
  });
}

void JniMessageEncoder::writeFederateHandleRestoreStatusPairVector(
    rti1516::FederateHandleRestoreStatusPairVector const& pairs) {
  writeCounted(*this, pairs, [this](auto const& pair) {
    writeFederateHandle(pair.first);
    writeRestoreStatus(pair.second);
  });
}

// ---- the factory ----

JniMessageFactory::JniMessageFactory(long ambassador, void* start, long capacity)
    : myAmbassador(reinterpret_cast<rti1516::RTIambassador*>(static_cast<std::uintptr_t>(ambassador))),
      myStart(static_cast<char*>(start)),
      myCursor(static_cast<char*>(start)),
      myEnd(static_cast<char*>(start) + usableCapacity(start, capacity)),
      myEncoder(new JniMessageEncoder(static_cast<char*>(start), usableCapacity(start, capacity))),
      myRefused(false) {}

JniMessageFactory::~JniMessageFactory() { delete myEncoder; }

JniMessageEncoder* JniMessageFactory::getEncoder() {
  myEncoder->rewind();
  return myEncoder;
}

void JniMessageFactory::rewind() {
  myCursor = myStart;
  myRefused = false;
}

bool JniMessageFactory::fits(long long length) const {
  return length >= 0 && length < static_cast<long long>(myEnd - myCursor);
}

bool JniMessageFactory::read(int length, void* destination) {
  if (!fits(length)) {
    myRefused = true;
    return false;
  }
  if (length > 0) std::memcpy(destination, myCursor, static_cast<std::size_t>(length));
  myCursor += length;
  return true;
}

bool JniMessageFactory::readBool() { return readInt() != 0; }

int JniMessageFactory::readInt() {
  int value = 0;
  read(sizeof value, &value);
  return value;
}

long JniMessageFactory::readJLong() {
  long value = 0;
  read(sizeof value, &value);
  return value;
}

unsigned long JniMessageFactory::readULong() {
  unsigned long value = 0;
  read(sizeof value, &value);
  return value;
}

double JniMessageFactory::readDouble() {
  double value = 0.0;
  read(sizeof value, &value);
  return value;
}

int JniMessageFactory::readCount(int minimumBytes) {
  int const count = readInt();
  if (count < 0 || !fits(static_cast<long long>(count) * minimumBytes)) {
    myRefused = true;
    return 0;
  }
  return count;
}

void JniMessageFactory::readWString(std::wstring& text) {
  int const count = readCount(1);
  if (count == 0) return;
  text.reserve(text.size() + static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) text.push_back(static_cast<wchar_t>(static_cast<signed char>(myCursor[i])));
  myCursor += count;
}

void JniMessageFactory::readVLD(rti1516::VariableLengthData& data) {
  int const length = readInt();
  if (length < 0 || !fits(length)) {
    myRefused = true;
    return;
  }
  data.setDataPointer(myCursor, static_cast<unsigned long>(length));
  myCursor += length;
}

unsigned long JniMessageFactory::readHandleNumber() {
  std::uint32_t number = 0xffffffffu;
  read(sizeof number, &number);
  return number;
}

rti1516::AttributeHandle JniMessageFactory::readAttributeHandle() {
  return rti1516::makeAttributeHandle(readHandleNumber());
}
rti1516::ParameterHandle JniMessageFactory::readParameterHandle() {
  return rti1516::makeParameterHandle(readHandleNumber());
}
rti1516::DimensionHandle JniMessageFactory::readDimensionHandle() {
  return rti1516::makeDimensionHandle(readHandleNumber());
}
rti1516::RegionHandle JniMessageFactory::readRegionHandle() { return rti1516::makeRegionHandle(readHandleNumber()); }
rti1516::ObjectInstanceHandle JniMessageFactory::readObjectInstanceHandle() {
  return rti1516::makeObjectInstanceHandle(readHandleNumber());
}
rti1516::ObjectClassHandle JniMessageFactory::readObjectClassHandle() {
  return rti1516::makeObjectClassHandle(readHandleNumber());
}
rti1516::InteractionClassHandle JniMessageFactory::readInteractionClassHandle() {
  return rti1516::makeInteractionClassHandle(readHandleNumber());
}
rti1516::FederateHandle JniMessageFactory::readFederateHandle() {
  return rti1516::makeFederateHandle(readHandleNumber());
}

rti1516::MessageRetractionHandle JniMessageFactory::readMessageRetractionHandle() {
  unsigned long serial = 0;
  unsigned long federate = 0;
  // Both words or neither.
  if (fits(static_cast<long long>(sizeof serial + sizeof federate))) {
    read(sizeof serial, &serial);
    read(sizeof federate, &federate);
  } else {
    myRefused = true;
  }
  return rti1516::makeMessageRetractionHandle(federate, serial);
}

namespace {

template <class Set, class Read>
void readCounted(int count, Set& items, Read read) {
  for (int i = 0; i < count; ++i) items.insert(read());
}

}  // namespace

void JniMessageFactory::readAttributeHandleSet(rti1516::AttributeHandleSet& handles) {
  readCounted(readCount(4), handles, [this] { return readAttributeHandle(); });
}
void JniMessageFactory::readFederateHandleSet(rti1516::FederateHandleSet& handles) {
  readCounted(readCount(4), handles, [this] { return readFederateHandle(); });
}
void JniMessageFactory::readDimensionHandleSet(rti1516::DimensionHandleSet& handles) {
  readCounted(readCount(4), handles, [this] { return readDimensionHandle(); });
}
void JniMessageFactory::readRegionHandleSet(rti1516::RegionHandleSet& handles) {
  readCounted(readCount(4), handles, [this] { return readRegionHandle(); });
}

void JniMessageFactory::readAttributeHandleValueMap(rti1516::AttributeHandleValueMap& values) {
  int const count = readCount(8);
  for (int i = 0; i < count && !myRefused; ++i) {
    rti1516::AttributeHandle const handle = readAttributeHandle();
    rti1516::VariableLengthData data;
    readVLD(data);
    if (!myRefused) values[handle] = data;
  }
}

void JniMessageFactory::readParameterHandleValueMap(rti1516::ParameterHandleValueMap& values) {
  int const count = readCount(8);
  for (int i = 0; i < count && !myRefused; ++i) {
    rti1516::ParameterHandle const handle = readParameterHandle();
    rti1516::VariableLengthData data;
    readVLD(data);
    if (!myRefused) values[handle] = data;
  }
}

template <class Map, class ReadHandle>
void JniMessageFactory::refillValueMap(Map& values, ReadHandle readHandle) {
  // Every kept entry starts without bytes; a null pointer afterwards marks one the message did not name again
  // (read data always points into the buffer, even when empty). Refused data leaves it null too.
  for (auto& entry : values) entry.second.setDataPointer(nullptr, 0);
  int const count = readCount(8);
  for (int i = 0; i < count && !myRefused; ++i) {
    auto const handle = readHandle();
    auto entry = values.find(handle);
    if (entry == values.end()) entry = values.emplace(handle, rti1516::VariableLengthData()).first;
    readVLD(entry->second);
  }
  for (auto entry = values.begin(); entry != values.end();) {
    if (entry->second.data() == nullptr)
      entry = values.erase(entry);
    else
      ++entry;
  }
}

void JniMessageFactory::refillAttributeHandleValueMap(rti1516::AttributeHandleValueMap& values) {
  refillValueMap(values, [this] { return readAttributeHandle(); });
}

void JniMessageFactory::refillParameterHandleValueMap(rti1516::ParameterHandleValueMap& values) {
  refillValueMap(values, [this] { return readParameterHandle(); });
}

void JniMessageFactory::readRangeBounds(rti1516::RangeBounds& bounds) {
  long const lower = readJLong();
  long const upper = readJLong();
  bounds.setLowerBound(static_cast<unsigned long>(lower));
  bounds.setUpperBound(static_cast<unsigned long>(upper));
}

void JniMessageFactory::readAttributeHandleSetRegionHandleSetPairVector(
    rti1516::AttributeHandleSetRegionHandleSetPairVector& pairs) {
  int const count = readCount(8);
  for (int i = 0; i < count && !myRefused; ++i) {
    rti1516::AttributeHandleSetRegionHandleSetPair pair;
    readAttributeHandleSet(pair.first);
    readRegionHandleSet(pair.second);
    if (!myRefused) pairs.push_back(pair);
  }
}

int JniMessageFactory::readEnumerator(int last) {
  int const value = readInt();
  if (value < 0 || value > last) {
    myRefused = true;
    return 0;
  }
  return value;
}

rti1516::OrderType JniMessageFactory::readOrderType() {
  return static_cast<rti1516::OrderType>(readEnumerator(rti1516::TIMESTAMP));
}
rti1516::TransportationType JniMessageFactory::readTransportationType() {
  return static_cast<rti1516::TransportationType>(readEnumerator(rti1516::BEST_EFFORT));
}
rti1516::ResignAction JniMessageFactory::readResignAction() {
  return static_cast<rti1516::ResignAction>(readEnumerator(rti1516::NO_ACTION));
}
rti1516::ServiceGroupIndicator JniMessageFactory::readServiceGroupIndicator() {
  return static_cast<rti1516::ServiceGroupIndicator>(readEnumerator(rti1516::SUPPORT_SERVICES));
}
