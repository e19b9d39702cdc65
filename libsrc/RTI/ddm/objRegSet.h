#pragma once

// Object region sets: realizations carrying attribute associations by class and by object instance, with
// the region sets they overlap and match. The publication, subscription and remote sets derive from it.

#include <QOR/qzutil/qzHashlist.h>
#include <QOR/qzutil/qzList.h>
#include <QOR/qzutil/qzString.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "attributeHandleSet.h"
#include "regAttrAssoc.h"
#include "regObjAttr.h"
#include "regionSet.h"

class DtObjectClassInfo;

class DtObjectRegionSet : public DtRegionSet {
 public:
  DtObjectRegionSet() = default;
  DtObjectRegionSet(std::uint64_t handle, DtRegionRealization* realization) : DtRegionSet(handle, realization) {}
  // Removes the overlaps and matches on both sides and unregisters from its realizations.
  ~DtObjectRegionSet() override;

  // In use while it associates attributes, owned or not.
  bool inUse() const override;

  virtual void addAttribute(DtObjectClassInfo* classDesc, unsigned long attribute);
  virtual void removeAttribute(std::uint64_t classHandle, unsigned long attribute);
  virtual void addAttribute(std::uint64_t object, QORRti::DtString const& name, DtObjectClassInfo* classDesc,
                            unsigned long attribute);
  virtual void removeAttribute(std::uint64_t object, DtObjectClassInfo* classDesc, unsigned long attribute);
  virtual void addUnownedAttribute(std::uint64_t object, unsigned long attribute);
  virtual void removeUnownedAttribute(std::uint64_t object, unsigned long attribute);
  virtual void addAttributes(DtObjectClassInfo* classDesc, DtAttributeHandleSet const& set);
  virtual void removeAttributes(std::uint64_t classHandle, DtAttributeHandleSet const& set);
  virtual void addAttributes(std::uint64_t object, QORRti::DtString const& name, DtObjectClassInfo* classDesc,
                             DtAttributeHandleSet const& set);
  virtual void removeAttributes(std::uint64_t object, DtObjectClassInfo* classDesc, DtAttributeHandleSet const& set);
  virtual void addUnownedAttributes(std::uint64_t object, DtAttributeHandleSet const& set);
  virtual void removeUnownedAttributes(std::uint64_t object, DtAttributeHandleSet const& set);
  virtual DtAttributeHandleSet* attributes(std::uint64_t classHandle);
  virtual DtAttributeHandleSet const* attributes(std::uint64_t classHandle) const;
  // The union over the associations of that class and of the classes derived from it.
  virtual bool attributesOf(std::uint64_t classHandle, DtAttributeHandleSet& out) const;
  // The union over the associations of that class and of the classes it derives from.
  virtual bool attributesMatching(DtObjectClassInfo const& classDesc, DtAttributeHandleSet& out) const;
  virtual bool isMemberAttributes(std::uint64_t classHandle, unsigned long attribute) const;
  virtual DtAttributeHandleSet* objectAttributes(std::uint64_t object) const;
  virtual DtAttributeHandleSet* objectUnownedAttributes(std::uint64_t object) const;
  virtual bool isMemberObject(std::uint64_t object) const { return objectAttributes(object) != nullptr; }
  virtual std::map<std::uint64_t, std::unique_ptr<DtRegObjAttr>> const& objectAssociations() const { return myObjects; }
  virtual std::map<std::uint64_t, std::unique_ptr<DtAttributeHandleSet>> const& objectUnownedAssociations() const {
    return myUnowned;
  }

