/*
 * Records which attributes a region set covers and which other region sets it overlaps or matches.
 * Attributes added for an object go into both a class association and a record of the object,
 * while unowned ones are kept apart; entries that removal leaves empty are erased, so that empty
 * maps mean the set is free. Overlaps and matches are plain pointers between sets, and each add
 * call records just one side, so callers must record the other. A set going away uses its own side
 * to find the sets that point back at it.
 */
#include "objRegSet.h"

#include <cstdint>
#include <iterator>

#include "objectClassInfo.h"

// Other sets and the realizations hold plain pointers to this set, so it withdraws from them while
// its handle and region list are still intact.
DtObjectRegionSet::~DtObjectRegionSet() {
  emptyOverlaps(nullptr);
  emptyMatches();
  emptyAttrs();
  for (auto const& entry : regionList().map()) {
    if (!entry.second) continue;
    // The set does not note here in which role a realization lists it, so it is removed from all
    // three.
    entry.second->removeObjPubRegSet(this);
    entry.second->removeObjSubRegSet(this);
    entry.second->removeObjPasRegSet(this);
  }
  // The hash stores the class lists as untyped pointers and emptying it does not delete them, so
  // any that remain are deleted first.
  QORRti::DtList* lists = matchedClasses.list();
  for (QORRti::DtListItem* item = lists->first(); item; item = item->next())
    delete static_cast<QORRti::DtList*>(item->data());
  matchedClasses.empty();
}

bool DtObjectRegionSet::inUse() const { return !myClasses.empty() || !myUnowned.empty(); }

// Finds the class's association or creates it on first use. The description must not be null; the
// callers test that.
DtRegAttrAssoc& DtObjectRegionSet::association(DtObjectClassInfo* classDesc) {
  std::unique_ptr<DtRegAttrAssoc>& slot = myClasses[classDesc->handle()];
  if (!slot) slot = std::make_unique<DtRegAttrAssoc>(classDesc);
  return *slot;
}

void DtObjectRegionSet::addAttribute(DtObjectClassInfo* classDesc, unsigned long attribute) {
  if (classDesc) association(classDesc).addAssociation(attribute);
}

void DtObjectRegionSet::addAttributes(DtObjectClassInfo* classDesc, DtAttributeHandleSet const& set) {
  if (classDesc) association(classDesc).addAssociations(set);
}

void DtObjectRegionSet::removeAttribute(std::uint64_t classHandle, unsigned long attribute) {
  auto it = myClasses.find(classHandle);
  if (it == myClasses.end()) return;
  it->second->removeAssociation(attribute);
  // An association left empty would make inUse() report a set that covers nothing, so it goes with
  // its last attribute.
  if (it->second->attributes().isEmpty()) myClasses.erase(it);
}

void DtObjectRegionSet::removeAttributes(std::uint64_t classHandle, DtAttributeHandleSet const& set) {
  auto it = myClasses.find(classHandle);
  if (it == myClasses.end()) return;
  it->second->removeAssociations(set);
  if (it->second->attributes().isEmpty()) myClasses.erase(it);
}

void DtObjectRegionSet::addAttribute(std::uint64_t object, QORRti::DtString const& name, DtObjectClassInfo* classDesc,
                                     unsigned long attribute) {
  if (!classDesc) return;
  // Keyed by the object: one object of the class leaving does not take the attribute from the others.
  association(classDesc).addAssociation(attribute, object);
  std::unique_ptr<DtRegObjAttr>& record = myObjects[object];
  // Name and class are taken when the object is first seen here; later calls add attributes and
  // leave both as they were.
  if (!record) record = std::make_unique<DtRegObjAttr>(object, name, classDesc);
  record->add(attribute);
}

void DtObjectRegionSet::addAttributes(std::uint64_t object, QORRti::DtString const& name, DtObjectClassInfo* classDesc,
                                      DtAttributeHandleSet const& set) {
  if (!classDesc) return;
  association(classDesc).addAssociations(set, object);
  std::unique_ptr<DtRegObjAttr>& record = myObjects[object];
  if (!record) record = std::make_unique<DtRegObjAttr>(object, name, classDesc);
  record->attributes() = record->attributes().setUnion(set);
}

// The class serves only as a precondition. The removal itself covers the associations of every
// class, through removeObjectKeys().
void DtObjectRegionSet::removeAttribute(std::uint64_t object, DtObjectClassInfo* classDesc, unsigned long attribute) {
  if (!classDesc) return;
  DtAttributeHandleSet one;
  one.add(attribute);
  removeObjectKeys(object, one);
  auto it = myObjects.find(object);
  if (it == myObjects.end()) return;
  it->second->remove(attribute);
  if (it->second->isEmpty()) myObjects.erase(it);
}

