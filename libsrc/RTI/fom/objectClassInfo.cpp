/*
 * Keeps what the RTI knows of one object class: its attributes, the local publications and
 * subscriptions, the relevance that remote subscribers give it, and its tallies and destinations.
 * An attribute's handle is its position in myAttrs, and a class starts with copies of its base's
 * attributes, so a handle means the same attribute in base and subclass. Publishing and relevance
 * changes meet in postRegistrationAdvisory, which queues start and stop advisories with the
 * declaration sink. Relevance, rates and destinations spread down through mySubclasses. Attributes
 * should be complete before anything is declared, since the handle sets are not renumbered when a
 * later insertion shifts handles.
 */
#include "objectClassInfo.h"

#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/bitMask.h>
#include <RTI/Exception.h>

#include <cstring>

#include "DtToWString.h"
#include "classNameRules.h"
#include "declarationSink.h"

using QORRti::DtString;

DtAttributeHandleSet const DtObjectClassInfo::theEmptySet(0);

DtSubByRegionAttributes::DtSubByRegionAttributes(unsigned long regionHandle, DtAttributeHandleSet const& attributes,
                                                 bool hasDimensions)
    : myRegionHandle(regionHandle), myAttributes(attributes), myHasDimensions(hasDimensions) {}

// The inherited count starts at 1 for a class without a base, so that sorted insertion leaves slot
// 0, the privilege-to-delete attribute, in place. With a base it becomes the number of attributes
// the base has now; attributes the base gains later are not carried over.
DtObjectClassInfo::DtObjectClassInfo(char const* name, DtObjectClassInfo* baseClass, std::uint64_t handle,
                                     QORRti::DtSharingType_enum sharing, DtString const& semantics)
    : myName(name),
      mySharing(sharing),
      mySemantics(semantics),
      myHandle(handle),
      myDiscoveredHandle(0),
      myFomType(QORRti::DtFomType13),
      mySubscribed(false),
      myPublished(false),
      myPassive(false),
      myPrivilegePublishedExplicitly(false),
      myPrivilegeUnpublishedExplicitly(false),
      myBaseClass(baseClass),
      myUpdateTally(0),
      myReflectTallyBestEffort(0),
      myReflectTallyReliable(0),
      mySentAttrsTallyBestEffort(0),
      myReflectAttrsTallyBestEffort(0),
      mySentAttrsTallyReliable(0),
      myReflectAttrsTallyReliable(0),
      myRegistrationAdvised(false),
      myInheritedAttrCount(1),
      myDestAddr(QORRti::DtInetUtils::DtInetAddrIPv4),
      myDestDevice(QORRti::DtInetUtils::DtInetAddrIPv4),
      myForcedExpiry(0.0),
      myUnknown(false) {
  if (baseClass == nullptr) return;
  myFomType = baseClass->fomType();
  myAttrs.reserve(baseClass->numAttributes());
  myInheritedAttrCount = static_cast<std::int32_t>(baseClass->numAttributes());
  // Copied unsorted, in the base's order, so that each attribute keeps the handle it has there.
  for (DtAttrInfo const& a : baseClass->attrs()) {
    DtAttrInfo* added = addAttr(a.name().c_str(), a.transport(), a.order(), a.space(), a.sharingType(), a.updateType(),
                                a.updateCondition(), a.ownershipType(), a.semantics(), false);
    // Dimensions are no argument of addAttr and have to be handed over separately.
    if (added && !a.dimensions().empty()) added->setDimensions(a.dimensions());
  }
  // Comes last, so that the base is not told of this class if copying an attribute throws.
  baseClass->addSubclass(this);
}

