#pragma once

#include <RTI.hh>
#include <cstdint>
#include <memory>
#include <new>

class DtRegion;
class DtObjectClassInfo;
class DtInteractionClassInfo;

// The sets that an HLA 1.3 federate obtains from the API factories and hands back to the RTI: attribute and
// federate handle sets, parameter and attribute handle-value pair sets, and the region wrapper. They own their
// contents; handles are plain 32-bit numbers and index-based access raises the HLA 1.3 exceptions.

// One handle-value pair: its own copy of the value, or the caller's bytes in place.
class DtAttrVal {
 public:
  // A null value or a size of 0 is the empty pair. With a buffer the value is copied into it (or used in place
  // when value and buffer are the same); without one the pair owns a copy.
  DtAttrVal(unsigned int handle, char const* value, unsigned int size, char* buffer = nullptr);
  virtual ~DtAttrVal();
  DtAttrVal(DtAttrVal const&) = delete;
  DtAttrVal& operator=(DtAttrVal const&) = delete;
  // Takes the other's value over (owned bytes or the pointer), leaving it the empty pair.
  DtAttrVal(DtAttrVal&& other) noexcept;

  virtual void setData(char const* value, unsigned int size);
  virtual void setDataPointer(char const* value, unsigned int size);
  virtual unsigned int handle() const { return myHandle; }
  virtual unsigned int size() const { return mySize; }
  virtual char const* data() const { return myData; }

 private:
  void release();
  unsigned int myHandle;
  unsigned int mySize = 0;
  char* myOwned = nullptr;
  char const* myData = nullptr;
};

// The RTI::Region a federate holds: a handle on an engine region, which it never deletes (the region manager
// owns engine regions).
class DtRegion13 : public RTI::Region {
 public:
  DtRegion13() = default;
  explicit DtRegion13(DtRegion* region) : myRegion(region) {}
  // A region made in a routing space: the engine may hold it in the global space (1.3/1516 interoperation), but
  // the federate still asks for the space it named. Forwarded to the engine region, getSpaceHandle would answer
  // the global space, another result than the standard's getSpaceHandle (the region's routing space).
  DtRegion13(DtRegion* region, RTI::SpaceHandle routingSpace) : myRegion(region), myRoutingSpace(routingSpace) {}
  ~DtRegion13() override;

  // ArrayIndexOutOfBounds for an extent or dimension the region has not.
  RTI::ULong getRangeLowerBound(RTI::ExtentIndex extent, RTI::DimensionHandle dimension) const override;
  RTI::ULong getRangeUpperBound(RTI::ExtentIndex extent, RTI::DimensionHandle dimension) const override;
  void setRangeLowerBound(RTI::ExtentIndex extent, RTI::DimensionHandle dimension, RTI::ULong bound) override;
  void setRangeUpperBound(RTI::ExtentIndex extent, RTI::DimensionHandle dimension, RTI::ULong bound) override;
  RTI::SpaceHandle getSpaceHandle() const override;
  RTI::ULong getNumberOfExtents() const override;
  RTI::ULong getRangeLowerBoundNotificationLimit(RTI::ExtentIndex extent,
                                                 RTI::DimensionHandle dimension) const override;
  RTI::ULong getRangeUpperBoundNotificationLimit(RTI::ExtentIndex extent,
                                                 RTI::DimensionHandle dimension) const override;

  virtual void setRegionImpl(DtRegion* region) { myRegion = region; }
  virtual DtRegion* regionImpl() const { return myRegion; }

  // The wrapper behind a federate's region argument; RTI::RegionNotKnown for a region object the RTI did not make
  // or one that stands for no engine region.
  static DtRegion13& of(RTI::Region& region);
  static DtRegion13 const& of(RTI::Region const& region);

 private:
  DtRegion& checked(RTI::ExtentIndex extent) const;
  DtRegion* myRegion = nullptr;
  RTI::SpaceHandle myRoutingSpace = -1;
};

