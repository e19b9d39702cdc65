#pragma once

// A region realization is one region as it applies in one class context: the region plus the default
// dimensions the context uses and the region does not specify, each at its default range. Region sets and
// region-set messages name realizations, not regions. A region entry list is the ordered collection of
// realizations every "set of regions" is made of.

#include <cstdint>
#include <map>
#include <memory>
#include <set>

#include "attributeHandleSet.h"
#include "dimRangeBounds.h"
#include "handleList.h"
#include "regionSetList.h"

class DtDistributedRegion;
class DtSpaceInfo;
class DtRegionSet;
class DtInteractionRegionSet;
class DtRtiSaveFile;

class DtRegionRealization {
 public:
  // Empty, for restore.
  DtRegionRealization();
  // Registers with the region; RTIinternalError "Error constructing region realization" for a null region or
  // one without space. A given default-dimension set (even empty) makes a default extent.
  DtRegionRealization(std::uint64_t handle, DtDistributedRegion* region,
                      std::set<unsigned long> const* defaultDimensions);
  DtRegionRealization(DtRegionRealization const&) = delete;
  DtRegionRealization& operator=(DtRegionRealization const&) = delete;
  // Leaves its region; the region sets it lists are not touched.
  virtual ~DtRegionRealization();

  virtual std::uint64_t handle() const { return myHandle; }
  virtual void setHandle(std::uint64_t handle) { myHandle = handle; }
  virtual DtDistributedRegion* region() const { return myRegion; }
  // Attaches a region and recomputes the dimensions; the same error as the constructor, leaving this unchanged.
  virtual void setRegion(DtDistributedRegion* region);
  virtual std::uint64_t regionHandle() const;
  virtual DtSpaceInfo const* space() const;
  virtual std::uint64_t getSpaceHandle() const;
  // With true (or no region): the region's dimensions with the default ones; with false: the region's.
  virtual std::set<unsigned long> dimensionHandles(bool withDefaults) const;
  virtual std::set<unsigned long> const& defaultDimensionHandles() const { return myDefaultDimensions; }
  virtual bool hasDimension(unsigned long dimension, bool withDefaults) const;
  // In use while an object publication, object active subscription or interaction active subscription set
  // uses it.
  virtual bool inUse() const;
  // The region's committed range where the region holds the dimension, else the default range. A dimension
  // neither holds is refused: RegionDoesNotContainSpecifiedDimension "Error accessing region" in the 1516-2000
  // build, ArrayIndexOutOfBounds in the HLA 1.3 build.
  virtual DtDimBounds getDimensionExtent(unsigned long extent, unsigned long dimension) const;
  virtual bool intersect(DtRegionRealization const& other) const;

  virtual void addObjPubRegSet(DtRegionSet* set);
  virtual void removeObjPubRegSet(DtRegionSet* set);
  virtual void addObjSubRegSet(DtRegionSet* set);
  virtual void removeObjSubRegSet(DtRegionSet* set);
  virtual void addObjPasRegSet(DtRegionSet* set);
  virtual void removeObjPasRegSet(DtRegionSet* set);
  virtual DtRegionSetList& objPubRegSetList() { return myObjPub; }
  virtual DtRegionSetList& objSubRegSetList() { return myObjSub; }
  virtual DtRegionSetList& objPasRegSetList() { return myObjPas; }
  // Whether an object publication set using this realization holds the object.
  virtual bool isMemberObjPub(std::uint64_t object) const;
  virtual void addInterPubRegSet(DtInteractionRegionSet* set);
  // An emptied class list stays.
  virtual void removeInterPubRegSet(DtInteractionRegionSet* set);
  // One set per class: adding replaces.
  virtual void addInterSubRegSet(DtInteractionRegionSet* set);
  virtual void removeInterSubRegSet(DtInteractionRegionSet* set);
  virtual void addInterPasRegSet(DtInteractionRegionSet* set);
  virtual void removeInterPasRegSet(DtInteractionRegionSet* set);
  virtual DtRegionSetList* interPubRegSetList(std::uint64_t classHandle) const;
  virtual DtInteractionRegionSet* interSubRegSet(std::uint64_t classHandle) const;
  virtual DtInteractionRegionSet* interPasRegSet(std::uint64_t classHandle) const;
  // Forgets every region set that uses it.
  virtual void removeAllRegSets();