// Makes a detached copy: it has no base and is not entered in any class's subclass list, so
// relevance, rates and destinations passed down the tree do not reach it. The sets and the forced
// destinations are duplicated, so neither object frees or changes the other's.
DtObjectClassInfo::DtObjectClassInfo(DtObjectClassInfo const& o)
    : myName(o.myName),
      mySharing(o.mySharing),
      mySemantics(o.mySemantics),
      myHandle(o.myHandle),
      myDiscoveredHandle(o.myDiscoveredHandle),
      myFomType(o.myFomType),
      mySubscribed(o.mySubscribed),
      myPublished(o.myPublished),
      myPassive(o.myPassive),
      myPrivilegePublishedExplicitly(o.myPrivilegePublishedExplicitly),
      myPrivilegeUnpublishedExplicitly(o.myPrivilegeUnpublishedExplicitly),
      myBaseClass(nullptr),
      myUpdateTally(o.myUpdateTally),
      myReflectTallyBestEffort(o.myReflectTallyBestEffort),
      myReflectTallyReliable(o.myReflectTallyReliable),
      mySentAttrsTallyBestEffort(o.mySentAttrsTallyBestEffort),
      myReflectAttrsTallyBestEffort(o.myReflectAttrsTallyBestEffort),
      mySentAttrsTallyReliable(o.mySentAttrsTallyReliable),
      myReflectAttrsTallyReliable(o.myReflectAttrsTallyReliable),
      myRegistrationAdvised(o.myRegistrationAdvised),
      myAttrs(o.myAttrs),
      myInheritedAttrCount(o.myInheritedAttrCount),
      myAllAttrs(o.myAllAttrs),
      myPublishedAttrs(o.myPublishedAttrs),
      mySubscribedAttrs(o.mySubscribedAttrs),
      myActiveAttrs(o.myActiveAttrs),
      myPassiveAttrs(o.myPassiveAttrs),
      myRelevantAttrs(o.myRelevantAttrs),
      myDestAddr(o.myDestAddr),
      myDestDevice(o.myDestDevice),
      myForcedDestinations(o.myForcedDestinations ? new DtBitMask(*o.myForcedDestinations) : nullptr),
      myForcedExpiry(o.myForcedExpiry),
      myCombinedSubscribedAttrs(o.myCombinedSubscribedAttrs),
      myCombinedActiveAttrs(o.myCombinedActiveAttrs),
      myUnknown(false) {
  auto copyList = [](SetList const& from, SetList& to) {
    for (auto const& e : from) to[e.first].reset(new DtAttributeHandleSet(*e.second));
  };
  copyList(o.myRemoteSubscriptions, myRemoteSubscriptions);
  copyList(o.myMatchingPubs, myMatchingPubs);
  copyList(o.myOverlapPubs, myOverlapPubs);
  copyList(o.myMatchingSubs, myMatchingSubs);
  copyList(o.myOverlapSubs, myOverlapSubs);
  for (auto const& e : o.mySubsByRegion) mySubsByRegion[e.first].reset(new DtSubByRegionAttributes(*e.second));
  // The copy keeps its own active entries, separate from its by-region entries.
  for (auto const& e : o.myActiveSubsByRegion) {
    // The active list holds plain pointers to entries that mySubsByRegion of this same copy owns.
    // Copying the source's pointers would tie the copy to the source's lifetime. An active region
    // without a by-region entry is left out.
    auto it = mySubsByRegion.find(e.first);
    if (it != mySubsByRegion.end()) myActiveSubsByRegion[e.first] = it->second.get();
  }
}

// The subclass list holds plain pointers, so clearing it destroys no subclass.
DtObjectClassInfo::~DtObjectClassInfo() {
  mySubclasses.clear();
  myRemoteSubscriptions.clear();
  emptyRegionLists();
}

DtAttrInfo* DtObjectClassInfo::addAttr(char const* name, QORRti::DtTransportType transport, QORRti::DtOrderType order,
                                       QORRti::DtSharingType_enum sharing, QORRti::DtFomUpdateType_enum updateType,
                                       DtString const& updateCondition, QORRti::DtOwnershipType_enum ownership,
                                       DtString const& semantics, bool sorted) {
  // Throws before anything is stored, so a refused name leaves the class unchanged.
  if (attrByName(name) != nullptr) throw QORApi::RTIinternalError(L"two attributes with the same name\n");
  checkRoomFor(name, false);
  return sorted ? addAttrSorted(name, transport, order, sharing, updateType, updateCondition, ownership, semantics)
                : addAttrUnsorted(name, transport, order, sharing, updateType, updateCondition, ownership, semantics);
}

DtAttrInfo* DtObjectClassInfo::addAttr(char const* name, QORRti::DtTransportType transport, QORRti::DtOrderType order,
                                       std::int64_t space, QORRti::DtSharingType_enum sharing,
                                       QORRti::DtFomUpdateType_enum updateType, DtString const& updateCondition,
                                       QORRti::DtOwnershipType_enum ownership, DtString const& semantics, bool sorted) {
  // The privilege-to-delete name is exempt from the duplicate test; what counts as that name
  // depends on the FOM type.
  if (!DtAttrInfo::nameIsPrivilegeToDelete(name, myFomType) && attrByName(name) != nullptr) {
    throw QORApi::RTIinternalError(L"two attributes with the same name: " + QORRti::DtToWString(name) + L"\n");
  }
  checkRoomFor(name, true);
  return sorted
             ? addAttrSorted(name, transport, order, space, sharing, updateType, updateCondition, ownership, semantics)
             : addAttrUnsorted(name, transport, order, space, sharing, updateType, updateCondition, ownership,
                               semantics);
}