// Detects a second entry into the HLA 1.3 ambassador while a service call runs: a detector on an unlocked flag,
// not a lock.
class DtConcurrentAccessCheck {
 public:
  // With the check on: ConcurrentAccessAttempted when the flag is already set, else sets it.
  explicit DtConcurrentAccessCheck(bool* inService);
  // Clears the flag, on every way out of the service.
  ~DtConcurrentAccessCheck();
  DtConcurrentAccessCheck(DtConcurrentAccessCheck const&) = delete;
  DtConcurrentAccessCheck& operator=(DtConcurrentAccessCheck const&) = delete;

  static void checkForConcurrentAccess(bool required) { theAccessCheckRequired = required; }
  static bool theAccessCheckRequired;

 private:
  bool* myInService;
};

// The attribute handle set: a 320-bit membership mask, members enumerated in ascending handle order.
class DtAttributeHandleSet13 : public RTI::AttributeHandleSet {
 public:
  static constexpr unsigned int theCapacity = 320;
  static constexpr unsigned int theNumWords = 10;
  static constexpr unsigned int theEncodedLength = 44;

  explicit DtAttributeHandleSet13(unsigned int size = 0);
  DtAttributeHandleSet13(DtAttributeHandleSet13 const& other) = default;
  DtAttributeHandleSet13& operator=(DtAttributeHandleSet13 const& other) = default;
  ~DtAttributeHandleSet13() override;

  RTI::ULong size() const override { return myCount; }
  // ArrayIndexOutOfBounds when the index is not below the size.
  RTI::AttributeHandle getHandle(RTI::ULong index) const override;
  // Handles beyond the mask are never members: adding one changes nothing.
  void add(RTI::AttributeHandle handle) override;
  void remove(RTI::AttributeHandle handle) override;
  void empty() override;
  RTI::Boolean isEmpty() const override { return myCount == 0 ? RTI::RTI_TRUE : RTI::RTI_FALSE; }
  RTI::Boolean isMember(RTI::AttributeHandle handle) const override;

  virtual bool isEmptySet() const { return myCount == 0; }
  virtual DtAttributeHandleSet13 setUnion(DtAttributeHandleSet13 const& other) const;
  virtual DtAttributeHandleSet13 setIntersection(DtAttributeHandleSet13 const& other) const;
  // This set less the other.
  virtual DtAttributeHandleSet13 removeSetIntersection(DtAttributeHandleSet13 const& other) const;
  virtual unsigned int encodedLength() const { return theEncodedLength; }
  // The member count and the ten mask words, each 4 bytes in network byte order.
  virtual void encode(char* buffer) const;
  // A new set from the 44-byte form; RTI::RTIinternalError when fewer bytes are given or the count does not match
  // the mask.
  static std::unique_ptr<DtAttributeHandleSet13> decode(char const* buffer, unsigned int size);
  virtual unsigned int classHandle() const { return myClass; }
  virtual void setClassHandle(unsigned int handle) { myClass = handle; }
  virtual bool active() const { return myActive; }
  virtual void setActive(bool value) { myActive = value; }

  // The attribute handle set of a federate's argument: RTI::RTIinternalError for a set the RTI did not make.
  static DtAttributeHandleSet13 const& of(RTI::AttributeHandleSet const& set);

 private:
  void recount();
  std::uint16_t myCount = 0;
  unsigned int myClass = 0;
  bool myActive = false;
  std::uint32_t myWords[theNumWords] = {};
};

// The federate handle set: distinct handles in the order added, up to its capacity; a growable set raises its
// capacity when full. Named with the generation's suffix: liblrc13 is built from the one engine tree (issue 38),
// whose own DtFederateHandleSet lives in the same library.
class DtFederateHandleSet13 : public RTI::FederateHandleSet {
 public:
  DtFederateHandleSet13(unsigned int count, bool growable);
  ~DtFederateHandleSet13() override;

  RTI::ULong size() const override;
  // ArrayIndexOutOfBounds when the index is not below the size.
  RTI::FederateHandle getHandle(RTI::ULong index) const override;
  // A present handle changes nothing; a full set that may not grow: ValueCountExceeded.
  void add(RTI::FederateHandle handle) override;
  void remove(RTI::FederateHandle handle) override;
  void empty() override;
  RTI::Boolean isMember(RTI::FederateHandle handle) const override;

 private:
  struct Members;
  std::unique_ptr<Members> myMembers;
  unsigned int myCapacity;
  bool myGrowable;
};