  virtual void addOverlap(DtObjectRegionSet* set);
  // Also forgets it as a match overlap.
  virtual void removeOverlap(std::uint64_t handle);
  virtual unsigned long overlapCount() const { return myOverlaps.count(); }
  virtual DtRegionSetList const& overlapList() const { return myOverlaps; }
  // Each overlapping set forgets this one and, when `out` is given, is appended to it.
  virtual void emptyOverlaps(QORRti::DtList* out);
  virtual bool isOverlap(std::uint64_t handle) const { return myOverlaps.contains(handle); }
  virtual void addMatch(DtObjectRegionSet* set, std::uint64_t classHandle);
  // The set stays matched while another class matches it.
  virtual void removeMatch(std::uint64_t handle, std::uint64_t classHandle);
  virtual void removeMatches(std::uint64_t handle);
  virtual bool isMatch(std::uint64_t handle) const { return myMatches.contains(handle); }
  virtual bool isMatchedClass(std::uint64_t handle, std::uint64_t classHandle) const;
  virtual void addMatchOverlap(DtObjectRegionSet* set);
  virtual void removeMatchOverlap(std::uint64_t handle) { matchOverlapList.remove(handle); }
  virtual bool isMatchOverlap(std::uint64_t handle) const { return matchOverlapList.contains(handle); }
  bool reachesSubscription(std::uint64_t subscription) const override { return isMatchOverlap(subscription); }
  virtual unsigned long matchCount() const { return myMatches.count(); }
  virtual unsigned long matchOverlapCount() const { return matchOverlapList.count(); }
  virtual DtRegionSetList const& matchList() const { return myMatches; }
  virtual std::map<std::uint64_t, std::unique_ptr<DtRegAttrAssoc>> const& attributeAssociations() const {
    return myClasses;
  }
  virtual DtRegAttrAssoc* attributeAssociation(std::uint64_t classHandle) const;
  virtual void moveAttrToOverlap(DtObjectRegionSet& set) = 0;
  virtual void moveAttrToMatching(DtObjectRegionSet& set) = 0;
  // The owned associations go; the unowned ones stay.
  virtual void emptyAttrs();
  virtual void emptyMatches();

 private:
  DtRegAttrAssoc& association(DtObjectClassInfo* classDesc);
  // Takes the object's key off the attributes; an attribute goes with the last object holding it.
  void removeObjectKeys(std::uint64_t object, DtAttributeHandleSet const& set);
  // The matched set's class list (data: class handles), or null.
  QORRti::DtList* matchedClassList(std::uint64_t handle) const;

  DtRegionSetList myOverlaps;
  DtRegionSetList myMatches;
  DtRegionSetList matchOverlapList;
  std::map<std::uint64_t, std::unique_ptr<DtRegObjAttr>> myObjects;
  std::map<std::uint64_t, std::unique_ptr<DtRegAttrAssoc>> myClasses;
  std::map<std::uint64_t, std::unique_ptr<DtAttributeHandleSet>> myUnowned;
  // Region-set handle to the owned list of the classes for which that set matches.
  QORRti::DtHashlist matchedClasses;
};

class DtPubRegionSet;
class DtSubRegionSet;
class DtRemoteRegionSet;
class DtRtiObject;

// The records through which the object DDM manager queues pending associations; none owns what it names.
struct DtPubRegionSetAttributes {
  DtPubRegionSet* regionSet = nullptr;
  DtAttributeHandleSet attributes;
};

struct DtRemoteRegionSetAttributes {
  DtRemoteRegionSet* regionSet = nullptr;
  DtAttributeHandleSet attributes;
};

// The record of `set` in a list keyed by region-set handle, made on first use; the list keeps the order in which
// the records were made.
template <class Record>
Record& regionSetAttributes(std::vector<Record>& records, decltype(Record::regionSet) set) {
  for (Record& record : records)
    if (record.regionSet->regionSetHandle() == set->regionSetHandle()) return record;
  records.push_back(Record{set, DtAttributeHandleSet()});
  return records.back();
}

struct DtPubRegSetObjectAssociation {
  DtPubRegSetObjectAssociation(DtPubRegionSet* set, std::uint64_t handle, DtRtiObject* instance)
      : regionSet(set), regionSetHandle(handle), object(instance) {}
  DtPubRegionSet* regionSet;
  // Taken when the record is made: the set may be replaced before the record is processed.
  std::uint64_t regionSetHandle;
  DtRtiObject* object;
  DtAttributeHandleSet attributes;
};

struct DtSubRegSetClassAssociation {
  DtSubRegSetClassAssociation(DtSubRegionSet* set, std::uint64_t handle, DtObjectClassInfo* cls)
      : regionSet(set), regionSetHandle(handle), classDesc(cls) {}
  DtSubRegionSet* regionSet;
  std::uint64_t regionSetHandle;
  DtObjectClassInfo* classDesc;
  DtAttributeHandleSet attributes;
  // Those of the pending attributes for which another subscription set was named, and where they go.
  DtAttributeHandleSet replacedAttributes;
  std::map<DtSubRegionSet*, DtAttributeHandleSet> replacementSets;
};