// Both addAttr forms ask this before they insert. A class may hold exactly theMaxAttrs attributes;
// the next one throws.
void DtObjectClassInfo::checkRoomFor(char const*, bool) const {
  if (myAttrs.size() + 1 > static_cast<std::size_t>(theMaxAttrs)) {
    throw QORApi::RTIinternalError(L"Attempted to add more than theMaxAttrs attributes to object.\n");
  }
}

// The common end of all the add methods. The returned pointer, like any other pointer into
// myAttrs, is good until the next insertion, which may move the vector's elements.
DtAttrInfo* DtObjectClassInfo::storeAttr(std::size_t index, char const* name, QORRti::DtTransportType transport,
                                         QORRti::DtOrderType order, std::int64_t space,
                                         QORRti::DtSharingType_enum sharing, QORRti::DtFomUpdateType_enum updateType,
                                         DtString const& updateCondition, QORRti::DtOwnershipType_enum ownership,
                                         DtString const& semantics) {
  // Positions are about to change, so the name index must be rebuilt before its next use.
  myAttrIndexValid = false;
  // Handles run without gaps from 0, so wherever the attribute goes, the set grows by the old
  // size. With handles 0 to 2 and an insertion at 1, handle 3 is added here, and the old 1 and 2
  // become 2 and 3 below.
  myAllAttrs.add(myAttrs.size());
  myAttrs.insert(myAttrs.begin() + static_cast<std::ptrdiff_t>(index), DtAttrInfo(name, static_cast<int>(index)));
  for (std::size_t i = index; i < myAttrs.size(); ++i) myAttrs[i].setHandle(i);
  DtAttrInfo& a = myAttrs[index];
  a.setTransport(transport);
  a.setOrder(order);
  a.setSpace(space);
  a.setSharingType(sharing);
  a.setUpdateType(updateType);
  a.setUpdateCondition(updateCondition);
  a.setOwnershipType(ownership);
  a.setSemantics(semantics);
  a.setFomType(myFomType);
  return &a;
}

// Finds the place by name among the class's own attributes; the inherited ones are stepped over,
// since moving them would break the handles shared with the base. With one inherited attribute
// followed by A and C, a new B stops at C, takes handle 2, and C moves to 3. This relies on the
// own attributes being in order already.
DtAttrInfo* DtObjectClassInfo::insertSorted(char const* name, QORRti::DtTransportType transport,
                                            QORRti::DtOrderType order, std::int64_t space,
                                            QORRti::DtSharingType_enum sharing, QORRti::DtFomUpdateType_enum updateType,
                                            DtString const& updateCondition, QORRti::DtOwnershipType_enum ownership,
                                            DtString const& semantics) {
  std::size_t index = myAttrs.size();
  std::size_t start = myInheritedAttrCount < 0 ? 0 : static_cast<std::size_t>(myInheritedAttrCount);
  for (std::size_t i = start; i < myAttrs.size(); ++i) {
    int cmp = std::strcmp(myAttrs[i].name().c_str(), name);
    if (cmp == 0) {
      QORRti::DtVerbose("Warning: attempted to add duplicate attribute %s to object class %s\n", name, myName.c_str());
      // A duplicate met here is logged and gives null instead of an exception, so callers have to
      // test the result.
      return nullptr;
    }
    if (cmp > 0) {
      index = i;
      break;
    }
  }
  return storeAttr(index, name, transport, order, space, sharing, updateType, updateCondition, ownership, semantics);
}

DtAttrInfo* DtObjectClassInfo::addAttrSorted(char const* name, QORRti::DtTransportType transport,
                                             QORRti::DtOrderType order, QORRti::DtSharingType_enum sharing,
                                             QORRti::DtFomUpdateType_enum updateType, DtString const& updateCondition,
                                             QORRti::DtOwnershipType_enum ownership, DtString const& semantics) {
  // Without a routing space given, space 0 is stored.
  return insertSorted(name, transport, order, 0, sharing, updateType, updateCondition, ownership, semantics);
}

DtAttrInfo* DtObjectClassInfo::addAttrSorted(char const* name, QORRti::DtTransportType transport,
                                             QORRti::DtOrderType order, std::int64_t space,
                                             QORRti::DtSharingType_enum sharing,
                                             QORRti::DtFomUpdateType_enum updateType, DtString const& updateCondition,
                                             QORRti::DtOwnershipType_enum ownership, DtString const& semantics) {
  return insertSorted(name, transport, order, space, sharing, updateType, updateCondition, ownership, semantics);
}

DtAttrInfo* DtObjectClassInfo::addAttrUnsorted(char const* name, QORRti::DtTransportType transport,
                                               QORRti::DtOrderType order, QORRti::DtSharingType_enum sharing,
                                               QORRti::DtFomUpdateType_enum updateType, DtString const& updateCondition,
                                               QORRti::DtOwnershipType_enum ownership, DtString const& semantics) {
  return storeAttr(myAttrs.size(), name, transport, order, 0, sharing, updateType, updateCondition, ownership,
                   semantics);
}

