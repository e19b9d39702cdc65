#pragma once

// Match records: for one region set, the region sets matched with it, and lists of such records by the
// matched set's handle and by class.

#include <cstdint>

#include "handleList.h"

class DtRegionSet;

class DtRegionMatches {
 public:
  explicit DtRegionMatches(DtRegionSet* regionSet = nullptr) : myRegionSet(regionSet) {}
  DtRegionMatches(DtRegionMatches const&) = default;
  DtRegionMatches& operator=(DtRegionMatches const&) = default;
  virtual ~DtRegionMatches() = default;

  virtual DtRegionSet* regionSet() { return myRegionSet; }
  virtual void setRegionSet(DtRegionSet* set) { myRegionSet = set; }
  virtual DtRegionSet const* regionSet() const { return myRegionSet; }
  // By the set's handle; null is ignored.
  virtual void addMatch(DtRegionSet* set);
  virtual void removeMatch(DtRegionSet* set);
  virtual bool isMember(std::uint64_t handle) const { return myMatches.contains(handle); }
  virtual unsigned long count() const { return myMatches.count(); }
  virtual bool empty() const { return myMatches.empty(); }
  DtHandleList<DtRegionSet> const& matches() const { return myMatches; }

 private:
  DtRegionSet* myRegionSet;
  DtHandleList<DtRegionSet> myMatches;
};

class DtRegionMatchList : public DtHandleList<DtRegionMatches> {
 public:
  // An owning list deletes the records it drops.
  explicit DtRegionMatchList(bool owning = false) : ownsMatches(owning) {}
  DtRegionMatchList(DtRegionMatchList const& other) : DtHandleList<DtRegionMatches>(other), ownsMatches(false) {}
  DtRegionMatchList& operator=(DtRegionMatchList const&) = delete;
  ~DtRegionMatchList() override { destroyAll(); }

  virtual void add(std::uint64_t handle, DtRegionMatches* matches, DtRegionMatches** previous = nullptr);
  virtual DtRegionMatches* operator[](std::uint64_t handle) const { return lookup(handle); }
  // The record of `matched` (made when absent) gains `matching`.
  virtual void addMatch(DtRegionSet& matching, DtRegionSet& matched);
  // A record left without matches is dropped.
  virtual void removeMatch(DtRegionSet& matching, DtRegionSet& matched);
  virtual void destroy(std::uint64_t handle);
  virtual void destroyAll();

 private:
  bool ownsMatches;
};

class DtRegionMatchListByClass : public DtHandleList<DtRegionMatchList> {
 public:
  explicit DtRegionMatchListByClass(bool owning = false) : ownsMatches(owning) {}
  DtRegionMatchListByClass(DtRegionMatchListByClass const&) = delete;
  DtRegionMatchListByClass& operator=(DtRegionMatchListByClass const&) = delete;
  ~DtRegionMatchListByClass() override { destroyAll(); }

  virtual void add(std::uint64_t classHandle, DtRegionMatchList* list, DtRegionMatchList** previous = nullptr);
  // Files a record with a region set under that set's handle.
  virtual void add(std::uint64_t classHandle, DtRegionMatches* matches);
  virtual void addMatch(std::uint64_t classHandle, DtRegionSet& matching, DtRegionSet& matched);
  virtual DtRegionMatchList* remove(std::uint64_t classHandle) {
    return DtHandleList<DtRegionMatchList>::remove(classHandle);
  }
  virtual void remove(std::uint64_t classHandle, std::uint64_t handle);
  virtual void removeMatch(std::uint64_t classHandle, DtRegionSet& matching, DtRegionSet& matched);
  virtual DtRegionMatchList* operator[](std::uint64_t classHandle);
  virtual void destroy(std::uint64_t classHandle) { delete remove(classHandle); }
  virtual void destroyAll();

 private:
  bool ownsMatches;
};