void DtObjectRegionSet::removeAttributes(std::uint64_t object, DtObjectClassInfo* classDesc,
                                         DtAttributeHandleSet const& set) {
  if (!classDesc) return;
  removeObjectKeys(object, set);
  auto it = myObjects.find(object);
  if (it == myObjects.end()) return;
  // Takes out the handles both sets share: {1, 2, 3} with {2, 5} given leaves {1, 3}.
  it->second->attributes() = it->second->attributes().removeSetIntersection(set);
  if (it->second->isEmpty()) myObjects.erase(it);
}

// Every class association gives up the object's keys, not that of the class given alone: a remote object is
// associated under the class of the association message while it is still unknown and removed under the class
// it was discovered as, and its key would otherwise keep the attribute in the first class's association, so that
// the set stayed matched and in use after the object left.
void DtObjectRegionSet::removeObjectKeys(std::uint64_t object, DtAttributeHandleSet const& set) {
  for (auto it = myClasses.begin(); it != myClasses.end();) {
    it->second->removeAssociations(set, object);
    // Erasing invalidates the iterator, so the loop goes on from the one erase() returns and steps
    // forward only when the entry stays.
    it = it->second->attributes().isEmpty() ? myClasses.erase(it) : std::next(it);
  }
}

void DtObjectRegionSet::addUnownedAttribute(std::uint64_t object, unsigned long attribute) {
  std::unique_ptr<DtAttributeHandleSet>& set = myUnowned[object];
  if (!set) set = std::make_unique<DtAttributeHandleSet>();
  set->add(attribute);
}

void DtObjectRegionSet::addUnownedAttributes(std::uint64_t object, DtAttributeHandleSet const& attributes) {
  std::unique_ptr<DtAttributeHandleSet>& set = myUnowned[object];
  if (!set) set = std::make_unique<DtAttributeHandleSet>();
  *set = set->setUnion(attributes);
}

void DtObjectRegionSet::removeUnownedAttribute(std::uint64_t object, unsigned long attribute) {
  auto it = myUnowned.find(object);
  if (it == myUnowned.end()) return;
  it->second->remove(attribute);
  if (it->second->isEmpty()) myUnowned.erase(it);
}

void DtObjectRegionSet::removeUnownedAttributes(std::uint64_t object, DtAttributeHandleSet const& attributes) {
  auto it = myUnowned.find(object);
  if (it == myUnowned.end()) return;
  *it->second = it->second->removeSetIntersection(attributes);
  if (it->second->isEmpty()) myUnowned.erase(it);
}

// The pointer leads into the association itself and dangles once removal of the last attribute
// erases it. Null means the class has no association.
DtAttributeHandleSet* DtObjectRegionSet::attributes(std::uint64_t classHandle) {
  auto it = myClasses.find(classHandle);
  return it == myClasses.end() ? nullptr : &it->second->attributes();
}

DtAttributeHandleSet const* DtObjectRegionSet::attributes(std::uint64_t classHandle) const {
  auto it = myClasses.find(classHandle);
  return it == myClasses.end() ? nullptr : &it->second->attributes();
}

// Asks each associated class whether it is of the given class, and joins the attributes of those
// that are. If B derives from A, asking for A includes what is associated under B. The output is
// cleared first, and false means it stayed empty.
bool DtObjectRegionSet::attributesOf(std::uint64_t classHandle, DtAttributeHandleSet& out) const {
  out.empty();
  for (auto const& entry : myClasses) {
    DtObjectClassInfo const* cls = entry.second->classDesc();
    if (cls && cls->isOfClass(classHandle)) out = out.setUnion(entry.second->attributes());
  }
  return !out.isEmpty();
}

// The question is turned round: the given class is tested against each associated one. If B
// derives from A, asking for B finds what is associated under A.
bool DtObjectRegionSet::attributesMatching(DtObjectClassInfo const& classDesc, DtAttributeHandleSet& out) const {
  out.empty();
  for (auto const& entry : myClasses)
    if (classDesc.isOfClass(entry.first)) out = out.setUnion(entry.second->attributes());
  return !out.isEmpty();
}

// Looks at the association of exactly this class, without regard to base or derived classes.
bool DtObjectRegionSet::isMemberAttributes(std::uint64_t classHandle, unsigned long attribute) const {
  DtAttributeHandleSet const* set = attributes(classHandle);
  return set && set->isMember(attribute);
}

DtAttributeHandleSet* DtObjectRegionSet::objectAttributes(std::uint64_t object) const {
  auto it = myObjects.find(object);
  return it == myObjects.end() ? nullptr : &it->second->attributes();
}

DtAttributeHandleSet* DtObjectRegionSet::objectUnownedAttributes(std::uint64_t object) const {
  auto it = myUnowned.find(object);
  return it == myUnowned.end() ? nullptr : it->second.get();
}

DtRegAttrAssoc* DtObjectRegionSet::attributeAssociation(std::uint64_t classHandle) const {
  auto it = myClasses.find(classHandle);
  return it == myClasses.end() ? nullptr : it->second.get();
}