DtAttrInfo* DtObjectClassInfo::addAttrUnsorted(char const* name, QORRti::DtTransportType transport,
                                               QORRti::DtOrderType order, std::int64_t space,
                                               QORRti::DtSharingType_enum sharing,
                                               QORRti::DtFomUpdateType_enum updateType, DtString const& updateCondition,
                                               QORRti::DtOwnershipType_enum ownership, DtString const& semantics) {
  return storeAttr(myAttrs.size(), name, transport, order, space, sharing, updateType, updateCondition, ownership,
                   semantics);
}

// HLA 1.3 names are compared without case, the names of the other FOM types exactly.
bool DtObjectClassInfo::isFullName(char const* name) const {
  if (name == nullptr) return false;
  return myFomType == QORRti::DtFomType13 ? myName.caseCompare(name) : myName == name;
}

bool DtObjectClassInfo::isName(char const* name) const {
  return DtClassNameMatches(myName, myFomType == QORRti::DtFomType13, name, theObjectRoots);
}

// Links the two classes and nothing more: unlike the constructor it copies no attributes and
// leaves the inherited count as it is.
void DtObjectClassInfo::setBaseClass(DtObjectClassInfo* base) {
  myBaseClass = base;
  if (base) base->addSubclass(this);
}

// A class counts as being of its own class; the walk then goes up through the bases until one has
// the handle or the root is passed.
bool DtObjectClassInfo::isOfClass(std::uint64_t classHandle) const {
  for (DtObjectClassInfo const* c = this; c; c = c->myBaseClass) {
    if (c->myHandle == classHandle) return true;
  }
  return false;
}

DtAttrInfo* DtObjectClassInfo::attrByName(char const* name) {
  return const_cast<DtAttrInfo*>(static_cast<DtObjectClassInfo const*>(this)->attrByName(name));
}

namespace {
// FNV-1a: short attribute names hash faster than through the library's byte hash.
std::size_t nameHash(std::string_view text) {
  // The cast to unsigned char below keeps a byte above 127 from being sign-extended, which would
  // change the high bits of the hash. Two names with the same hash do no harm, as attrByName
  // compares the names too.
  std::size_t h = 14695981039346656037ull;
  for (char c : text) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  return h;
}
}  // namespace

// Runs inside const look-ups, so a look-up on a const object may write the index.
void DtObjectClassInfo::rebuildAttrIndex() const {
  myAttrIndex.clear();
  for (std::size_t i = 0; i < myAttrs.size(); ++i) {
    // Attribute 0 answers to the privilege-to-delete name of the FOM type, whatever it is called.
    std::string_view key = i == 0 ? std::string_view(DtAttrInfo::theHlaPrivilegeToDeleteObject.c_str())
                                  : std::string_view(myAttrs[i].name().c_str());
    // Each hash keeps a list of positions, so names that collide are all still found.
    myAttrIndex[nameHash(key)].push_back(static_cast<std::uint16_t>(i));
  }
  myAttrIndexValid = true;
}

DtAttrInfo const* DtObjectClassInfo::attrByName(char const* name) const {
  if (name == nullptr) return nullptr;
  // Small classes and HLA 1.3 names (compared without case) are scanned.
  bool exact = myFomType == QORRti::DtFomType1516 || myFomType == QORRti::DtFomType1516e;
  // Below 8 attributes a plain scan is used. HLA 1.3 names need the scan at any size, because the
  // hash depends on case and would miss a name written differently.
  if (!exact || myAttrs.size() < 8) {
    for (DtAttrInfo const& a : myAttrs) {
      if (a.isName(name)) return &a;
    }
    return nullptr;
  }
  if (!myAttrIndexValid) rebuildAttrIndex();
  auto it = myAttrIndex.find(nameHash(name));
  if (it == myAttrIndex.end()) return nullptr;
  // The hash just narrows the search; isName has the last word, also for attribute 0, which is
  // indexed under the standard name instead of its stored one.
  for (std::uint16_t i : it->second) {
    if (i < myAttrs.size() && myAttrs[i].isName(name)) return &myAttrs[i];
  }
  return nullptr;
}

unsigned long DtObjectClassInfo::attrHandle(char const* name) const {
  DtAttrInfo const* a = attrByName(name);
  if (!a) throw QORApi::NameNotFound(L"");
  return a->handle();
}

// The reference points into the stored attribute and lasts until the attribute list changes.
DtString const& DtObjectClassInfo::attrName(unsigned long handle) const {
  DtAttrInfo const* a = attrByHandle(handle);
  if (!a) throw QORApi::AttributeNotDefined(L"");
  return a->name();
}