// The storage the two handle-value pair sets share: a fixed number of pairs, a transport and order type,
// a channel, a region and an update-rate offset. The pairs live in slots made with the set (inside it for a few
// pairs), so a set of the callback path costs at most one allocation whatever the number of values.
class DtPairStore13 {
 public:
  DtPairStore13(unsigned int capacity, unsigned int channel);
  virtual ~DtPairStore13();
  DtPairStore13(DtPairStore13 const&) = delete;
  DtPairStore13& operator=(DtPairStore13 const&) = delete;

  unsigned int count() const { return myCount; }
  unsigned int capacity() const { return myCapacity; }
  // ArrayIndexOutOfBounds when the index is not below the count.
  DtAttrVal const& pair(unsigned int index) const;
  // ValueCountExceeded when full; a copy, or the caller's bytes in place.
  void append(unsigned int handle, char const* value, unsigned int size, bool inPlace);
  // Removes the first pair of the handle and moves the last pair into its slot; an absent handle: nothing.
  void removeFirst(unsigned int handle);
  void clear();
  // Moves pair index of the source here (as a copy); ArrayIndexOutOfBounds, ValueCountExceeded with neither
  // set changed.
  void moveFrom(DtPairStore13& source, unsigned int index);
  void getValue(unsigned int index, char* buffer, RTI::ULong& length) const;
  char* getValuePointer(unsigned int index, RTI::ULong& length) const;
  RTI::Region* region() const;
  // The verbose-stream dump; names come from the given function when it is set.
  void dump(char const* (*nameOf)(void const* record, unsigned int handle), void const* record) const;

  unsigned int myChannel;
  unsigned int myTransport = 0;
  unsigned int myOrder = 0;
  unsigned int myOffset = 0;
  DtRegion13 myRegion;

 private:
  struct Slot {
    alignas(DtAttrVal) unsigned char bytes[sizeof(DtAttrVal)];
  };
  // Sets of a few values, the common update, keep their slots inside the set and allocate nothing.
  static constexpr unsigned int theInlineSlots = 4;
  DtAttrVal& at(unsigned int index) const {
    return *std::launder(reinterpret_cast<DtAttrVal*>(const_cast<unsigned char*>(mySlots[index].bytes)));
  }
  unsigned int myCapacity;
  unsigned int myCount = 0;
  Slot myInline[theInlineSlots];
  std::unique_ptr<Slot[]> myHeap;
  Slot* mySlots;
};

// The parameter handle-value pair set of an interaction.
class DtPhvps13 : public RTI::ParameterHandleValuePairSet {
 public:
  DtPhvps13(unsigned int capacity, unsigned int channel);
  ~DtPhvps13() override;

  RTI::ULong size() const override { return myStore.count(); }
  RTI::Handle getHandle(RTI::ULong index) const override { return myStore.pair(index).handle(); }
  RTI::ULong getValueLength(RTI::ULong index) const override { return myStore.pair(index).size(); }
  void getValue(RTI::ULong index, char* buffer, RTI::ULong& length) const override {
    myStore.getValue(index, buffer, length);
  }
  char* getValuePointer(RTI::ULong index, RTI::ULong& length) const override {
    return myStore.getValuePointer(index, length);
  }
  RTI::TransportType getTransportType() const override { return transportType(); }
  RTI::OrderType getOrderType() const override { return orderType(); }
  RTI::Region* getRegion() const override { return myStore.region(); }
  void add(RTI::Handle handle, char const* value, RTI::ULong length) override {
    myStore.append(handle, value, length, false);
  }
  void remove(RTI::Handle handle) override { myStore.removeFirst(handle); }
  // The source must be a set the RTI made: RTI::RTIinternalError otherwise.
  void moveFrom(RTI::ParameterHandleValuePairSet const& source, RTI::ULong& index) override;
  void empty() override { myStore.clear(); }
  RTI::ULong start() const override { return 0; }
  RTI::ULong valid(RTI::ULong index) const override { return index < size() ? 1 : 0; }
  RTI::ULong next(RTI::ULong index) const override { return index + 1; }

