#pragma once

#include "RTIexcept.hh"
#include "RTItypes.hh"

// The sets and the region that cross the HLA 1.3 API. The federate obtains them from the factories below and
// hands them back to the RTI; the RTI's own classes implement them. The comment above an operation names the
// exceptions it may throw.
namespace RTI {

class RTI_EXPORT AttributeHandleSet {
 public:
  virtual ~AttributeHandleSet() {}
  virtual ULong size() const = 0;
  // ArrayIndexOutOfBounds
  virtual AttributeHandle getHandle(ULong i) const = 0;
  // ArrayIndexOutOfBounds, AttributeNotDefined
  virtual void add(AttributeHandle h) = 0;
  // AttributeNotDefined
  virtual void remove(AttributeHandle h) = 0;
  virtual void empty() = 0;
  virtual Boolean isEmpty() const = 0;
  virtual Boolean isMember(AttributeHandle h) const = 0;
};

// The destructor stands last, behind the six set operations, so that a set from the factory can be deleted
// through this class.
class RTI_EXPORT FederateHandleSet {
 public:
  virtual ULong size() const = 0;
  // ArrayIndexOutOfBounds
  virtual FederateHandle getHandle(ULong i) const = 0;
  // ValueCountExceeded
  virtual void add(FederateHandle h) = 0;
  // ArrayIndexOutOfBounds
  virtual void remove(FederateHandle h) = 0;
  virtual void empty() = 0;
  virtual Boolean isMember(FederateHandle h) const = 0;
  virtual ~FederateHandleSet() {}
};

class RTI_EXPORT AttributeHandleValuePairSet {
 public:
  virtual ~AttributeHandleValuePairSet() {}
  virtual ULong size() const = 0;
  // ArrayIndexOutOfBounds
  virtual Handle getHandle(ULong i) const = 0;
  // ArrayIndexOutOfBounds
  virtual ULong getValueLength(ULong i) const = 0;
  // ArrayIndexOutOfBounds; the buffer holds at least getValueLength(i) bytes
  virtual void getValue(ULong i, char* buffer, ULong& valueLength) const = 0;
  // ArrayIndexOutOfBounds
  virtual char* getValuePointer(ULong i, ULong& valueLength) const = 0;
  // ArrayIndexOutOfBounds, InvalidHandleValuePairSetContext
  virtual TransportType getTransportType(ULong i) const = 0;
  // ArrayIndexOutOfBounds, InvalidHandleValuePairSetContext
  virtual OrderType getOrderType(ULong i) const = 0;
  // ArrayIndexOutOfBounds, InvalidHandleValuePairSetContext
  virtual Region* getRegion(ULong i) const = 0;
  // ValueLengthExceeded, ValueCountExceeded
  virtual void add(Handle h, char const* buffer, ULong valueLength) = 0;
  // ArrayIndexOutOfBounds
  virtual void remove(Handle h) = 0;
  // ValueCountExceeded, ArrayIndexOutOfBounds
  virtual void moveFrom(AttributeHandleValuePairSet const& ahvps, ULong& i) = 0;
  virtual void empty() = 0;
  virtual ULong start() const = 0;
  virtual ULong valid(ULong i) const = 0;
  virtual ULong next(ULong i) const = 0;
};

class RTI_EXPORT ParameterHandleValuePairSet {
 public:
  virtual ~ParameterHandleValuePairSet() {}
  virtual ULong size() const = 0;
  // ArrayIndexOutOfBounds
  virtual Handle getHandle(ULong i) const = 0;
  // ArrayIndexOutOfBounds
  virtual ULong getValueLength(ULong i) const = 0;
  // ArrayIndexOutOfBounds; the buffer holds at least getValueLength(i) bytes
  virtual void getValue(ULong i, char* buffer, ULong& valueLength) const = 0;
  // ArrayIndexOutOfBounds
  virtual char* getValuePointer(ULong i, ULong& valueLength) const = 0;
  // InvalidHandleValuePairSetContext
  virtual TransportType getTransportType() const = 0;
  // InvalidHandleValuePairSetContext
  virtual OrderType getOrderType() const = 0;
  // InvalidHandleValuePairSetContext
  virtual Region* getRegion() const = 0;
  // ValueLengthExceeded, ValueCountExceeded
  virtual void add(Handle h, char const* buffer, ULong valueLength) = 0;
  // ArrayIndexOutOfBounds
  virtual void remove(Handle h) = 0;
  // ValueCountExceeded, ArrayIndexOutOfBounds
  virtual void moveFrom(ParameterHandleValuePairSet const& phvps, ULong& i) = 0;
  virtual void empty() = 0;
  virtual ULong start() const = 0;
  virtual ULong valid(ULong i) const = 0;
  virtual ULong next(ULong i) const = 0;
};

// A region of a routing space: extents of lower and upper bounds per dimension.
class RTI_EXPORT Region {
 public:
  virtual ~Region() {}
  // ArrayIndexOutOfBounds
  virtual ULong getRangeLowerBound(ExtentIndex theExtent, DimensionHandle theDimension) const = 0;
  // ArrayIndexOutOfBounds
  virtual ULong getRangeUpperBound(ExtentIndex theExtent, DimensionHandle theDimension) const = 0;
  // ArrayIndexOutOfBounds
  virtual void setRangeLowerBound(ExtentIndex theExtent, DimensionHandle theDimension, ULong theLowerBound) = 0;
  // ArrayIndexOutOfBounds
  virtual void setRangeUpperBound(ExtentIndex theExtent, DimensionHandle theDimension, ULong theUpperBound) = 0;
  virtual SpaceHandle getSpaceHandle() const = 0;
  virtual ULong getNumberOfExtents() const = 0;
  // ArrayIndexOutOfBounds
  virtual ULong getRangeLowerBoundNotificationLimit(ExtentIndex theExtent, DimensionHandle theDimension) const = 0;
  // ArrayIndexOutOfBounds
  virtual ULong getRangeUpperBoundNotificationLimit(ExtentIndex theExtent, DimensionHandle theDimension) const = 0;
};

// The factories; the caller owns and deletes what they return.
class RTI_EXPORT AttributeHandleSetFactory {
 public:
  // MemoryExhausted, ValueCountExceeded
  static AttributeHandleSet* create(ULong count);
};

class RTI_EXPORT AttributeSetFactory {
 public:
  // MemoryExhausted, ValueCountExceeded, HandleValuePairMaximumExceeded
  static AttributeHandleValuePairSet* create(ULong count);
};

class RTI_EXPORT ParameterSetFactory {
 public:
  // MemoryExhausted, ValueCountExceeded, HandleValuePairMaximumExceeded
  static ParameterHandleValuePairSet* create(ULong count);
};

class RTI_EXPORT FederateHandleSetFactory {
 public:
  // MemoryExhausted, ValueCountExceeded
  static FederateHandleSet* create(ULong count);
};

}  // namespace RTI