// Unlike attrName, this and the order and space look-ups below do not throw on an unknown handle:
// they answer best effort, receive order and space 0, so a caller cannot tell such a default from
// a real value.
QORRti::DtTransportType DtObjectClassInfo::attrTransport(unsigned long handle) const {
  DtAttrInfo const* a = attrByHandle(handle);
  return a ? a->transport() : QORRti::DtBestEffort;
}

QORRti::DtOrderType DtObjectClassInfo::attrOrder(unsigned long handle) const {
  DtAttrInfo const* a = attrByHandle(handle);
  return a ? a->order() : QORRti::DtReceive;
}

std::int64_t DtObjectClassInfo::attrSpace(unsigned long handle) const {
  DtAttrInfo const* a = attrByHandle(handle);
  return a ? a->space() : 0;
}

// Appends copies in ascending handle order and does not clear the output first. Bit b of word w
// stands for handle w * 32 + b, so bit 3 of word 1 is handle 35. Handles beyond the last attribute
// are skipped silently.
void DtObjectClassInfo::getAttrInfoForAttrHandleSet(DtAttributeHandleSet set, std::vector<DtAttrInfo>& out) const {
  for (unsigned int w = 0; w < DtAttributeHandleSet::theNumWords; ++w) {
    std::uint32_t word = set.words()[w];
    for (unsigned int b = 0; word != 0 && b < 32; ++b) {
      if (word & (1u << b)) {
        unsigned long h = w * 32 + b;
        if (h < myAttrs.size()) out.push_back(myAttrs[h]);
      }
    }
  }
}

void DtObjectClassInfo::throwIfNotDefined(DtAttributeHandleSet const& set) const {
  // Asked first because the bit scan below can see no handle from theNumWords * 32 upward.
  if (set.hasOutOfRangeHandle()) throw QORApi::AttributeNotDefined(L"");
  for (unsigned int w = 0; w < DtAttributeHandleSet::theNumWords; ++w) {
    std::uint32_t word = set.words()[w];
    for (unsigned int b = 0; word != 0 && b < 32; ++b) {
      if ((word & (1u << b)) && w * 32 + b >= myAttrs.size()) throw QORApi::AttributeNotDefined(L"");
    }
  }
}

// Reports changes, not states: going from no match to a match queues a start, the reverse a stop,
// and a repeated answer nothing. Without a sink the new state is still recorded, so that change is
// not reported later.
void DtObjectClassInfo::postRegistrationAdvisory(bool intersects, DtDeclarationSink* mgr) {
  if (mgr) {
    if (intersects && !myRegistrationAdvised) {
      mgr->addPendingStartReg(myHandle);
    } else if (!intersects && myRegistrationAdvised) {
      mgr->addPendingStopReg(myHandle);
    }
  }
  myRegistrationAdvised = intersects;
}

// With replace the set becomes the whole publication, otherwise it is added to it. The handles are
// checked before any state changes, so an exception leaves the publication as it was.
void DtObjectClassInfo::publish(DtAttributeHandleSet const& set, DtDeclarationSink* mgr, bool replace,
                                bool keepPrivilege) {
  throwIfNotDefined(set);
  myPublishedAttrs = replace ? set : set.setUnion(myPublishedAttrs);
  myPublished = !myPublishedAttrs.isEmpty();
  // Publishing anything brings handle 0 along unless it was explicitly unpublished before. A first
  // publish of {2} gives {0, 2} with handle 0 marked as implied; naming 0 in the set makes it
  // explicit and cancels an earlier explicit unpublish.
  if (myPublished && !keepPrivilege) {
    myPrivilegePublishedExplicitly = myPrivilegePublishedExplicitly || set.isMember(0);
    if (myPrivilegePublishedExplicitly) {
      myPrivilegeUnpublishedExplicitly = false;
    } else if (!myPrivilegeUnpublishedExplicitly) {
      myPublishedAttrs.add(0);
    }
  }
  for (std::size_t i = 0; i < myAttrs.size(); ++i) {
    if (set.isMember(i)) {
      myAttrs[i].publish();
    } else if (replace) {
      myAttrs[i].unpublish();
    }
  }
  // The test reads myPublishedAttrs, so it has to come after the new set is in place.
  postRegistrationAdvisory(intersectPublished(this, set), mgr);
  // Unless smart forwarding is on and routes to all by default, data goes to every destination for
  // the forwarding delay after a publication change. Unpublishing passes through here as well and
  // renews the period.
  if (mgr && !(mgr->smartForwardingLevel() != 0 && mgr->routeToAllByDefault())) {
    DtBitMask all(DtClassRouting::maxDestinations());
    all.reset(true);
    setForcedDestinations(all, mgr->forwardingDelay());
  }
}

