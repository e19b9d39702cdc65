#pragma once

// The byte forms in which every value crosses between a Java federate and the native side of the 1516-2010
// Java binding, through one direct byte buffer that both sides see. The Java side writes a call's arguments
// from the start of its ambassador's buffer; the native reads them with a JniMessageFactory and writes the
// results back from the start with its JniMessageEncoder. Callbacks go the other way through the federate
// ambassador's own buffer.
//
// Counts, lengths and scalars are native order. Handles that the native side writes are in their own
// encoding (network order) and handles it reads are native order, but for federate handles, which go the
// other way round; message retraction handles are network order both ways. Strings cross as UTF-16 code
// units (a count of units, then two bytes each, native order), so that no character is narrowed.
//
// Bounds: an item of n bytes at offset p of a buffer of N bytes is read or written only when p + n < N. A
// refused item moves no cursor: a refused read yields the item's default value, a refused write is dropped,
// and in both cases refused() answers true until the next rewind, so that a native can turn a cut-short or
// malformed message (a negative count among them) into a Java exception rather than a wrong call.

#include <RTI/Enums.h>
#include <RTI/Handle.h>
#include <RTI/RangeBounds.h>
#include <RTI/Typedefs.h>
#include <RTI/VariableLengthData.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace rti1516e {
class RTIambassador;
}

class __attribute__((visibility("default"))) JniMessageEncoder {
 public:
  // A null start or a negative capacity is an empty buffer: every write is refused.
  JniMessageEncoder(char* start, long capacity);

  void rewind();
  // The bytes written since the last rewind.
  long written() const { return myCursor - myStart; }
  bool refused() const { return myRefused; }

  // The one primitive: all the bytes or none.
  void write(int length, void const* bytes);

  void writeBool(bool value);
  void writeInt(int value);
  void writeULong(unsigned long value);
  void writeJLong(long value);
  void writeDouble(double value);
  void writeBuf(unsigned long length, void const* bytes);
  void writeString(std::wstring const& text);
  void writeStringSet(std::set<std::wstring> const& texts);
  void writeVLD(rti1516e::VariableLengthData const& data);

  void writeAttributeHandle(rti1516e::AttributeHandle const& handle);
  void writeParameterHandle(rti1516e::ParameterHandle const& handle);
  void writeDimensionHandle(rti1516e::DimensionHandle const& handle);
  void writeRegionHandle(rti1516e::RegionHandle const& handle);
  void writeObjInstHandle(rti1516e::ObjectInstanceHandle const& handle);
  void writeObjClassHandle(rti1516e::ObjectClassHandle const& handle);
  void writeIntrClassHandle(rti1516e::InteractionClassHandle const& handle);
  void writeFederateHandle(rti1516e::FederateHandle const& handle);
  void writeMessageRetractionHandle(rti1516e::MessageRetractionHandle const& handle);

  void writeAHVMap(rti1516e::AttributeHandleValueMap const& values);
  void writePHVMap(rti1516e::ParameterHandleValueMap const& values);
  void writeAttributeHandleSet(rti1516e::AttributeHandleSet const& handles);
  void writeDimensionHandleSet(rti1516e::DimensionHandleSet const& handles);
  void writeFederateHandleSet(rti1516e::FederateHandleSet const& handles);
  void writeRegionHandleSet(rti1516e::RegionHandleSet const& handles);

  void writeTransportationType(rti1516e::TransportationType type);
  void writeOrderType(rti1516e::OrderType type);
  void writeSaveFailureReason(rti1516e::SaveFailureReason reason);
  void writeRestoreFailureReason(rti1516e::RestoreFailureReason reason);
  void writeSaveStatus(rti1516e::SaveStatus status);
  void writeRestoreStatus(rti1516e::RestoreStatus status);

  void writeRangeBounds(rti1516e::RangeBounds const& bounds);
  void writeFederateHandleSaveStatusPairVector(rti1516e::FederateHandleSaveStatusPairVector const& pairs);
  void writeFederationExecutionInformationVector(rti1516e::FederationExecutionInformationVector const& infos);
  void writeFederateRestoreStatusVector(rti1516e::FederateRestoreStatusVector const& statuses);
  void writeSupplementalReflectInfo(rti1516e::SupplementalReflectInfo const& info);
  void writeSupplementalReceiveInfo(rti1516e::SupplementalReceiveInfo const& info);
  void writeSupplementalRemoveInfo(rti1516e::SupplementalRemoveInfo const& info);

