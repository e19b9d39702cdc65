#pragma once

// Lists of region sets by region-set handle, and the same grouped by class. Besides storage, a region-set
// list answers whether a set already exists whose regions are exactly those of a set plus or minus some
// realizations, so that all uses of one region combination share one set.

#include <cstdint>

#include "handleList.h"

class DtRegionSet;
class DtRegionEntryList;

class DtRegionSetList : public DtHandleList<DtRegionSet> {
 public:
  // An owning list deletes what it destroys and, at its end, what it still holds.
  explicit DtRegionSetList(bool owning = false) : myOwnsSets(owning) {}
  // A copy holds the same sets and owns none.
  DtRegionSetList(DtRegionSetList const& other) : DtHandleList<DtRegionSet>(other), myOwnsSets(false) {}
  DtRegionSetList& operator=(DtRegionSetList const& other) = delete;
  ~DtRegionSetList() override { destroyAll(); }

  // Stores the set, replacing (not deleting) an entry of the same handle, returned through previous.
  virtual void add(std::uint64_t handle, DtRegionSet* set, DtRegionSet** previous = nullptr);
  virtual DtRegionSet* operator[](std::uint64_t handle) const { return lookup(handle); }
  // The set whose regions are set's regions plus realization h (set itself when it holds h), or null.
  virtual DtRegionSet* getRegionSetAddHandle(std::uint64_t h, DtRegionSet const* set) const;
  virtual DtRegionSet* getRegionSetAddHandleList(DtRegionEntryList const& list, DtRegionSet const* set) const;
  // The set whose regions are set's regions without realization h; null when that would be empty.
  virtual DtRegionSet* getRegionSetSubHandle(std::uint64_t h, DtRegionSet const* set) const;
  virtual DtRegionSet* getRegionSetSubHandleList(DtRegionEntryList const& list, DtRegionSet const* set) const;
  // The first set whose regions are exactly the list's.
  virtual DtRegionSet* getRegionSet(DtRegionEntryList const& list) const;
  virtual void destroy(std::uint64_t handle);
  virtual void destroyAll();
  // Moves every candidate this list holds into `moved`, under the same handle.
  void removeRegionSets(DtHandleList<DtRegionSet> const& candidates, DtHandleList<DtRegionSet>& moved);

  bool ownsSets() const { return myOwnsSets; }

 private:
  bool myOwnsSets;
};

// Class handle to that class's region-set list; the class lists are always this list's own.
class DtRegionSetListByClass : public DtHandleList<DtRegionSetList> {
 public:
  explicit DtRegionSetListByClass(bool owning = false) : myOwnsSets(owning) {}
  DtRegionSetListByClass(DtRegionSetListByClass const&) = delete;
  DtRegionSetListByClass& operator=(DtRegionSetListByClass const&) = delete;
  ~DtRegionSetListByClass() override { destroyAll(); }

  // Stores a class list, deleting one it replaces unless the caller takes it through previous.
  virtual void add(std::uint64_t classHandle, DtRegionSetList* list, DtRegionSetList** previous = nullptr);
  // Files a non-null set under its own handle in the class's list, made when absent.
  virtual void add(std::uint64_t classHandle, DtRegionSet* set);
  // The class's list, no longer held here.
  virtual DtRegionSetList* remove(std::uint64_t classHandle) {
    return DtHandleList<DtRegionSetList>::remove(classHandle);
  }
  // The set taken out of the class's list; with deleteEmpty an emptied class list goes too.
  virtual DtRegionSet* remove(std::uint64_t classHandle, std::uint64_t setHandle, bool deleteEmpty);
  virtual DtRegionSetList* operator[](std::uint64_t classHandle);
  virtual void destroy(std::uint64_t classHandle);
  virtual void destroyAll();

 private:
  bool myOwnsSets;
};
