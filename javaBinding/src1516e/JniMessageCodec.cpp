#include "JniMessageCodec.h"

#include <climits>
#include <cstdint>
#include <cstring>

#include "handleHelper.h"
#include "jrtiUtf16.h"

namespace {

std::uint32_t toNetwork(std::uint32_t value) {
  unsigned char bytes[4] = {static_cast<unsigned char>(value >> 24), static_cast<unsigned char>(value >> 16),
                            static_cast<unsigned char>(value >> 8), static_cast<unsigned char>(value)};
  std::uint32_t stored;
  std::memcpy(&stored, bytes, 4);
  return stored;
}

std::uint32_t fromNetwork(std::uint32_t stored) {
  unsigned char bytes[4];
  std::memcpy(bytes, &stored, 4);
  return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) |
         std::uint32_t{bytes[3]};
}

// A buffer without an address, or a negative capacity, is an empty buffer.
long usableCapacity(void const* start, long capacity) { return start != nullptr && capacity > 0 ? capacity : 0; }

}  // namespace

// ---- the encoder ----

JniMessageEncoder::JniMessageEncoder(char* start, long capacity)
    : myCapacity(usableCapacity(start, capacity)),
      myStart(start),
      myCursor(start),
      myEnd(start + myCapacity),
      myRefused(false) {}

void JniMessageEncoder::rewind() {
  myCursor = myStart;
  myRefused = false;
}

bool JniMessageEncoder::fits(long long length) const {
  // p + n < N, without the sum overflowing.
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
void JniMessageEncoder::writeULong(unsigned long value) { write(sizeof value, &value); }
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
  std::vector<std::uint16_t> const units = jrtiToUtf16(text);
  if (units.size() > static_cast<std::size_t>(INT32_MAX / 2)) {
    myRefused = true;
    return;
  }
  writeInt(static_cast<int>(units.size()));
  write(static_cast<int>(units.size() * 2), units.data());
}

template <class Set, class Write>
void JniMessageEncoder::writeEach(Set const& items, Write writeItem) {
  if (items.size() > static_cast<std::size_t>(INT32_MAX)) {
    myRefused = true;
    return;
  }
  writeInt(static_cast<int>(items.size()));
  for (auto const& item : items) writeItem(item);
}

void JniMessageEncoder::writeStringSet(std::set<std::wstring> const& texts) {
  writeEach(texts, [this](std::wstring const& text) { writeString(text); });
}

void JniMessageEncoder::writeVLD(rti1516e::VariableLengthData const& data) { writeBuf(data.size(), data.data()); }

template <class Handle>
void JniMessageEncoder::writeEncoded(Handle const& handle) {
  unsigned char bytes[16];
  std::size_t const length = handle.encodedLength();
  if (length > sizeof bytes || !fits(static_cast<long long>(length))) {
    myRefused = true;
    return;
  }
  handle.encode(bytes, sizeof bytes);
  write(static_cast<int>(length), bytes);
}

// A plain handle's own encoding is its 32-bit value in network order (all ones when invalid, which its value
// is then too): written straight from the value, without the two calls of encodedLength and encode.
void JniMessageEncoder::writeNetworkU32(std::uint32_t value) {
  std::uint32_t const stored = toNetwork(value);
  write(sizeof stored, &stored);
}