 private:
  bool fits(long long length) const;
  void writeNetworkU32(std::uint32_t value);
  template <class Handle>
  void writeEncoded(Handle const& handle);
  template <class Set, class Write>
  void writeEach(Set const& items, Write write);

  long myCapacity;
  char* myStart;
  char* myCursor;
  char* myEnd;
  bool myRefused;
};

class __attribute__((visibility("default"))) JniMessageFactory {
 public:
  JniMessageFactory(long ambassador, void* start, long capacity);
  ~JniMessageFactory();
  JniMessageFactory(JniMessageFactory const&) = delete;
  JniMessageFactory& operator=(JniMessageFactory const&) = delete;

  rti1516e::RTIambassador* getRtiAmb() const { return myAmbassador; }
  // The owned encoder over the same bytes, rewound.
  JniMessageEncoder* getEncoder();

  void rewind();
  bool refused() const { return myRefused; }

  // The one primitive: all the bytes or none (the destination keeps its value); whether they were read.
  bool read(int length, void* destination);

  bool readBool();
  int readInt();
  unsigned long readULong();
  long readJLong();
  double readDouble();
  // Appends the characters read.
  void readWString(std::wstring& text);
  void readWStringSet(std::set<std::wstring>& texts);
  void readWStringVector(std::vector<std::wstring>& texts);
  // The data refers to the bytes in place: valid until the buffer is next written.
  void readVLD(rti1516e::VariableLengthData& data);

  rti1516e::AttributeHandle readAttributeHandle();
  rti1516e::ParameterHandle readParameterHandle();
  rti1516e::DimensionHandle readDimensionHandle();
  rti1516e::RegionHandle readRegionHandle();
  rti1516e::ObjectInstanceHandle readObjectInstanceHandle();
  rti1516e::ObjectClassHandle readObjectClassHandle();
  rti1516e::InteractionClassHandle readInteractionClassHandle();
  rti1516e::FederateHandle readFederateHandle();
  rti1516e::MessageRetractionHandle readMessageRetractionHandle();

  void readAttributeHandleSet(rti1516e::AttributeHandleSet& handles);
  void readFederateHandleSet(rti1516e::FederateHandleSet& handles);
  void readDimensionHandleSet(rti1516e::DimensionHandleSet& handles);
  void readRegionHandleSet(rti1516e::RegionHandleSet& handles);
  void readAttributeHandleValueMap(rti1516e::AttributeHandleValueMap& values);
  void readParameterHandleValueMap(rti1516e::ParameterHandleValueMap& values);
  // The same into a map kept from an earlier call: the entries whose handles the message names again are pointed
  // at its bytes in place, the others removed, so that a message naming the same handles as the last allocates
  // nothing. Afterwards the map holds what readAttributeHandleValueMap would have made (but for refused data,
  // whose entries are dropped: such a message never reaches a service).
  void refillAttributeHandleValueMap(rti1516e::AttributeHandleValueMap& values);
  void refillParameterHandleValueMap(rti1516e::ParameterHandleValueMap& values);
  void readRangeBounds(rti1516e::RangeBounds& bounds);
  void readAttributeHandleSetRegionHandleSetPairVector(rti1516e::AttributeHandleSetRegionHandleSetPairVector& pairs);

  // A value that is no enumerator of the type is refused, and the type's first enumerator given.
  rti1516e::OrderType readOrderType();
  rti1516e::TransportationType readTransportationType();
  rti1516e::ResignAction readResignAction();

  // Which enumeration refused the first refused item of the message, and the value it refused: a service that
  // declares an exception for such a value raises that rather than a malformed message's.
  enum class Enumeration { none, order, transportation, resign };
  Enumeration refusedEnumeration() const { return myRefusedEnumeration; }
  int refusedValue() const { return myRefusedValue; }

 private:
  void refuseValue(Enumeration enumeration, int value);
  bool fits(long long length) const;
  // A count of elements that each take at least minimumBytes; a negative count, or one that cannot fit, is
  // refused and read as 0.
  int readCount(int minimumBytes);
  std::uint32_t readNetworkU32();
  template <class Map, class ReadHandle>
  void refillValueMap(Map& values, ReadHandle readHandle);

  rti1516e::RTIambassador* myAmbassador;
  long myCapacity;
  char* myStart;
  char* myCursor;
  char* myEnd;
  JniMessageEncoder* myEncoder;
  bool myRefused;
  Enumeration myRefusedEnumeration;
  int myRefusedValue;
};
