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

}  // namespace

// ---- the encoder ----

void JniMessageEncoder::writeString(std::wstring const& text) {
  std::vector<std::uint16_t> const units = jrtiToUtf16(text);
  if (units.size() > static_cast<std::size_t>(INT32_MAX / 2)) {
    myRefused = true;
    return;
  }
  writeInt(static_cast<int>(units.size()));
  write(static_cast<int>(units.size() * 2), units.data());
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

// Its encoding of encodedLength bytes: 8, or none for a handle that holds no value.
void JniMessageEncoder::writeMessageRetractionHandle(rti1516e::MessageRetractionHandle const& handle) {
  if (handle.encodedLength() == 0) return;
  writeEncoded(handle);
}

QOR_JRTI_SET_WRITER(rti1516e, FederateHandle, writeFederateHandle)

void JniMessageEncoder::writeRangeBounds(rti1516e::RangeBounds const& bounds) {
  writeULong(bounds.getLowerBound());
  writeULong(bounds.getUpperBound());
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

QOR_JRTI_CODEC_COMPOSITES(rti1516e)

// ---- the factory ----

void JniMessageFactory::rewind() {
  JrtiByteReader::rewind();
  myRefusedEnumeration = Enumeration::none;
  myRefusedValue = 0;
}

void JniMessageFactory::refuseValue(Enumeration enumeration, int value) {
  // The first enumeration refused is the one the service's exception names.
  if (myRefusedEnumeration == Enumeration::none) {
    myRefusedEnumeration = enumeration;
    myRefusedValue = value;
  }
  myRefused = true;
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

// Each string takes at least its count, which moves the cursor; once the buffer is used up every further string
// of the count would be empty, so the loops stop after the first such one (a count far beyond the bytes would
// otherwise grow the collection without end).
void JniMessageFactory::readWStringSet(std::set<std::wstring>& texts) {
  for (int left = readRunCount(); left > 0; --left) {
    char const* const before = myCursor;
    std::wstring text;
    readWString(text);
    texts.insert(text);
    if (myCursor == before) break;
  }
}

void JniMessageFactory::readWStringVector(std::vector<std::wstring>& texts) {
  for (int left = readRunCount(); left > 0; --left) {
    char const* const before = myCursor;
    texts.emplace_back();
    readWString(texts.back());
    if (myCursor == before) break;
  }
}

void JniMessageFactory::readVLD(rti1516e::VariableLengthData& data) { readData(data); }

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

void JniMessageFactory::readRangeBounds(rti1516e::RangeBounds& bounds) {
  bounds.setLowerBound(readULong());
  bounds.setUpperBound(readULong());
}

void JniMessageFactory::readAttributeHandleSetRegionHandleSetPairVector(
    rti1516e::AttributeHandleSetRegionHandleSetPairVector& pairs) {
  for (int left = readRunCount(); left > 0; --left) {
    char const* const before = myCursor;
    rti1516e::AttributeHandleSet attributes;
    rti1516e::RegionHandleSet regions;
    readAttributeHandleSet(attributes);
    readRegionHandleSet(regions);
    pairs.emplace_back(attributes, regions);
    // The buffer is used up: every further pair would be this empty one.
    if (myCursor == before) break;
  }
}

// A value outside first..last is refused, not passed on. Beyond the values the enumeration's type can hold the
// conversion is undefined behaviour. The order and transportation types refuse also 0 and 3, which the type
// holds: the services behind them take every value but RECEIVE as time-stamp order and every one but RELIABLE as
// best effort (a changed order or a name another than the InvalidOrderType or InvalidTransportationType the
// standard gives). A resign action or service group the type holds (up to 7) reaches the service.
int JniMessageFactory::readEnumerator(Enumeration enumeration, int first, int last) {
  int const value = readInt();
  if (value >= first && value <= last) return value;
  refuseValue(enumeration, value);
  return first;
}

rti1516e::OrderType JniMessageFactory::readOrderType() {
  return static_cast<rti1516e::OrderType>(readEnumerator(Enumeration::order, rti1516e::RECEIVE, rti1516e::TIMESTAMP));
}

rti1516e::TransportationType JniMessageFactory::readTransportationType() {
  return static_cast<rti1516e::TransportationType>(
      readEnumerator(Enumeration::transportation, rti1516e::RELIABLE, rti1516e::BEST_EFFORT));
}

rti1516e::ServiceGroup JniMessageFactory::readServiceGroup() {
  // The values of the smallest bit-field holding every enumerator: 0 to 7. The service judges those it knows no
  // group for.
  return static_cast<rti1516e::ServiceGroup>(readEnumerator(Enumeration::service, 0, 7));
}

rti1516e::ResignAction JniMessageFactory::readResignAction() {
  // The values of the smallest bit-field holding every enumerator: 0 to 7.
  return static_cast<rti1516e::ResignAction>(readEnumerator(Enumeration::resign, 0, 7));
}