// Takes the set away and publishes what remains as a replacement, so attribute flags, advisories
// and forced destinations follow one path.
void DtObjectClassInfo::unpublishAttributes(DtAttributeHandleSet const& set, bool wholeClass, DtDeclarationSink* mgr) {
  throwIfNotDefined(set);
  DtAttributeHandleSet remaining = myPublishedAttrs.removeSetIntersection(set);
  if (!set.isMember(0)) {
    // A privilege that was merely implied must not keep the class published by itself: after
    // publishing {2}, which gave {0, 2}, unpublishing {2} leaves {0}, and that is dropped too.
    if (!myPrivilegePublishedExplicitly && remaining.size() == 1 && remaining.isMember(0)) remaining.remove(0);
  } else if (!wholeClass) {
    // Remembered so that a later publish does not bring handle 0 back: with {0, 2}, unpublishing
    // {0} leaves {2}, and publishing {3} then gives {2, 3}.
    myPrivilegeUnpublishedExplicitly = true;
    myPrivilegePublishedExplicitly = false;
  }
  // Once nothing is published the history is forgotten, and the next publish implies handle 0
  // afresh.
  if (remaining.isEmpty()) {
    myPrivilegePublishedExplicitly = false;
    myPrivilegeUnpublishedExplicitly = false;
  }
  // The last argument keeps publish from touching the privilege flags; otherwise a remaining
  // implied handle 0 would be taken for an explicit one.
  publish(remaining, mgr, true, true);
}

// An attribute is subscribed either actively or passively, and the latest call decides. With {1,
// 2} active, a passive subscription to {2} without replace leaves {1} active and {2} passive.
// myPassive records the mode of the latest call, not of the whole class.
void DtObjectClassInfo::subscribe(DtAttributeHandleSet const& set, bool passive, bool replace) {
  throwIfNotDefined(set);
  myPassive = passive;
  if (replace) {
    mySubscribedAttrs.empty();
    myActiveAttrs.empty();
    myPassiveAttrs.empty();
  }
  for (std::size_t i = 0; i < myAttrs.size(); ++i) {
    if (set.isMember(i)) {
      myAttrs[i].subscribe();
      mySubscribedAttrs.add(i);
      if (passive) {
        myActiveAttrs.remove(i);
        myPassiveAttrs.add(i);
      } else {
        myPassiveAttrs.remove(i);
        myActiveAttrs.add(i);
      }
    } else if (replace) {
      myAttrs[i].unsubscribe();
    }
  }
  mySubscribed = !mySubscribedAttrs.isEmpty();
  // Comes last because the sets must be final before they are combined.
  collectSubscribedAttributes();
}

void DtObjectClassInfo::unsubscribeClass() { subscribe(DtAttributeHandleSet(0), false, true); }

void DtObjectClassInfo::unsubscribeAttributes(DtAttributeHandleSet const& set) {
  throwIfNotDefined(set);
  // Both remainders are worked out before the first subscribe, which clears the passive set. With
  // {1, 2} active and {3} passive, removing {2} resubscribes {1} as a replacement and then adds
  // {3} back passively.
  DtAttributeHandleSet active = myActiveAttrs.removeSetIntersection(set);
  DtAttributeHandleSet passive = myPassiveAttrs.removeSetIntersection(set);
  subscribe(active, false, true);
  if (!passive.isEmpty()) subscribe(passive, true, false);
}

bool DtObjectClassInfo::relevant(unsigned long attribute) const {
  DtAttrInfo const* a = attrByHandle(attribute);
  return a && a->relevant();
}

// Recomputes which attributes some remote federate wants, after a change by the given federate,
// and queues registrations and advisories to match. Without a sink nothing is recomputed, here or
// in the subclasses.
void DtObjectClassInfo::updateRelevance(DtAttributeHandleSet const& set, unsigned long federate, DtDeclarationSink* mgr,
                                        bool noRegister) {
  if (!mgr) return;
  bool doRegister = false;
  bool federateSubscribesClass = remoteFederateIsSubscribed(federate);
  for (std::size_t i = 0; i < myAttrs.size(); ++i) {
    DtAttrInfo& a = myAttrs[i];
    // An attribute is relevant through its own subscribers, with or without regions. The base's
    // relevance counts too, unless this federate subscribes to this class itself. The same index
    // serves for the base because inherited handles are equal.
    bool nowRelevant = a.numRemoteFederatesSubscribed() > 0 || a.numRemoteFederatesSubscribedWithRegion() > 0 ||
                       (!federateSubscribesClass && myBaseClass && myBaseClass->relevant(i));
    bool wasRelevant = myRelevantAttrs.isMember(i);
    if (nowRelevant && !wasRelevant) {
      myRelevantAttrs.add(i);
      a.setRelevant(true);
    } else if (!nowRelevant && wasRelevant) {
      myRelevantAttrs.remove(i);
      // The attribute was relevant before and is published, but this federate has no subscription
      // to it here, so no change of relevance would announce it; the registration is asked for
      // explicitly.
      a.setRelevant(false);
    } else if (nowRelevant && a.published() && !a.remoteFederateIsSubscribed(federate) &&
               !a.remoteFederateIsSubscribedWithRegion(federate) && !noRegister) {
      doRegister = true;
    }
  }
  bool r = intersectPublished(this, set);
  // Must precede the advisory call, which overwrites myRegistrationAdvised.
  if (doRegister || (r && !myRegistrationAdvised)) mgr->addPendingRegister(myHandle, federate);
  postRegistrationAdvisory(r, mgr);
  // Subclasses go after this class has settled, since they read its relevance as their base's.
  // They are visited with noRegister off, whatever this call was given.
  for (DtObjectClassInfo* sub : mySubclasses) sub->updateRelevance(set, federate, mgr, false);
}

