#pragma once

#include <RTIsets.hh>
#include <memory>

class DtObjectClassInfo;
class DtRegion;

// The HLA 1.3 attribute handle-value pair set: the set a federate fills for updateAttributeValues and reads in
// reflectAttributeValues, and the set the engine groups outgoing updates into. One transport type, order type
// and region stand for all pairs; the channel and the update-rate offset are the engine's. The capacity is
// fixed at construction, so adding never reallocates.
class DtAhvps13 : public RTI::AttributeHandleValuePairSet {
 public:
  DtAhvps13(RTI::ULong capacity, RTI::ULong channel);
  ~DtAhvps13() override;
  DtAhvps13(DtAhvps13 const&) = delete;
  DtAhvps13& operator=(DtAhvps13 const&) = delete;

  RTI::ULong size() const override;
  // ArrayIndexOutOfBounds, empty reason, for an index at or past the size (all six below).
  RTI::Handle getHandle(RTI::ULong i) const override;
  RTI::ULong getValueLength(RTI::ULong i) const override;
  void getValue(RTI::ULong i, char* buffer, RTI::ULong& valueLength) const override;
  char* getValuePointer(RTI::ULong i, RTI::ULong& valueLength) const override;
  RTI::TransportType getTransportType(RTI::ULong i) const override;
  RTI::OrderType getOrderType(RTI::ULong i) const override;
  // The set's region whatever the index, or null.
  RTI::Region* getRegion(RTI::ULong i) const override;
  // A private copy of the bytes; ValueCountExceeded, empty reason, when full.
  void add(RTI::Handle h, char const* buffer, RTI::ULong valueLength) override;
  // The first pair of the handle goes; the last pair takes its index. An absent handle changes nothing.
  void remove(RTI::Handle h) override;
  // Copies pair i of the source here, then removes the source's first pair of that handle; i stays.
  void moveFrom(RTI::AttributeHandleValuePairSet const& ahvps, RTI::ULong& i) override;
  void empty() override;
  RTI::ULong start() const override;
  RTI::ULong valid(RTI::ULong i) const override;
  RTI::ULong next(RTI::ULong i) const override;

  // The trace dumps, at notify level 3 and above (bytes in hex from level 4); the named one takes the
  // attribute names from the class record.
  virtual void print(DtObjectClassInfo* classInfo) const;
  // As add, but the pair refers to the caller's bytes, which must outlive it.
  virtual void addPointer(RTI::Handle h, char const* buffer, RTI::ULong valueLength);
  virtual void print() const;
  virtual void setChannel(RTI::ULong channel) { myChannel = channel; }
  virtual RTI::ULong channel() const { return myChannel; }
  // The set never deletes the engine region; null leaves it without a region.
  virtual void setRegion(DtRegion* region);
  virtual void setTransportType(RTI::ULong type) { myTransportType = type; }
  virtual RTI::ULong transportType() const { return myTransportType; }
  virtual void setOrderType(RTI::ULong type) { myOrderType = type; }
  virtual RTI::ULong orderType() const { return myOrderType; }
  virtual void setOffset(RTI::ULong offset) { myOffset = offset; }
  // Keeps the smaller offset; 0 stands for none.
  virtual void setMinOffset(RTI::ULong offset);
  virtual RTI::ULong offset() const { return myOffset; }

  // What the set needs of the engine, installed by the engine's part of the set (ahvps13Engine.cpp): the
  // region wrapper over an engine region, and the name of an attribute of a class. Without them a set takes no
  // region and the named dump prints empty names, so the set also works where no engine is linked.
  using RegionWrapperMaker = RTI::Region* (*)(DtRegion*);
  using AttributeNamer = char const* (*)(DtObjectClassInfo*, RTI::Handle);
  static void setEngineHooks(RegionWrapperMaker makeWrapper, AttributeNamer nameAttribute);

  static void setDefaultChannel(RTI::ULong channel) { theDefaultChannel = channel; }
  static RTI::ULong defaultChannel() { return theDefaultChannel; }

 private:
  struct Pair {
    RTI::Handle handle = 0;
    RTI::ULong length = 0;
    std::unique_ptr<char[]> owned;
    char const* data = nullptr;
  };
  void append(RTI::Handle h, char const* buffer, RTI::ULong valueLength, bool copy);
  Pair const& at(RTI::ULong i) const;
  // Each pair's entry, named or as "(handle, length) ", then its bytes.
  void printPairs(bool named, DtObjectClassInfo* classInfo) const;

  RTI::ULong myCapacity;
  RTI::ULong myCount = 0;
  RTI::ULong myChannel;
  RTI::ULong myTransportType = 0;
  RTI::ULong myOrderType = 0;
  std::unique_ptr<Pair[]> myPairs;
  // The region wrapper over the engine region, present only while the set has one.
  std::unique_ptr<RTI::Region> myRegion;
  RTI::ULong myOffset = 0;

  static RTI::ULong theDefaultChannel;
  static RegionWrapperMaker theRegionWrapperMaker;
  static AttributeNamer theAttributeNamer;
};
