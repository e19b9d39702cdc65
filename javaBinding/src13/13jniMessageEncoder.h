#pragma once

// The byte forms in which HLA 1.3 values cross between a Java federate and libjbind13, through one direct byte
// buffer that both sides see. The Java side writes a call's arguments from the start of its ambassador's
// buffer; a native reads them with a JniMessageFactory and writes its results back from the start with the
// factory's JniMessageEncoder. Callbacks go the other way through the federate ambassador's own buffer.
//
// Everything is in the host's byte order: ints and bools take 4 bytes, longs, doubles and region addresses 8.
// Handles are plain ints both ways. An item of n bytes at offset p of a buffer of N bytes is read or written
// only when p + n < N (the last byte is never used); a refused write is dropped, a refused read yields 0 or
// null and moves no cursor past the bytes that were not there.
//
// Input that cannot be a value (a negative count of an array, a C string without its terminating zero, a time
// that does not fit) is refused by the checked readers with JrtiBadArgument, which the natives raise in Java as
// the unexpected exception of any other failure, so that no service sees a value the Java side did not mean.

#include <RTI.hh>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace jbind13 {

// A malformed argument; its text says what did not read.
class JrtiBadArgument : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class __attribute__((visibility("default"))) JniMessageEncoder {
 public:
  // A null start or a capacity below 1 is an empty buffer: every write is dropped.
  JniMessageEncoder(char* start, long capacity);

  void rewind() { myCursor = myStart; }
  long written() const { return myCursor - myStart; }

  // Nothing for a length of 0 or below or null bytes; otherwise all the bytes or none.
  void write(int length, void const* bytes);
  void writeBool(bool value);
  void writeInt(int value);
  void writeJLong(long value);
  void writeDouble(double value);
  // An int length, then the bytes when there are any.
  void writeBuf(unsigned long length, void const* bytes);
  // The characters without their terminator after an int count; 0 for null.
  void writeString(char const* text);
  void writeTag(char const* text) { writeString(text); }

  void writeEventRetractionHandle(RTI::EventRetractionHandle_s const& handle);
  void writeAttributeHandleSet(RTI::AttributeHandleSet const& handles);
  // Transport type, order type, the set's region, the count, then each handle with its value.
  void writeAttributeHandleValuePairSet(RTI::AttributeHandleValuePairSet const& pairs);
  void writeParameterHandleValuePairSet(RTI::ParameterHandleValuePairSet const& pairs);
  void writeTimeDouble(RTI::FedTime const& time);
  // An int length, then the time's own encoding, written in place.
  void writeTime(RTI::FedTime const& time);
  // The 8-byte address, then whether Java takes the region over.
  void writeRegion(RTI::Region const* region, bool ownership);

 private:
  bool fits(long long length) const { return length >= 0 && length < static_cast<long long>(myEnd - myCursor); }

  char* myStart;
  char* myCursor;
  char* myEnd;
};

class __attribute__((visibility("default"))) JniMessageFactory {
 public:
  JniMessageFactory(long ambassador, void* start, long capacity);
  JniMessageFactory(JniMessageFactory const&) = delete;
  JniMessageFactory& operator=(JniMessageFactory const&) = delete;

  RTI::RTIambassador* getRtiAmb() const { return myAmbassador; }
  // The encoder over the same bytes, rewound.
  JniMessageEncoder* getEncoder();
  void rewind() { myCursor = myStart; }

  // All the bytes or none; whether they were read.
  bool read(int length, void* destination);
  bool readBool();
  int readInt();
  long readJLong();
  double readDouble();

  // The counted bytes in place (not copied, not terminated), the count through length; null when the count is
  // negative or its bytes would reach the buffer's end.
  char const* readString(int* length);
  // A C string for a service: the counted bytes in place, which must end with their terminating zero.
  // Refused (JrtiBadArgument) when missing or unterminated.
  char const* readCString(char const* what);