// True as long as at least one attribute is both relevant and published.
bool DtObjectClassInfo::intersectPublished(DtObjectClassInfo const*, DtAttributeHandleSet const&) const {
  return !myRelevantAttrs.setIntersection(myPublishedAttrs).isEmpty();
}

void DtObjectClassInfo::setSubscribedRate(float rate, DtString const& rateName, bool recursive) {
  for (DtAttrInfo& a : myAttrs) a.setSubscribedRate(rate, rateName);
  if (recursive) {
    for (DtObjectClassInfo* sub : mySubclasses) sub->setSubscribedRate(rate, rateName, true);
  }
}

float DtObjectClassInfo::maxSubscribedRate() const {
  float best = 0.0f;
  for (DtAttrInfo const& a : myAttrs) {
    if (a.subscribedRate() > best) best = a.subscribedRate();
  }
  return best;
}

DtString DtObjectClassInfo::maxSubscribedRateName() const {
  if (myAttrs.empty()) return DtString();
  DtAttrInfo const* best = nullptr;
  for (DtAttrInfo const& a : myAttrs) {
    // The strict comparison lets the lowest handle win a tie. If no rate is above zero, the first
    // attribute's rate name is returned.
    if (a.subscribedRate() > 0.0f && (!best || a.subscribedRate() > best->subscribedRate())) best = &a;
  }
  return best ? best->subscribedRateName() : myAttrs.front().subscribedRateName();
}

void DtObjectClassInfo::setDestination(QORRti::DtInetAddr const& newAddr, QORRti::DtInetAddr const& newDevice,
                                       bool recursive, QORRti::DtInetAddr const& oldAddr,
                                       QORRti::DtInetAddr const& oldDevice) {
  // Address and device are each replaced only where they still equal the old value, so a class
  // given its own destination keeps it. The subclasses are visited even if nothing matched here.
  if (myDestAddr == oldAddr) myDestAddr = newAddr;
  if (myDestDevice == oldDevice) myDestDevice = newDevice;
  if (recursive) {
    for (DtObjectClassInfo* sub : mySubclasses) sub->setDestination(newAddr, newDevice, true, oldAddr, oldDevice);
  }
}

void DtObjectClassInfo::setForcedDestinations(DtBitMask const& mask, double delay) {
  myForcedDestinations.reset(new DtBitMask(mask));
  // A negative delay is stored as it is and means no expiry; otherwise a delay of 5 at clock time
  // 100 expires at 105. A new call replaces both mask and expiry.
  myForcedExpiry = delay >= 0.0 ? myClock.absRealTime() + delay : delay;
}

bool DtObjectClassInfo::getForcedDestinations(DtBitMask& mask) {
  if (!myForcedDestinations) return false;
  if (myForcedExpiry < 0.0 || myClock.absRealTime() < myForcedExpiry) {
    mask = *myForcedDestinations;
    return true;
  }
  // Expiry is noticed on asking, not by a timer. At the expiry time itself the mask is already
  // dropped, so a delay of 0 has no effect, and the caller's mask stays untouched.
  myForcedDestinations.reset();
  return false;
}

