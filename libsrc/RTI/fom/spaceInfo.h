/*
 * Describes routing spaces and the dimensions they hold. A space owns its dimensions by value in a
 * vector and keeps a separate set of 64-bit handles, which it returns by reference as its
 * dimensions. Lookups go by name or handle, with const and non-const forms. Each dimension carries
 * a name, a handle, three bounds, an exclusion flag and a normalization text.
 */
#pragma once

#include "lrcGeneration.h"

// Routing spaces and their dimensions. IEEE 1516 dimensions live in the global space; HLA 1.3 FED files
// name spaces of their own.

#include <QOR/qzutil/qzString.h>

#include <cstdint>
#include <set>
#include <vector>

class DtDimInfo {
 public:
  DtDimInfo();
  // The bounds come as lower, upper, max here, but as max, lower, upper in DtSpaceInfo::addDim.
  // All three have the same type, so the compiler accepts a swapped call.
  DtDimInfo(char const* name, std::uint64_t handle, bool excluded, QORRti::DtString const& normalization,
            std::uint64_t lower, std::uint64_t upper, std::uint64_t max);
  DtDimInfo(DtDimInfo const& other) = default;
  DtDimInfo& operator=(DtDimInfo const& other) = default;
  virtual ~DtDimInfo() {}

  // A null name is ignored.
  virtual void setName(char const* name);
  virtual QORRti::DtString const& name() const { return myName; }
  // A null name matches nothing; the test stands first so that the string is never compared with a
  // null pointer.
  virtual bool isName(char const* name) const { return name != nullptr && myName == name; }
  virtual void setHandle(std::uint64_t handle) { myHandle = handle; }
  virtual std::uint64_t handle() const { return myHandle; }
  virtual void setLowerBound(std::uint64_t value) { myLowerBound = value; }
  virtual std::uint64_t lowerBound() const { return myLowerBound; }
  virtual void setUpperBound(std::uint64_t value) { myUpperBound = value; }
  virtual std::uint64_t upperBound() const { return myUpperBound; }
  virtual void setMaxBound(std::uint64_t value) { myMaxBound = value; }
  virtual std::uint64_t maxBound() const { return myMaxBound; }
  virtual void setExcluded(bool value) { myExcluded = value; }
  virtual bool excluded() const { return myExcluded; }
  virtual void print() const;

  void setNormalization(QORRti::DtString const& text) { myNormalization = text; }
  QORRti::DtString const& normalization() const { return myNormalization; }
  // Only name and handle count: two dimensions with the same name and handle 3 are equal even if
  // their upper bounds are 10 and 20.
  bool operator==(DtDimInfo const& o) const { return myName == o.myName && myHandle == o.myHandle; }
  bool operator!=(DtDimInfo const& o) const { return !(*this == o); }

 private:
  QORRti::DtString myName;
  std::uint64_t myHandle;
  std::uint64_t myMaxBound;
  std::uint64_t myLowerBound;
  std::uint64_t myUpperBound;
  bool myExcluded;
  QORRti::DtString myNormalization;
};

class DtSpaceInfo {
 public:
  static char const* const theServiceGroupName;
  static char const* const theFederateName;
  static char const* const theDefaultDimName;

  DtSpaceInfo();
  DtSpaceInfo(char const* name, std::int64_t handle);
  // Unlike those of DtDimInfo, these copies are not defaulted here, so a field added to the class
  // must also be checked against their definitions.
  DtSpaceInfo(DtSpaceInfo const& other);
  DtSpaceInfo& operator=(DtSpaceInfo const& other);
  virtual ~DtSpaceInfo() {}

  virtual void setName(QORRti::DtString const& name) { myName = name; }
  virtual QORRti::DtString const& name() const { return myName; }
  virtual void setHandle(std::int64_t handle) { myHandle = handle; }
  virtual std::int64_t handle() const { return myHandle; }
  // interop: the MOM dimensions and the default dimension keep their places at the end.
  // QORApi::ErrorReadingFDD when a MOM dimension contradicts the MIM.
  virtual void addDim(char const* name, bool interop, bool ordered, bool excluded, QORRti::DtString const& normalization,
                      std::uint64_t maxBound, std::uint64_t lowerBound, std::uint64_t upperBound, bool merging);
  // Case-insensitive.
  virtual bool isName(char const* name) const;
  virtual unsigned long dimHandle(char const* name) const;
  virtual char const* dimName(unsigned long handle) const;
  virtual DtDimInfo* dimByName(char const* name);
  virtual DtDimInfo* dimByHandle(unsigned long handle);
  // The reference is to the member itself: a caller that needs a stable set while dimensions are
  // added must copy it.
  virtual std::set<std::uint64_t> const& dimensions() const { return myDimensionHandles; }
  virtual DtDimInfo const* dimByName(char const* name) const;
  virtual DtDimInfo const* dimByHandle(unsigned long handle) const;
  virtual unsigned long dimensionCount() const { return myDimensions.size(); }
  virtual void print() const;
  virtual void checkMomDimensionSpec(char const* name, bool excluded, QORRti::DtString const& normalization,
                                     std::uint64_t maxBound, std::uint64_t lowerBound, std::uint64_t upperBound) const;

  DtSpaceInfo* self() { return this; }
  bool operator==(DtSpaceInfo const& o) const;
  bool operator!=(DtSpaceInfo const& o) const { return !(*this == o); }
  std::int32_t firstMomDimension() const { return myFirstMomDimension; }
  std::int32_t defaultDimension() const { return myDefaultDimension; }

 private:
  void rebuildHandles();

  QORRti::DtString myName;
  std::int64_t myHandle;
  std::int32_t myFirstMomDimension;
  std::int32_t myDefaultDimension;
  // Elements are held by value, so growth of the vector can move them; a pointer or reference to
  // an element must not be kept across an insertion.
  std::vector<DtDimInfo> myDimensions;
  std::set<std::uint64_t> myDimensionHandles;
  DtDimInfo myServiceGroupReference;
  DtDimInfo myFederateReference;
};
