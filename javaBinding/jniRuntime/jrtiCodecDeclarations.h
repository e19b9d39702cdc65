#pragma once

// The value readers and writers that the 1516-2000 and 1516-2010 buffer codecs both declare, over the API
// namespace of their generation. Each generation defines them in its own codec, with its own byte forms.

// Inside the encoder class.
#define QOR_JRTI_ENCODER_VALUES(ns)                                             \
  void writeVLD(ns::VariableLengthData const& data);                            \
                                                                                \
  void writeAttributeHandle(ns::AttributeHandle const& handle);                 \
  void writeParameterHandle(ns::ParameterHandle const& handle);                 \
  void writeDimensionHandle(ns::DimensionHandle const& handle);                 \
  void writeRegionHandle(ns::RegionHandle const& handle);                       \
  void writeObjClassHandle(ns::ObjectClassHandle const& handle);                \
  void writeObjInstHandle(ns::ObjectInstanceHandle const& handle);              \
  void writeIntrClassHandle(ns::InteractionClassHandle const& handle);          \
  void writeFederateHandle(ns::FederateHandle const& handle);                   \
  void writeMessageRetractionHandle(ns::MessageRetractionHandle const& handle); \
                                                                                \
  void writeAttributeHandleSet(ns::AttributeHandleSet const& handles);          \
  void writeDimensionHandleSet(ns::DimensionHandleSet const& handles);          \
  void writeRegionHandleSet(ns::RegionHandleSet const& handles);                \
  void writeAHVMap(ns::AttributeHandleValueMap const& values);                  \
  void writePHVMap(ns::ParameterHandleValueMap const& values);                  \
                                                                                \
  void writeTransportationType(ns::TransportationType type);                    \
  void writeOrderType(ns::OrderType type);                                      \
  void writeSaveFailureReason(ns::SaveFailureReason reason);                    \
  void writeRestoreFailureReason(ns::RestoreFailureReason reason);              \
  void writeSaveStatus(ns::SaveStatus status);                                  \
  void writeRestoreStatus(ns::RestoreStatus status);                            \
                                                                                \
  void writeRangeBounds(ns::RangeBounds const& bounds);                         \
  void writeFederateHandleSaveStatusPairVector(ns::FederateHandleSaveStatusPairVector const& pairs);

// Inside the factory class. A refused read yields the item's default value; an enumeration value that the
// generation cannot pass on is refused, and the type's first enumerator given.
#define QOR_JRTI_FACTORY_VALUES(ns)                                                                             \
  /* The data refers to the bytes in place: valid until the buffer is next written. */                          \
  void readVLD(ns::VariableLengthData& data);                                                                   \
                                                                                                                \
  ns::AttributeHandle readAttributeHandle();                                                                    \
  ns::ParameterHandle readParameterHandle();                                                                    \
  ns::DimensionHandle readDimensionHandle();                                                                    \
  ns::RegionHandle readRegionHandle();                                                                          \
  ns::ObjectInstanceHandle readObjectInstanceHandle();                                                          \
  ns::ObjectClassHandle readObjectClassHandle();                                                                \
  ns::InteractionClassHandle readInteractionClassHandle();                                                      \
  ns::FederateHandle readFederateHandle();                                                                      \
  ns::MessageRetractionHandle readMessageRetractionHandle();                                                    \
                                                                                                                \
  void readAttributeHandleSet(ns::AttributeHandleSet& handles);                                                 \
  void readFederateHandleSet(ns::FederateHandleSet& handles);                                                   \
  void readDimensionHandleSet(ns::DimensionHandleSet& handles);                                                 \
  void readRegionHandleSet(ns::RegionHandleSet& handles);                                                       \
  void readAttributeHandleValueMap(ns::AttributeHandleValueMap& values);                                        \
  void readParameterHandleValueMap(ns::ParameterHandleValueMap& values);                                        \
  /* The same into a map kept from an earlier call: the entries whose handles the message names again are       \
     pointed at its bytes in place, the others removed, so that a message naming the same handles as the last   \
     allocates nothing. Afterwards the map holds what the plain reader would have made. */                      \
  void refillAttributeHandleValueMap(ns::AttributeHandleValueMap& values);                                      \
  void refillParameterHandleValueMap(ns::ParameterHandleValueMap& values);                                      \
  void readRangeBounds(ns::RangeBounds& bounds);                                                                \
  void readAttributeHandleSetRegionHandleSetPairVector(ns::AttributeHandleSetRegionHandleSetPairVector& pairs); \
                                                                                                                \
  ns::OrderType readOrderType();                                                                                \
  ns::TransportationType readTransportationType();                                                              \
  ns::ResignAction readResignAction();

// In the codec's source: the values both generations make of the same parts the same way (counted sets and
// maps of handles, the enumerations as ints).
#define QOR_JRTI_SET_CODEC(ns, Kind)                                \
  void JniMessageFactory::read##Kind##Set(ns::Kind##Set& handles) { \
    readHandles(handles, [this] { return read##Kind(); });          \
  }
#define QOR_JRTI_SET_WRITER(ns, Kind, writer)                              \
  void JniMessageEncoder::write##Kind##Set(ns::Kind##Set const& handles) { \
    writeEach(handles, [this](auto const& handle) { writer(handle); });    \
  }