  virtual void print(DtInteractionClassInfo const* interactionClass) const;
  virtual void addPointer(RTI::Handle handle, char const* value, RTI::ULong length) {
    myStore.append(handle, value, length, true);
  }
  virtual void print() const { print(nullptr); }
  virtual void setChannel(unsigned int channel) { myStore.myChannel = channel; }
  virtual unsigned int channel() const { return myStore.myChannel; }
  virtual void setRegion(DtRegion* region) { myStore.myRegion.setRegionImpl(region); }
  virtual void setTransportType(unsigned int type) { myStore.myTransport = type; }
  virtual unsigned int transportType() const { return myStore.myTransport; }
  virtual void setOrderType(unsigned int type) { myStore.myOrder = type; }
  virtual unsigned int orderType() const { return myStore.myOrder; }
  virtual void setOffset(unsigned int offset) { myStore.myOffset = offset; }
  virtual void setMinOffset(unsigned int offset);
  virtual unsigned int offset() const { return myStore.myOffset; }

  static void setDefaultChannel(unsigned int channel) { theDefaultChannel = channel; }
  static unsigned int defaultChannel() { return theDefaultChannel; }
  static unsigned int theDefaultChannel;

 private:
  DtPairStore13 myStore;
};

// The attribute handle-value pair set of an update or a reflection: one transport, order type and region for
// the whole set. Named with the suffix, as the sets of this file are, because liblrc13 also holds the engine's
// DtAhvps (ahvps.h) over the engine's values: two classes of one name in one library would break the
// one-definition rule.
class DtAhvps13 : public RTI::AttributeHandleValuePairSet {
 public:
  DtAhvps13(unsigned int capacity, unsigned int channel);
  ~DtAhvps13() override;

  RTI::ULong size() const override { return myStore.count(); }
  RTI::Handle getHandle(RTI::ULong index) const override { return myStore.pair(index).handle(); }
  RTI::ULong getValueLength(RTI::ULong index) const override { return myStore.pair(index).size(); }
  void getValue(RTI::ULong index, char* buffer, RTI::ULong& length) const override {
    myStore.getValue(index, buffer, length);
  }
  char* getValuePointer(RTI::ULong index, RTI::ULong& length) const override {
    return myStore.getValuePointer(index, length);
  }
  // The set's types; ArrayIndexOutOfBounds when the index is not below the size.
  RTI::TransportType getTransportType(RTI::ULong index) const override;
  RTI::OrderType getOrderType(RTI::ULong index) const override;
  RTI::Region* getRegion(RTI::ULong) const override { return myStore.region(); }
  void add(RTI::Handle handle, char const* value, RTI::ULong length) override {
    myStore.append(handle, value, length, false);
  }
  void remove(RTI::Handle handle) override { myStore.removeFirst(handle); }
  void moveFrom(RTI::AttributeHandleValuePairSet const& source, RTI::ULong& index) override;
  void empty() override { myStore.clear(); }
  RTI::ULong start() const override { return 0; }
  RTI::ULong valid(RTI::ULong index) const override { return index < size() ? 1 : 0; }
  RTI::ULong next(RTI::ULong index) const override { return index + 1; }

  virtual void print(DtObjectClassInfo const* objectClass) const;
  virtual void addPointer(RTI::Handle handle, char const* value, RTI::ULong length) {
    myStore.append(handle, value, length, true);
  }
  virtual void print() const { print(nullptr); }
  virtual void setChannel(unsigned int channel) { myStore.myChannel = channel; }
  virtual unsigned int channel() const { return myStore.myChannel; }
  virtual void setRegion(DtRegion* region) { myStore.myRegion.setRegionImpl(region); }
  virtual void setTransportType(unsigned int type) { myStore.myTransport = type; }
  virtual unsigned int transportType() const { return myStore.myTransport; }
  virtual void setOrderType(unsigned int type) { myStore.myOrder = type; }
  virtual unsigned int orderType() const { return myStore.myOrder; }
  virtual void setOffset(unsigned int offset) { myStore.myOffset = offset; }
  virtual void setMinOffset(unsigned int offset);
  virtual unsigned int offset() const { return myStore.myOffset; }

  static void setDefaultChannel(unsigned int channel) { theDefaultChannel = channel; }
  static unsigned int defaultChannel() { return theDefaultChannel; }
  static unsigned int theDefaultChannel;

 private:
  DtPairStore13 myStore;
};