// In all the tally methods transport 1 selects the reliable counter and any other value the
// best-effort one.
void DtObjectClassInfo::incrementSentAttributesTally(int transport, std::uint64_t n) {
  (transport == 1 ? mySentAttrsTallyReliable : mySentAttrsTallyBestEffort) += n;
}
void DtObjectClassInfo::setSentAttributesTally(int transport, std::uint64_t value) {
  (transport == 1 ? mySentAttrsTallyReliable : mySentAttrsTallyBestEffort) = value;
}
std::uint64_t DtObjectClassInfo::sentAttributesTally(int transport) const {
  return transport == 1 ? mySentAttrsTallyReliable : mySentAttrsTallyBestEffort;
}
// Counts one reflection and the n attributes it carried, so a reflection of 3 attributes adds 1 to
// one tally and 3 to the other. The setters below change just one of the two.
void DtObjectClassInfo::incrementReflectTally(int transport, std::uint64_t n) {
  (transport == 1 ? myReflectTallyReliable : myReflectTallyBestEffort) += 1;
  (transport == 1 ? myReflectAttrsTallyReliable : myReflectAttrsTallyBestEffort) += n;
}
void DtObjectClassInfo::setReflectTally(int transport, std::uint64_t value) {
  (transport == 1 ? myReflectTallyReliable : myReflectTallyBestEffort) = value;
}
std::uint64_t DtObjectClassInfo::reflectTally(int transport) const {
  return transport == 1 ? myReflectTallyReliable : myReflectTallyBestEffort;
}
void DtObjectClassInfo::setReflectAttributesTally(int transport, std::uint64_t value) {
  (transport == 1 ? myReflectAttrsTallyReliable : myReflectAttrsTallyBestEffort) = value;
}
std::uint64_t DtObjectClassInfo::reflectAttributesTally(int transport) const {
  return transport == 1 ? myReflectAttrsTallyReliable : myReflectAttrsTallyBestEffort;
}

bool DtObjectClassInfo::sameAttrs(std::vector<DtAttrInfo> const& a, std::vector<DtAttrInfo> const& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Privilege-to-delete attributes match by role, since each FOM type has its own name for them.
    // Other names must be equal, and the position counts too.
    if (DtAttrInfo::nameIsPrivilegeToDelete(a[i].name().c_str(), a[i].fomType())) {
      if (!DtAttrInfo::nameIsPrivilegeToDelete(b[i].name().c_str(), b[i].fomType())) return false;
    } else if (a[i].name() != b[i].name()) {
      return false;
    }
    if (!a[i].sameTransportation(b[i]) || !a[i].sameOrder(b[i])) return false;
  }
  return true;
}

bool DtObjectClassInfo::sameObjectClass(DtObjectClassInfo const& a, DtObjectClassInfo const& b) {
  if (!a.isName(b.name().c_str())) return false;
  // With a base on both sides, just the attributes each class adds are compared: handles 0 to 4
  // less the base's 0 to 2 leave 3 and 4. Differences in the bases do not show here; sameAncestry
  // compares their names.
  if (a.myBaseClass && b.myBaseClass) {
    std::vector<DtAttrInfo> ownA, ownB;
    a.getAttrInfoForAttrHandleSet(a.myAllAttrs.removeSetIntersection(a.myBaseClass->myAllAttrs), ownA);
    b.getAttrInfoForAttrHandleSet(b.myAllAttrs.removeSetIntersection(b.myBaseClass->myAllAttrs), ownB);
    return sameAttrs(ownA, ownB);
  }
  // Reached when at least one side has no base, so unequal pointers mean that one class is a root
  // and the other is not.
  if (a.myBaseClass != b.myBaseClass) return false;
  return sameAttrs(a.myAttrs, b.myAttrs);
}

// Starts at the bases, so the two classes' own names are not compared. Names are taken below the
// root, which lets differently named roots agree, and both chains must end at the same depth.
bool DtObjectClassInfo::sameAncestry(DtObjectClassInfo const& other) const {
  DtObjectClassInfo const* mine = myBaseClass;
  DtObjectClassInfo const* theirs = other.myBaseClass;
  while (mine && theirs) {
    bool rooted;
    if (DtNameBelowRoot(mine->myName.c_str(), theObjectRoots, rooted) !=
        DtNameBelowRoot(theirs->myName.c_str(), theObjectRoots, rooted))
      return false;
    mine = mine->myBaseClass;
    theirs = theirs->myBaseClass;
  }
  return mine == nullptr && theirs == nullptr;
}

// True for a class that adds no attributes of its own. Without a base the inherited count is 1, so
// a root holding just its privilege attribute qualifies as well.
bool DtObjectClassInfo::isScaffolding() const {
  return myAttrs.empty() || static_cast<std::int32_t>(myAttrs.size()) == myInheritedAttrCount;
}

void DtObjectClassInfo::print() const {
  // The count shown is the class's own share: 8 attributes with 3 in the base print as 5, and the
  // loop lists those whose handles the base does not have.
  unsigned long inherited = myBaseClass ? myBaseClass->numAttributes() : 0;
  QORRti::DtInfo("+ (%03d)%s attribute count: %d\n", static_cast<int>(myHandle), myName.c_str(),
                 static_cast<int>(myAttrs.size() - inherited));
  for (DtAttrInfo const& a : myAttrs) {
    if (!myBaseClass || !myBaseClass->attrByHandle(a.handle())) a.print();
  }
}