#define QOR_JRTI_MAP_CODEC(ns, Kind, writer)                                   \
  void JniMessageEncoder::writer(ns::Kind##ValueMap const& values) {           \
    writeEach(values, [this](auto const& entry) {                              \
      write##Kind(entry.first);                                                \
      writeVLD(entry.second);                                                  \
    });                                                                        \
  }                                                                            \
  void JniMessageFactory::read##Kind##ValueMap(ns::Kind##ValueMap& values) {   \
    readValueMap(values, [this] { return read##Kind(); });                     \
  }                                                                            \
  void JniMessageFactory::refill##Kind##ValueMap(ns::Kind##ValueMap& values) { \
    refillValueMap(values, [this] { return read##Kind(); });                   \
  }
#define QOR_JRTI_INT_WRITER(ns, Type) \
  void JniMessageEncoder::write##Type(ns::Type value) { writeInt(value); }

#define QOR_JRTI_CODEC_COMPOSITES(ns)                              \
  QOR_JRTI_SET_CODEC(ns, AttributeHandle)                          \
  QOR_JRTI_SET_CODEC(ns, FederateHandle)                           \
  QOR_JRTI_SET_CODEC(ns, DimensionHandle)                          \
  QOR_JRTI_SET_CODEC(ns, RegionHandle)                             \
  QOR_JRTI_SET_WRITER(ns, AttributeHandle, writeAttributeHandle)   \
  QOR_JRTI_SET_WRITER(ns, DimensionHandle, writeDimensionHandle)   \
  QOR_JRTI_SET_WRITER(ns, RegionHandle, writeRegionHandle)         \
  QOR_JRTI_MAP_CODEC(ns, AttributeHandle, writeAHVMap)             \
  QOR_JRTI_MAP_CODEC(ns, ParameterHandle, writePHVMap)             \
  QOR_JRTI_INT_WRITER(ns, TransportationType)                      \
  QOR_JRTI_INT_WRITER(ns, OrderType)                               \
  QOR_JRTI_INT_WRITER(ns, SaveFailureReason)                       \
  QOR_JRTI_INT_WRITER(ns, RestoreFailureReason)                    \
  QOR_JRTI_INT_WRITER(ns, SaveStatus)                              \
  QOR_JRTI_INT_WRITER(ns, RestoreStatus)                           \
  void JniMessageEncoder::writeFederateHandleSaveStatusPairVector( \
      ns::FederateHandleSaveStatusPairVector const& pairs) {       \
    writeEach(pairs, [this](auto const& pair) {                    \
      writeFederateHandle(pair.first);                             \
      writeSaveStatus(pair.second);                                \
    });                                                            \
  }

// The writer of each value type both generations hand to a Java callback, so that a callback names only its
// values. A type without its own writer is refused at compile time rather than converted (an enumeration to an
// int).
template <class Encoder, class Value>
void putValue(Encoder& encoder, Value const& value) = delete;
#define QOR_JRTI_PUT(ns, Type, writer) \
  inline void putValue(JniMessageEncoder& encoder, ns::Type const& value) { encoder.writer(value); }
#define QOR_JRTI_VALUE_PUTS(ns)                                                                               \
  inline void putValue(JniMessageEncoder& encoder, std::wstring const& value) { encoder.writeString(value); } \
  QOR_JRTI_PUT(ns, VariableLengthData, writeVLD)                                                              \
  QOR_JRTI_PUT(ns, AttributeHandle, writeAttributeHandle)                                                     \
  QOR_JRTI_PUT(ns, FederateHandle, writeFederateHandle)                                                       \
  QOR_JRTI_PUT(ns, InteractionClassHandle, writeIntrClassHandle)                                              \
  QOR_JRTI_PUT(ns, MessageRetractionHandle, writeMessageRetractionHandle)                                     \
  QOR_JRTI_PUT(ns, ObjectClassHandle, writeObjClassHandle)                                                    \
  QOR_JRTI_PUT(ns, ObjectInstanceHandle, writeObjInstHandle)                                                  \
  QOR_JRTI_PUT(ns, AttributeHandleSet, writeAttributeHandleSet)                                               \
  QOR_JRTI_PUT(ns, RegionHandleSet, writeRegionHandleSet)                                                     \
  QOR_JRTI_PUT(ns, AttributeHandleValueMap, writeAHVMap)                                                      \
  QOR_JRTI_PUT(ns, ParameterHandleValueMap, writePHVMap)                                                      \
  QOR_JRTI_PUT(ns, FederateHandleSaveStatusPairVector, writeFederateHandleSaveStatusPairVector)               \
  QOR_JRTI_PUT(ns, OrderType, writeOrderType)                                                                 \
  QOR_JRTI_PUT(ns, TransportationType, writeTransportationType)                                               \
  QOR_JRTI_PUT(ns, SaveFailureReason, writeSaveFailureReason)                                                 \
  QOR_JRTI_PUT(ns, RestoreFailureReason, writeRestoreFailureReason)

// A callback's values written from the start of the buffer, each by its type's writer; a callback without
// values leaves the buffer as it is.
template <class Encoder, class... Values>
void putValues(Encoder& encoder, Values const&... values) {
  if constexpr (sizeof...(Values) > 0) {
    encoder.rewind();
    (putValue(encoder, values), ...);
  }
}
