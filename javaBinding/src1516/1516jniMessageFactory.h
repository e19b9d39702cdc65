#pragma once

// The byte forms in which every value crosses between a Java federate of the 1516-2000 API and the natives of
// libjbind2000, through one direct byte buffer that both sides see. Java writes a call's arguments from the
// start of its ambassador's buffer; the native reads them with a JniMessageFactory and writes the results back
// from the start with its JniMessageEncoder. Callbacks go the other way through the federate ambassador's own
// buffer.
//
// Numbers are native order. Handles that the native side writes are in their own encoding (4 bytes, network
// order; a retraction handle 8 bytes); handles Java writes are 4 native-order bytes, a retraction handle 16
// (serial number, then federate handle, 8 native-order bytes each). A string is a count of characters, then one
// byte per character.
//
// Bounds: an item of n bytes at offset p of a buffer of N bytes is read or written only when p + n < N. A
// refused item moves no cursor: a refused read yields the item's default value, a refused write is dropped; in
// both cases refused() answers true until the next rewind, so that a native turns a cut-short or malformed
// message (a negative count, a length past the buffer, a value that is no enumerator) into a Java exception
// instead of a call made of defaults.

#include <RTI/Enums.h>
#include <RTI/Handle.h>
#include <RTI/RangeBounds.h>
#include <RTI/Typedefs.h>
#include <RTI/VariableLengthData.h>

#include <set>
#include <string>

namespace rti1516 {
class RTIambassador;
}

class __attribute__((visibility("default"))) JniMessageEncoder {
 public:
  // A null start or a capacity below 1 is an empty buffer: every write is refused.
  JniMessageEncoder(char* start, long capacity);

  void rewind();
  long written() const { return myCursor - myStart; }
  bool refused() const { return myRefused; }

  // The one primitive: all the bytes or none.
  void write(int length, void const* bytes);

  void writeBool(bool value);
  void writeInt(int value);
  void writeJLong(long value);
  void writeDouble(double value);
  void writeBuf(unsigned long length, void const* bytes);
  void writeString(std::wstring const& text);
  void writeVLD(rti1516::VariableLengthData const& data);

  void writeAttributeHandle(rti1516::AttributeHandle const& handle);
  void writeParameterHandle(rti1516::ParameterHandle const& handle);
  void writeDimensionHandle(rti1516::DimensionHandle const& handle);
  void writeRegionHandle(rti1516::RegionHandle const& handle);
  void writeObjClassHandle(rti1516::ObjectClassHandle const& handle);
  void writeObjInstHandle(rti1516::ObjectInstanceHandle const& handle);
  void writeIntrClassHandle(rti1516::InteractionClassHandle const& handle);
  void writeFederateHandle(rti1516::FederateHandle const& handle);
  void writeMessageRetractionHandle(rti1516::MessageRetractionHandle const& handle);

  void writeAttributeHandleSet(rti1516::AttributeHandleSet const& handles);
  void writeDimensionHandleSet(rti1516::DimensionHandleSet const& handles);
  void writeRegionHandleSet(rti1516::RegionHandleSet const& handles);
  void writeAHVMap(rti1516::AttributeHandleValueMap const& values);
  void writePHVMap(rti1516::ParameterHandleValueMap const& values);

  void writeTransportationType(rti1516::TransportationType type);
  void writeOrderType(rti1516::OrderType type);
  void writeSynchronizationFailureReason(rti1516::SynchronizationFailureReason reason);
  void writeSaveFailureReason(rti1516::SaveFailureReason reason);
  void writeRestoreFailureReason(rti1516::RestoreFailureReason reason);
  void writeSaveStatus(rti1516::SaveStatus status);
  void writeRestoreStatus(rti1516::RestoreStatus status);

  void writeRangeBounds(rti1516::RangeBounds const& bounds);
  void writeFederateHandleSaveStatusPairVector(rti1516::FederateHandleSaveStatusPairVector const& pairs);
  void writeFederateHandleRestoreStatusPairVector(rti1516::FederateHandleRestoreStatusPairVector const& pairs);

 private:
  bool fits(long long length) const;
  template <class Handle>
  void writeEncoded(Handle const& handle);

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

  rti1516::RTIambassador* getRtiAmb() const { return myAmbassador; }
  // The owned encoder over the same bytes, rewound.
  JniMessageEncoder* getEncoder();

  void rewind();
  bool refused() const { return myRefused; }

  // The one primitive: all the bytes or none (the destination keeps its value); whether they were read.
  bool read(int length, void* destination);

  bool readBool();
  int readInt();
  long readJLong();
  unsigned long readULong();
  double readDouble();
  // Appends the characters read, each byte sign-extended.
  void readWString(std::wstring& text);
  // The data refers to the bytes in place: valid until the buffer is next written.
  void readVLD(rti1516::VariableLengthData& data);

  rti1516::AttributeHandle readAttributeHandle();
  rti1516::ParameterHandle readParameterHandle();
  rti1516::DimensionHandle readDimensionHandle();
  rti1516::RegionHandle readRegionHandle();
  rti1516::ObjectInstanceHandle readObjectInstanceHandle();
  rti1516::ObjectClassHandle readObjectClassHandle();
  rti1516::InteractionClassHandle readInteractionClassHandle();
  rti1516::FederateHandle readFederateHandle();
  rti1516::MessageRetractionHandle readMessageRetractionHandle();

  void readAttributeHandleSet(rti1516::AttributeHandleSet& handles);
  void readFederateHandleSet(rti1516::FederateHandleSet& handles);
  void readDimensionHandleSet(rti1516::DimensionHandleSet& handles);
  void readRegionHandleSet(rti1516::RegionHandleSet& handles);
  void readAttributeHandleValueMap(rti1516::AttributeHandleValueMap& values);
  void readParameterHandleValueMap(rti1516::ParameterHandleValueMap& values);
  // The same into a map kept from an earlier call: the entries whose handles the message names again are pointed
  // at its bytes in place, the others removed, so that a message naming the same handles as the last allocates
  // nothing. Afterwards the map holds the values readAttributeHandleValueMap would have read (but for refused
  // data, whose entries are dropped: such a message never reaches a service).
  void refillAttributeHandleValueMap(rti1516::AttributeHandleValueMap& values);
  void refillParameterHandleValueMap(rti1516::ParameterHandleValueMap& values);
  void readRangeBounds(rti1516::RangeBounds& bounds);
  void readAttributeHandleSetRegionHandleSetPairVector(rti1516::AttributeHandleSetRegionHandleSetPairVector& pairs);

  // A value that is no enumerator of the type is refused, and the type's first enumerator given.
  rti1516::OrderType readOrderType();
  rti1516::TransportationType readTransportationType();
  rti1516::ResignAction readResignAction();
  rti1516::ServiceGroupIndicator readServiceGroupIndicator();

 private:
  bool fits(long long length) const;
  // A count of elements that each take at least minimumBytes; a negative count, or one that cannot fit, is
  // refused and read as 0.
  int readCount(int minimumBytes);
  unsigned long readHandleNumber();
  int readEnumerator(int last);
  template <class Map, class ReadHandle>
  void refillValueMap(Map& values, ReadHandle readHandle);

  rti1516::RTIambassador* myAmbassador;
  char* myStart;
  char* myCursor;
  char* myEnd;
  JniMessageEncoder* myEncoder;
  bool myRefused;
};