  RTI::EventRetractionHandle_s readEventRetractionHandle();
  RTI::FederateHandle readFederateHandle() { return static_cast<RTI::FederateHandle>(readInt()); }
  RTI::AttributeHandle readAttributeHandle() { return static_cast<RTI::AttributeHandle>(readInt()); }

  // New objects that belong to the caller. A negative count gives an empty federate handle set or pair set; the
  // attribute handle set factory refuses it, and the arrays are refused (JrtiBadArgument), as are counts whose
  // elements cannot all be in the buffer.
  std::unique_ptr<RTI::FedTime> readFedTime();
  std::unique_ptr<RTI::FedTime> readFedTimeDouble();
  std::unique_ptr<RTI::FederateHandleSet> readFederateHandleSet();
  std::unique_ptr<RTI::AttributeHandleSet> readAttributeHandleSet();
  std::unique_ptr<RTI::AttributeHandle[]> readAttributeHandleArray(int* count);
  std::unique_ptr<RTI::AttributeHandleValuePairSet> readAttributeHandlePairSet();
  std::unique_ptr<RTI::ParameterHandleValuePairSet> readParameterHandlePairSet();
  // The same values refilled into a set this factory keeps, so that a thread's updates and interactions make
  // no set per call. The set is emptied when the holder goes; a read while another holder of this factory
  // lives (a service called again on its thread before the first returned) gets a set of its own.
  template <class Set>
  class Refilled {
   public:
    Refilled(Set* kept, std::unique_ptr<Set> own, bool* busy) : mySet(kept), myOwn(std::move(own)), myBusy(busy) {}
    Refilled(Refilled&& other) noexcept : mySet(other.mySet), myOwn(std::move(other.myOwn)), myBusy(other.myBusy) {
      other.myBusy = nullptr;
    }
    Refilled(Refilled const&) = delete;
    Refilled& operator=(Refilled const&) = delete;
    Refilled& operator=(Refilled&&) = delete;
    ~Refilled() {
      if (myBusy == nullptr) return;
      mySet->empty();
      *myBusy = false;
    }
    Set& operator*() const { return myOwn != nullptr ? *myOwn : *mySet; }

   private:
    Set* mySet;
    std::unique_ptr<Set> myOwn;
    bool* myBusy;
  };
  Refilled<RTI::AttributeHandleValuePairSet> refillAttributeHandlePairSet();
  Refilled<RTI::ParameterHandleValuePairSet> refillParameterHandlePairSet();
  // The address as written; null when it is 0 or not there. Not checked against live regions here.
  RTI::Region* readRegion();
  std::unique_ptr<RTI::Region*[]> readRegions(int* count);

 private:
  bool fits(long long length) const { return length >= 0 && length < static_cast<long long>(myEnd - myCursor); }
  // A count of elements of at least elementBytes each, refused when negative or when they cannot be there.
  int readCount(int elementBytes, char const* what);
  // The count of a federate handle set or a pair set: a negative one asks the set factory for no element; one
  // whose elements cannot be there is refused.
  int readSetCount(int elementBytes, char const* what);
  // A counted set of handles with their values, made by the set factory; a value cut short is refused.
  template <class Set, class SetFactory>
  std::unique_ptr<Set> readPairSet(char const* what, char const* beyond);

  RTI::RTIambassador* myAmbassador;
  char* myStart;
  char* myCursor;
  char* myEnd;
  JniMessageEncoder myEncoder;
  // The kept sets, their capacities and whether a holder has them now.
  std::unique_ptr<RTI::AttributeHandleValuePairSet> myAttributeValues;
  std::unique_ptr<RTI::ParameterHandleValuePairSet> myParameterValues;
  RTI::ULong myAttributeCapacity = 0;
  RTI::ULong myParameterCapacity = 0;
  bool myAttributeValuesBusy = false;
  bool myParameterValuesBusy = false;
};

}  // namespace jbind13