#define QOR_JNI_PLAIN_HANDLE_WRITER(Kind, writer)                                                   \
  void JniMessageEncoder::writer(rti1516e::Kind const& handle) {                                    \
    writeNetworkU32(static_cast<std::uint32_t>(rti1516e::Kind##Friend::getImplementation(handle))); \
  }
QOR_JNI_PLAIN_HANDLE_WRITER(AttributeHandle, writeAttributeHandle)
QOR_JNI_PLAIN_HANDLE_WRITER(ParameterHandle, writeParameterHandle)
QOR_JNI_PLAIN_HANDLE_WRITER(DimensionHandle, writeDimensionHandle)
QOR_JNI_PLAIN_HANDLE_WRITER(RegionHandle, writeRegionHandle)
QOR_JNI_PLAIN_HANDLE_WRITER(ObjectInstanceHandle, writeObjInstHandle)
QOR_JNI_PLAIN_HANDLE_WRITER(ObjectClassHandle, writeObjClassHandle)
QOR_JNI_PLAIN_HANDLE_WRITER(InteractionClassHandle, writeIntrClassHandle)
#undef QOR_JNI_PLAIN_HANDLE_WRITER

void JniMessageEncoder::writeFederateHandle(rti1516e::FederateHandle const& handle) {
  auto const value = static_cast<std::uint32_t>(rti1516e::FederateHandleFriend::getImplementation(handle));
  write(sizeof value, &value);
}

void JniMessageEncoder::writeMessageRetractionHandle(rti1516e::MessageRetractionHandle const& handle) {
  // A handle that holds no value is written as nothing.
  if (!handle.isValid()) return;
  writeEncoded(handle);
}

void JniMessageEncoder::writeAHVMap(rti1516e::AttributeHandleValueMap const& values) {
  writeEach(values, [this](auto const& entry) {
    writeAttributeHandle(entry.first);
    writeVLD(entry.second);
  });
}

void JniMessageEncoder::writePHVMap(rti1516e::ParameterHandleValueMap const& values) {
  writeEach(values, [this](auto const& entry) {
    writeParameterHandle(entry.first);
    writeVLD(entry.second);
  });
}

void JniMessageEncoder::writeAttributeHandleSet(rti1516e::AttributeHandleSet const& handles) {
  writeEach(handles, [this](auto const& handle) { writeAttributeHandle(handle); });
}
void JniMessageEncoder::writeDimensionHandleSet(rti1516e::DimensionHandleSet const& handles) {
  writeEach(handles, [this](auto const& handle) { writeDimensionHandle(handle); });
}
void JniMessageEncoder::writeFederateHandleSet(rti1516e::FederateHandleSet const& handles) {
  writeEach(handles, [this](auto const& handle) { writeFederateHandle(handle); });
}
void JniMessageEncoder::writeRegionHandleSet(rti1516e::RegionHandleSet const& handles) {
  writeEach(handles, [this](auto const& handle) { writeRegionHandle(handle); });
}

void JniMessageEncoder::writeTransportationType(rti1516e::TransportationType type) { writeInt(type); }
void JniMessageEncoder::writeOrderType(rti1516e::OrderType type) { writeInt(type); }
void JniMessageEncoder::writeSaveFailureReason(rti1516e::SaveFailureReason reason) { writeInt(reason); }
void JniMessageEncoder::writeRestoreFailureReason(rti1516e::RestoreFailureReason reason) { writeInt(reason); }
void JniMessageEncoder::writeSaveStatus(rti1516e::SaveStatus status) { writeInt(status); }
void JniMessageEncoder::writeRestoreStatus(rti1516e::RestoreStatus status) { writeInt(status); }

void JniMessageEncoder::writeRangeBounds(rti1516e::RangeBounds const& bounds) {
  writeULong(bounds.getLowerBound());
  writeULong(bounds.getUpperBound());
}

void JniMessageEncoder::writeFederateHandleSaveStatusPairVector(
    rti1516e::FederateHandleSaveStatusPairVector const& pairs) {
  writeEach(pairs, [this](auto const& pair) {
    writeFederateHandle(pair.first);
    writeSaveStatus(pair.second);
  });
}

void JniMessageEncoder::writeFederationExecutionInformationVector(
    rti1516e::FederationExecutionInformationVector const& infos) {
  writeEach(infos, [this](auto const& info) {
    writeString(info.federationExecutionName);
    writeString(info.logicalTimeImplementationName);
  });
}

void JniMessageEncoder::writeFederateRestoreStatusVector(rti1516e::FederateRestoreStatusVector const& statuses) {
  writeEach(statuses, [this](auto const& status) {
    writeFederateHandle(status.preRestoreHandle);
    writeFederateHandle(status.postRestoreHandle);
    writeRestoreStatus(status.status);
  });
}

void JniMessageEncoder::writeSupplementalReflectInfo(rti1516e::SupplementalReflectInfo const& info) {
  writeBool(info.hasProducingFederate);
  if (info.hasProducingFederate) writeFederateHandle(info.producingFederate);
  writeBool(info.hasSentRegions);
  if (info.hasSentRegions) writeRegionHandleSet(info.sentRegions);
}

void JniMessageEncoder::writeSupplementalReceiveInfo(rti1516e::SupplementalReceiveInfo const& info) {
  writeBool(info.hasProducingFederate);
  if (info.hasProducingFederate) writeFederateHandle(info.producingFederate);
  writeBool(info.hasSentRegions);
  if (info.hasSentRegions) writeRegionHandleSet(info.sentRegions);
}

void JniMessageEncoder::writeSupplementalRemoveInfo(rti1516e::SupplementalRemoveInfo const& info) {
  writeBool(info.hasProducingFederate);
  if (info.hasProducingFederate) writeFederateHandle(info.producingFederate);
}

// ---- the factory ----

JniMessageFactory::JniMessageFactory(long ambassador, void* start, long capacity)
    : myAmbassador(reinterpret_cast<rti1516e::RTIambassador*>(ambassador)),
      myCapacity(usableCapacity(start, capacity)),
      myStart(static_cast<char*>(start)),
      myCursor(static_cast<char*>(start)),
      myEnd(static_cast<char*>(start) + myCapacity),
      myEncoder(new JniMessageEncoder(static_cast<char*>(start), myCapacity)),
      myRefused(false),
      myRefusedEnumeration(Enumeration::none),
      myRefusedValue(0) {}

JniMessageFactory::~JniMessageFactory() { delete myEncoder; }

JniMessageEncoder* JniMessageFactory::getEncoder() {
  myEncoder->rewind();
  return myEncoder;
}

void JniMessageFactory::rewind() {
  myCursor = myStart;
  myRefused = false;
  myRefusedEnumeration = Enumeration::none;
  myRefusedValue = 0;
}

void JniMessageFactory::refuseValue(Enumeration enumeration, int value) {
  // Only the first refusal says what was wrong: after another the value may be read from the wrong place.
  if (!myRefused) {
    myRefusedEnumeration = enumeration;
    myRefusedValue = value;
  }
  myRefused = true;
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

unsigned long JniMessageFactory::readULong() {
  unsigned long value = 0;
  read(sizeof value, &value);
  return value;
}

long JniMessageFactory::readJLong() {
  long value = 0;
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
  int const count = readInt();
  long long const bytes = static_cast<long long>(count) * 2;
  if (count < 0 || !fits(bytes)) {
    myRefused = true;
    return;
  }
  std::vector<std::uint16_t> units(static_cast<std::size_t>(count));
  if (count > 0) std::memcpy(units.data(), myCursor, static_cast<std::size_t>(bytes));
  myCursor += bytes;
  jrtiAppendUtf16(units.data(), units.size(), text);
}

void JniMessageFactory::readWStringSet(std::set<std::wstring>& texts) {
  // Each string takes at least its count.
  for (int left = readCount(4); left > 0; --left) {
    std::wstring text;
    readWString(text);
    texts.insert(text);
  }
}

void JniMessageFactory::readWStringVector(std::vector<std::wstring>& texts) {
  for (int left = readCount(4); left > 0; --left) {
    texts.emplace_back();
    readWString(texts.back());
  }
}

void JniMessageFactory::readVLD(rti1516e::VariableLengthData& data) {
  int const length = readInt();
  if (length < 0 || !fits(length)) {
    myRefused = true;
    return;
  }
  data.setDataPointer(myCursor, static_cast<std::size_t>(length));
  myCursor += length;
}

std::uint32_t JniMessageFactory::readNetworkU32() {
  std::uint32_t stored = 0;
  return read(sizeof stored, &stored) ? fromNetwork(stored) : 0;
}

// A refused read leaves the handle invalid.
#define QOR_JNI_PLAIN_HANDLE_READER(Kind, reader) \
  rti1516e::Kind JniMessageFactory::reader() {    \
    std::uint32_t value = 0;                      \
    if (!read(sizeof value, &value)) return {};   \
    return rti1516e::make##Kind(value);           \
  }
QOR_JNI_PLAIN_HANDLE_READER(AttributeHandle, readAttributeHandle)
QOR_JNI_PLAIN_HANDLE_READER(ParameterHandle, readParameterHandle)
QOR_JNI_PLAIN_HANDLE_READER(DimensionHandle, readDimensionHandle)
QOR_JNI_PLAIN_HANDLE_READER(RegionHandle, readRegionHandle)
QOR_JNI_PLAIN_HANDLE_READER(ObjectInstanceHandle, readObjectInstanceHandle)
QOR_JNI_PLAIN_HANDLE_READER(ObjectClassHandle, readObjectClassHandle)
QOR_JNI_PLAIN_HANDLE_READER(InteractionClassHandle, readInteractionClassHandle)
#undef QOR_JNI_PLAIN_HANDLE_READER

rti1516e::FederateHandle JniMessageFactory::readFederateHandle() {
  return rti1516e::makeFederateHandle(readNetworkU32());
}

rti1516e::MessageRetractionHandle JniMessageFactory::readMessageRetractionHandle() {
  std::uint32_t stored[2] = {0, 0};
  if (!read(sizeof stored, stored)) return rti1516e::makeMessageRetractionHandle(0, 0);
  return rti1516e::makeMessageRetractionHandle(fromNetwork(stored[1]), fromNetwork(stored[0]));
}

namespace {

// Reads a counted set of handles, each of at least four bytes.
template <class Set, class Read>
void readHandles(int count, Set& handles, Read readOne) {
  for (int left = count; left > 0; --left) handles.insert(readOne());
}

}  // namespace

void JniMessageFactory::readAttributeHandleSet(rti1516e::AttributeHandleSet& handles) {
  readHandles(readCount(4), handles, [this] { return readAttributeHandle(); });
}
void JniMessageFactory::readFederateHandleSet(rti1516e::FederateHandleSet& handles) {
  readHandles(readCount(4), handles, [this] { return readFederateHandle(); });
}
void JniMessageFactory::readDimensionHandleSet(rti1516e::DimensionHandleSet& handles) {
  readHandles(readCount(4), handles, [this] { return readDimensionHandle(); });
}
void JniMessageFactory::readRegionHandleSet(rti1516e::RegionHandleSet& handles) {
  readHandles(readCount(4), handles, [this] { return readRegionHandle(); });
}

void JniMessageFactory::readAttributeHandleValueMap(rti1516e::AttributeHandleValueMap& values) {
  // Each entry takes its handle and its length.
  for (int left = readCount(8); left > 0; --left) {
    rti1516e::AttributeHandle handle = readAttributeHandle();
    readVLD(values[handle]);
  }
}

void JniMessageFactory::readParameterHandleValueMap(rti1516e::ParameterHandleValueMap& values) {
  for (int left = readCount(8); left > 0; --left) {
    rti1516e::ParameterHandle handle = readParameterHandle();
    readVLD(values[handle]);
  }
}

template <class Map, class ReadHandle>
void JniMessageFactory::refillValueMap(Map& values, ReadHandle readHandle) {
  // Every kept entry starts without bytes; a null pointer afterwards marks one the message did not name again
  // (read data always points into the buffer, even when empty). Refused data leaves it null too, and the native
  // refuses the call then anyway.
  for (auto& entry : values) entry.second.setDataPointer(nullptr, 0);
  for (int left = readCount(8); left > 0; --left) {
    auto const handle = readHandle();
    auto entry = values.find(handle);
    if (entry == values.end()) entry = values.emplace(handle, rti1516e::VariableLengthData()).first;
    readVLD(entry->second);
  }
  for (auto entry = values.begin(); entry != values.end();) {
    if (entry->second.data() == nullptr)
      entry = values.erase(entry);
    else
      ++entry;
  }
}

void JniMessageFactory::refillAttributeHandleValueMap(rti1516e::AttributeHandleValueMap& values) {
  refillValueMap(values, [this] { return readAttributeHandle(); });
}

void JniMessageFactory::refillParameterHandleValueMap(rti1516e::ParameterHandleValueMap& values) {
  refillValueMap(values, [this] { return readParameterHandle(); });
}

void JniMessageFactory::readRangeBounds(rti1516e::RangeBounds& bounds) {
  bounds.setLowerBound(readULong());
  bounds.setUpperBound(readULong());
}

void JniMessageFactory::readAttributeHandleSetRegionHandleSetPairVector(
    rti1516e::AttributeHandleSetRegionHandleSetPairVector& pairs) {
  // Each pair takes its two counts.
  for (int left = readCount(8); left > 0; --left) {
    rti1516e::AttributeHandleSet attributes;
    rti1516e::RegionHandleSet regions;
    readAttributeHandleSet(attributes);
    readRegionHandleSet(regions);
    pairs.emplace_back(attributes, regions);
  }
}

rti1516e::OrderType JniMessageFactory::readOrderType() {
  bool const before = myRefused;
  int const value = readInt();
  if (value == rti1516e::RECEIVE || value == rti1516e::TIMESTAMP) return static_cast<rti1516e::OrderType>(value);
  if (!before && !myRefused) refuseValue(Enumeration::order, value);
  myRefused = true;
  return rti1516e::RECEIVE;
}

rti1516e::TransportationType JniMessageFactory::readTransportationType() {
  bool const before = myRefused;
  int const value = readInt();
  if (value == rti1516e::RELIABLE || value == rti1516e::BEST_EFFORT)
    return static_cast<rti1516e::TransportationType>(value);
  if (!before && !myRefused) refuseValue(Enumeration::transportation, value);
  myRefused = true;
  return rti1516e::RELIABLE;
}

rti1516e::ResignAction JniMessageFactory::readResignAction() {
  bool const before = myRefused;
  int const value = readInt();
  if (value >= rti1516e::UNCONDITIONALLY_DIVEST_ATTRIBUTES && value <= rti1516e::NO_ACTION)
    return static_cast<rti1516e::ResignAction>(value);
  if (!before && !myRefused) refuseValue(Enumeration::resign, value);
  myRefused = true;
  return rti1516e::UNCONDITIONALLY_DIVEST_ATTRIBUTES;
}