  DtRegionExtent const* defaultExtent() const { return myDefaultExtent.get(); }

  // The save packet (kind 17); owner: the announcing federate, 0 for this federate's realizations.
  virtual bool save(DtRtiSaveFile& file, unsigned long owner) const;
  virtual bool restore(DtRtiSaveFile& file, unsigned long& owner);
  // From a packet already read; false, the realization unchanged, for a damaged one. The region is attached
  // afterwards with setRegion, which rebuilds the default extent from the saved default dimensions.
  bool restoreFrom(unsigned char const* packet, unsigned long& owner);

 private:
  void attach(DtDistributedRegion* region);
  void buildDefaultExtent();

  std::uint64_t myHandle = 0;
  std::uint64_t myRegionHandle = 0;
  DtDistributedRegion* myRegion = nullptr;
  std::set<unsigned long> myDimensions;
  std::set<unsigned long> myDefaultDimensions;
  std::unique_ptr<DtRegionExtent> myDefaultExtent;
  DtRegionSetList myObjPub, myObjSub, myObjPas;
  DtRegionSetListByClass myInterPub;
  DtHandleList<DtInteractionRegionSet> interSubRegSetsByClass, interPasRegSetsByClass;
};

// Realizations by realization handle, ascending. It does not own them; an entry made from a bare handle has
// no realization.
class DtRegionEntryList {
 public:
  using Map = std::map<std::uint64_t, DtRegionRealization*>;

  DtRegionEntryList() = default;
  DtRegionEntryList(DtRegionEntryList const&) = default;
  DtRegionEntryList& operator=(DtRegionEntryList const&) = default;
  virtual ~DtRegionEntryList() = default;

  // The same keys in the same order.
  virtual bool operator==(DtRegionEntryList const& other) const;
  virtual bool contains(DtRegionEntryList const& other) const;
  virtual bool contains(DtRegionEntryList const* other, std::uint64_t handle) const;
  virtual bool contains(DtRegionEntryList const* other, DtRegionRealization const* realization) const;
  virtual unsigned long commonRegions(DtRegionEntryList const& other) const;
  // This list equals `base` (none when null) plus handle h.
  virtual bool equal(DtRegionEntryList const* base, std::uint64_t h) const;
  virtual bool equal(DtRegionEntryList const* base, DtRegionRealization const* realization) const;
  // This list equals `base` (none when null) plus every key of `other`.
  virtual bool equal(DtRegionEntryList const* base, DtRegionEntryList const& other) const;
  virtual void addRegionHdl(std::uint64_t handle);
  // Ignores null; replaces the stored realization of an existing key.
  virtual void addRegion(DtRegionRealization* realization);
  virtual void addRegions(DtRegionEntryList const& other);
  // Null when absent or when the entry has no realization.
  virtual DtRegionRealization* lookup(std::uint64_t handle) const;
  virtual DtRegionRealization* operator[](std::uint64_t handle) const { return lookup(handle); }
  virtual void remove(std::uint64_t handle) { myMap.erase(handle); }
  virtual void remove(DtRegionEntryList const& other);
  virtual void removeAll() { myMap.clear(); }
  virtual unsigned long size() const { return myMap.size(); }
  virtual Map const& map() const { return myMap; }

  bool hasKey(std::uint64_t handle) const { return myMap.count(handle) != 0; }

 private:
  Map myMap;
};

// One pair of attributes and regions of the region services.
class DtRegionEntryListWithAttributes : public DtRegionEntryList {
 public:
  virtual void addAttribute(unsigned long attribute) { myAttributes.add(attribute); }
  virtual void removeAttribute(unsigned long attribute) { myAttributes.remove(attribute); }
  virtual void addAttributeSet(DtAttributeHandleSet const& set);
  virtual void removeAttributeSet(DtAttributeHandleSet const& set);
  virtual DtAttributeHandleSet const& attributes() const { return myAttributes; }

 private:
  DtAttributeHandleSet myAttributes;
};