// The unowned attributes stay, so inUse() can still be true afterwards.
void DtObjectRegionSet::emptyAttrs() {
  myObjects.clear();
  myClasses.clear();
}

// ---- overlaps and matches --------------------------------------------------------------------------------------

void DtObjectRegionSet::addOverlap(DtObjectRegionSet* set) {
  if (set) myOverlaps.add(set->regionSetHandle(), set);
}

// A set that no longer overlaps cannot be a matched overlap either, so both lists drop it. The
// class matches remain until removeMatch() or removeMatches() ends them.
void DtObjectRegionSet::removeOverlap(std::uint64_t handle) {
  myOverlaps.remove(handle);
  matchOverlapList.remove(handle);
}

// Each partner drops this set from its own list, which leaves the list being walked here
// unchanged. A caller that passes a list receives the former partners; the destructor has no need
// of them.
void DtObjectRegionSet::emptyOverlaps(QORRti::DtList* out) {
  for (auto const& entry : myOverlaps) {
    auto* other = static_cast<DtObjectRegionSet*>(entry.second);
    if (!other) continue;
    other->removeOverlap(regionSetHandle());
    if (out) out->add(other);
  }
  myOverlaps.clear();
}

namespace {

// Region-set handles travel in 32 bits (DtRegionSet::theLargestWireHandle), so the key holds them whole.
QORRti::DtIntHashKey setKey(std::uint64_t handle) { return QORRti::DtIntHashKey(static_cast<unsigned int>(handle)); }

// The handle itself is stored as the pointer value. It addresses no memory, so it must not be
// dereferenced or deleted.
void* classData(std::uint64_t classHandle) { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(classHandle)); }

QORRti::DtListItem* classItem(QORRti::DtList const& classes, std::uint64_t classHandle) {
  return classes.itemLookup(classData(classHandle));
}

}  // namespace

QORRti::DtList* DtObjectRegionSet::matchedClassList(std::uint64_t handle) const {
  return static_cast<QORRti::DtList*>(matchedClasses.lookup(setKey(handle)));
}

// Matches are counted per class. Set 7 matched in classes 3 and 4 gives one entry in myMatches and
// a class list of 3 and 4; repeating a pair changes nothing.
void DtObjectRegionSet::addMatch(DtObjectRegionSet* set, std::uint64_t classHandle) {
  if (!set || isMatchedClass(set->regionSetHandle(), classHandle)) return;
  myMatches.add(set->regionSetHandle(), set);
  QORRti::DtList* classes = matchedClassList(set->regionSetHandle());
  if (!classes) {
    classes = new QORRti::DtList;
    matchedClasses.add(setKey(set->regionSetHandle()), classes);
  }
  classes->add(classData(classHandle));
}

void DtObjectRegionSet::removeMatch(std::uint64_t handle, std::uint64_t classHandle) {
  if (QORRti::DtList* classes = matchedClassList(handle)) {
    classes->remove(classItem(*classes, classHandle));
    if (classes->count() == 0) {
      delete classes;
      matchedClasses.remove(setKey(handle));
    }
  }
  // Another class still matches, so the set stays matched. With classes 3 and 4, removing 3 stops
  // here; removing 4 deletes the list, and the entries below go too.
  if (matchedClassList(handle)) return;
  myMatches.remove(handle);
  matchOverlapList.remove(handle);
}

void DtObjectRegionSet::removeMatches(std::uint64_t handle) {
  // The hash hands back the list it held, which must be deleted here. For a handle without a match
  // that is null, and deleting null does nothing.
  delete static_cast<QORRti::DtList*>(matchedClasses.remove(setKey(handle)));
  myMatches.remove(handle);
  matchOverlapList.remove(handle);
}

bool DtObjectRegionSet::isMatchedClass(std::uint64_t handle, std::uint64_t classHandle) const {
  QORRti::DtList const* classes = matchedClassList(handle);
  return classes && classItem(*classes, classHandle);
}

void DtObjectRegionSet::addMatchOverlap(DtObjectRegionSet* set) {
  if (set) matchOverlapList.add(set->regionSetHandle(), set);
}

void DtObjectRegionSet::emptyMatches() {
  // The first entry is fetched anew each time because removeMatches() alters the list. The loop
  // ends because each pass removes that entry by its handle, so a set's handle must not change
  // while it is matched.
  while (DtRegionSet* first = myMatches.first()) {
    auto* other = static_cast<DtObjectRegionSet*>(first);
    other->removeMatches(regionSetHandle());
    removeMatches(other->regionSetHandle());
  }
  // What is left are matched overlaps without an entry in myMatches. Their sets must forget this
  // one as well before the list is cleared.
  for (auto const& entry : matchOverlapList)
    if (entry.second) static_cast<DtObjectRegionSet*>(entry.second)->removeMatchOverlap(regionSetHandle());
  matchOverlapList.clear();
}
