/*
 * Keeps the state of one object instance: who owns each attribute, how it is sent, who subscribes
 * to it and how often it goes out. Ownership changes move attributes between sets such as myOwned,
 * myUnowned and myDivested, while myRequests remembers what other federates ask for. Per-attribute
 * data sits in myAttrs, indexed by attribute handle; remote subscriptions fill its maps, switch
 * updates on or off and set destination bits, which getDestinations merges into the mask for a
 * send. remoteSubscribe ignores attributes that are not owned, so ownership must be taken before
 * acquireRemoteSubscriptions runs.
 */
#include "rtiObject.h"
#include "lrcGeneration.h"

#include <RTI/Exception.h>

#include <cfloat>

#include "ahvps.h"
#include "fomClassMgr.h"
#include "metadataDestList.h"
#include "objectClassInfo.h"
#include "regionSetFace.h"
#include "rtiMsg.h"

// While a creator is null, the matching create function below builds a plain DtRtiObject.
// Installing one lets other code supply a derived object instead, and it affects all objects
// created from then on.
DtRtiObject::EmptyCreator DtRtiObject::theEmptyCreator = nullptr;
DtRtiObject::RegisteredCreator DtRtiObject::theRegisteredCreator = nullptr;
DtRtiObject::DiscoveredCreator DtRtiObject::theDiscoveredCreator = nullptr;
// Until an object manager sets it from RTI_sendDiscoveredClass.
std::atomic<bool> DtRtiObject::theUseDiscoveredClass{true};
// One clock shared by all objects; computeAttrOffset and okToReceive both measure with it, so
// their stored times are comparable.
QORRti::DtClock DtRtiObject::aClock;

namespace {

// Destination masks never have fewer than one bit, so that a mask and its index arithmetic are always sound
// even while smart forwarding is off (no destinations).
unsigned maskLength() {
  unsigned const n = DtRtiMtdDestinationList::getMaxDestinations();
  return n == 0 ? 1 : n;
}

}  // namespace

DtRtiObject* DtRtiObject::createEmptyObject() { return theEmptyCreator ? theEmptyCreator() : new DtRtiObject; }

DtRtiObject* DtRtiObject::createRegisteredObject(std::uint64_t handle, char const* name, DtObjectClassInfo* cls,
                                                 DtUpdateType type) {
  if (theRegisteredCreator) return theRegisteredCreator(handle, name, cls, type);
  return new DtRtiObject(handle, name, cls, type);
}

DtRtiObject* DtRtiObject::createDiscoveredObject(std::uint64_t handle, char const* name, DtObjectClassInfo* actualClass,
                                                 DtObjectClassInfo* knownClass, DtUpdateType type) {
  if (theDiscoveredCreator) return theDiscoveredCreator(handle, name, actualClass, knownClass, type);
  return new DtRtiObject(handle, name, actualClass, knownClass, type);
}

DtRtiObject::DtRtiObject() = default;

// Splits the class's attributes by publication. With attributes {1, 2, 3} of which {1, 3} are
// published, 1 and 3 become owned, while 2 becomes unowned and LRC-managed. Without a class the
// object keeps its name and handle but gets no attribute entries.
DtRtiObject::DtRtiObject(std::uint64_t handle, char const* name, DtObjectClassInfo* cls, DtUpdateType type)
    : myHandle(handle), myUpdateType(type), myActualClass(cls), myKnownClass(cls) {
  setObjName(name);
  if (!cls) return;
  myActualClassHandle = myKnownClassHandle = cls->handle();
  myOwned = cls->publishedAttrs();
  myUnowned = cls->allAttrs().removeSetIntersection(myOwned);
  myLrcManaged = myUnowned;
  makeEntries(cls);
}

// A discovered object starts with no ownership sets filled in. The entries follow the actual
// class, not the known one, so attribute handles index the actual class's attributes even when the
// known class is a base of it.
DtRtiObject::DtRtiObject(std::uint64_t handle, char const* name, DtObjectClassInfo* actualClass,
                         DtObjectClassInfo* knownClass, DtUpdateType type)
    : myHandle(handle), myUpdateType(type), myActualClass(actualClass), myKnownClass(knownClass) {
  setObjName(name);
  if (actualClass) myActualClassHandle = actualClass->handle();
  if (knownClass) myKnownClassHandle = knownClass->handle();
  makeEntries(actualClass);
}

// The override mask is owned by the object and therefore cloned; a null one stays null, which
// means no override. The database in myRequests cannot be copied, so the new object starts with an
// empty one.
DtRtiObject::DtRtiObject(DtRtiObject const& other)
    : myHandle(other.myHandle),
      myActualClassHandle(other.myActualClassHandle),
      myKnownClassHandle(other.myKnownClassHandle),
      myName(other.myName),
      myHasName(other.myHasName),
      myOwned(other.myOwned),
      myKnown(other.myKnown),
      myOwnerHandle(other.myOwnerHandle),
      myUpdated(other.myUpdated),
      myReflected(other.myReflected),
      myUpdateType(other.myUpdateType),
      myLrcManaged(other.myLrcManaged),
      myUnowned(other.myUnowned),
      myDivested(other.myDivested),
      myRtiOwned(other.myRtiOwned),
      myUncondRequested(other.myUncondRequested),
      myIfAvailRequested(other.myIfAvailRequested),
      myDivesting(other.myDivesting),
      myActualClass(other.myActualClass),
      myKnownClass(other.myKnownClass),
      myOverride(other.myOverride ? std::make_unique<DtBitMask>(*other.myOverride) : nullptr),
      myTimeToUseDestinations(other.myTimeToUseDestinations),
      myAttributeOwners(other.myAttributeOwners) {
  copyEntries(other);
}

DtRtiObject& DtRtiObject::operator=(DtRtiObject const& other) {
  if (this == &other) return *this;
  myHandle = other.myHandle;
  myKnown = other.myKnown;
  myActualClass = other.myActualClass;
  myKnownClass = other.myKnownClass;
  myActualClassHandle = other.myActualClassHandle;
  myKnownClassHandle = other.myKnownClassHandle;
  myUpdated = other.myUpdated;
  myReflected = other.myReflected;
  myName = other.myName;
  myHasName = other.myHasName;
  myOwned = other.myOwned;
  myLrcManaged = other.myLrcManaged;
  myUnowned = other.myUnowned;
  myDivested = other.myDivested;
  myRtiOwned = other.myRtiOwned;
  myUncondRequested = other.myUncondRequested;
  myIfAvailRequested = other.myIfAvailRequested;
  myDivesting = other.myDivesting;
  myOverride = other.myOverride ? std::make_unique<DtBitMask>(*other.myOverride) : nullptr;
  copyEntries(other);
  return *this;
}

// Only what an attribute is sent with travels: transport, order, region set and destination mask.
void DtRtiObject::copyEntries(DtRtiObject const& other) {
  // The new entries are built aside and swapped in at the end, so an exception during allocation
  // leaves the old ones whole. Subscribers, region maps and rate tiers are not filled in and start
  // empty.
  std::vector<DtObjectAttrInfo> entries(other.myAttrs.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    DtObjectAttrInfo const& from = other.myAttrs[i];
    entries[i].transport = from.transport;
    entries[i].order = from.order;
    entries[i].regionSet = from.regionSet;
    // Every entry gets a mask, even if the source has none, because setFedBit and getDestinations
    // dereference it without a check.
    entries[i].destinations =
        std::make_unique<DtBitMask>(from.destinations ? *from.destinations : DtBitMask(maskLength()));
  }
  myAttrs.swap(entries);
}

DtRtiObject::~DtRtiObject() = default;

// The position in myAttrs is the attribute handle, so entry i must be filled from attribute i of
// the class. All later access by handle depends on this.
void DtRtiObject::makeEntries(DtObjectClassInfo* from) {
  if (!from) return;
  unsigned long const n = from->numAttributes();
  myAttrs.resize(n);
  for (unsigned long i = 0; i < n; ++i) {
    myAttrs[i].transport = from->attrTransport(i);
    myAttrs[i].order = from->attrOrder(i);
    myAttrs[i].destinations = std::make_unique<DtBitMask>(maskLength());
  }
}

// Null and the empty string both store an empty name; only myHasName tells them apart. The null
// test is also needed because a std::string must not be assigned from a null pointer.
void DtRtiObject::setObjName(char const* name) {
  myHasName = name != nullptr;
  myName = name ? name : "";
}

// The handle is stored beside the pointer and has to change with it, since discoveredClass can
// answer from the handle alone. Attribute entries are not rebuilt here.
void DtRtiObject::setKnownClass(DtObjectClassInfo* cls) {
  myKnownClass = cls;
  myKnownClassHandle = cls ? cls->handle() : 0;
}

bool DtRtiObject::isOfActualClass(std::uint64_t classHandle) const {
  return myActualClass && myActualClass->isOfClass(classHandle);
}

bool DtRtiObject::isOfKnownClass(std::uint64_t classHandle) const {
  return myKnownClass && myKnownClass->isOfClass(classHandle);
}

// ---- ownership -----------------------------------------------------------------------------------------------

DtAttributeHandleSet const& DtRtiObject::filterOwned(DtAttributeHandleSet const& set) {
  // The result lives in a member, so the next call overwrites it. A caller that needs two results
  // at once must copy the first.
  myScratch = set.setIntersection(myOwned);
  return myScratch;
}

// Ends ownership along with the divesting mark, the remote requests and the cancelled marks for
// the set. It does not record where the attributes go; giveToLrc and divestToLrc do that
// afterwards. They read set again, so it must not be a reference to myOwned, which has lost those
// attributes by then.
void DtRtiObject::releaseAttrs(DtAttributeHandleSet const& set) {
  removeDivesting(set);
  myRequests.removeRemoteRequest(set);
  myRequests.removeCanceledRequests(set);
  myOwned = myOwned.removeSetIntersection(set);
}

// Besides adding to myOwned, this drops the object's own requests, which are now fulfilled, and
// puts transport and order back to the known class's values, so that settings made earlier for an
// attribute do not carry over.
void DtRtiObject::takeAttrs(DtAttributeHandleSet const& set) {
  myOwned = myOwned.setUnion(set);
  removeRequest(set);
  for (unsigned long i = 0; i < set.size() && myKnownClass; ++i) {
    unsigned long const h = set.getHandle(i);
    // The range is tested first because setAttrTransport and setAttrOrder throw for a handle
    // outside myAttrs, which would stop the loop halfway through the set.
    if (!inRange(h) || !myKnownClass->attrByHandle(h)) continue;
    setAttrTransport(h, myKnownClass->attrTransport(h));
    setAttrOrder(h, myKnownClass->attrOrder(h));
  }
}

// Without a known class nothing is expected, so the three methods below then count nothing, select
// nothing and remove every value.
bool DtRtiObject::expecting(std::uint64_t attribute, unsigned long regionSet) const {
  return myKnownClass && myKnownClass->subscribedAttrs(regionSet).isMember(attribute);
}

// Counts zero-length values too, while selectExpected leaves them out, so the count can be larger
// than the selection.
unsigned DtRtiObject::expectedCount(DtAhvps const& values, unsigned long regionSet) const {
  unsigned count = 0;
  for (unsigned i = 0; i < values.size(); ++i)
    if (expecting(values.getHandle(i), regionSet)) ++count;
  return count;
}

// out is cleared before values is read, so the two must be different objects.
void DtRtiObject::selectExpected(DtAhvps& out, DtAhvps const& values, unsigned long regionSet) const {
  out.empty();
  for (unsigned i = 0; i < values.size(); ++i) {
    unsigned length = 0;
    char const* data = values.getValuePointer(i, length);
    if (length != 0 && expecting(values.getHandle(i), regionSet)) out.add(values.getHandle(i), data, length);
  }
}

void DtRtiObject::removeUnexpected(DtAhvps& values, unsigned long regionSet) const {
  // Handles are collected first and removed afterwards, because removing a value during the
  // indexed walk would disturb the positions still to be visited.
  std::vector<std::uint64_t> unexpected;
  for (unsigned i = 0; i < values.size(); ++i)
    if (!expecting(values.getHandle(i), regionSet)) unexpected.push_back(values.getHandle(i));
  for (std::uint64_t handle : unexpected) values.remove(handle);
}

// The attributes end up unowned and LRC-managed. divestToLrc takes the same path but files them
// under myDivested, which keeps given-up attributes apart from unowned ones.
void DtRtiObject::giveToLrc(DtAttributeHandleSet const& set) {
  releaseAttrs(set);
  myUnowned = myUnowned.setUnion(set);
  myLrcManaged = myLrcManaged.setUnion(set);
}

void DtRtiObject::divestToLrc(DtAttributeHandleSet const& set) {
  releaseAttrs(set);
  myDivested = myDivested.setUnion(set);
  myLrcManaged = myLrcManaged.setUnion(set);
}

// The attributes stay LRC-managed while their owner becomes the RTI, so they leave the owned,
// unowned and divested sets. An unowned attribute 4, for example, moves from myUnowned to
// myRtiOwned and remains in myLrcManaged.
void DtRtiObject::giveToRti(DtAttributeHandleSet const& set) {
  myOwned = myOwned.removeSetIntersection(set);
  myUnowned = myUnowned.removeSetIntersection(set);
  myDivested = myDivested.removeSetIntersection(set);
  myLrcManaged = myLrcManaged.setUnion(set);
  myRtiOwned = myRtiOwned.setUnion(set);
}

void DtRtiObject::lrcUnmanage(DtAttributeHandleSet const& set) {
  myUnowned = myUnowned.removeSetIntersection(set);
  myDivested = myDivested.removeSetIntersection(set);
  myLrcManaged = myLrcManaged.removeSetIntersection(set);
}

// Clears the unowned, divested and managed marks before taking ownership, so that an attribute is
// not listed as owned and unowned at the same time.
void DtRtiObject::takeFromLrc(DtAttributeHandleSet const& set) {
  lrcUnmanage(set);
  takeAttrs(set);
}

// An unconditional request replaces an if-available one for the same attributes. The reverse does
// not hold: asking if-available leaves an earlier unconditional request standing.
void DtRtiObject::addRequest(DtAttributeHandleSet const& set, bool ifAvailable) {
  if (ifAvailable) {
    myIfAvailRequested = myIfAvailRequested.setUnion(set);
    return;
  }
  myUncondRequested = myUncondRequested.setUnion(set);
  myIfAvailRequested = myIfAvailRequested.removeSetIntersection(set);
}

void DtRtiObject::removeRequest(DtAttributeHandleSet const& set) {
  myUncondRequested = myUncondRequested.removeSetIntersection(set);
  myIfAvailRequested = myIfAvailRequested.removeSetIntersection(set);
}

void DtRtiObject::addDivesting(DtAttributeHandleSet const& set) { myDivesting = myDivesting.setUnion(set); }
void DtRtiObject::removeDivesting(DtAttributeHandleSet const& set) {
  myDivesting = myDivesting.removeSetIntersection(set);
}

// Takes back every trace of a divestiture: the mark and both kinds of pending confirmation.
// myOwned is not touched, so the attributes simply stay owned.
void DtRtiObject::cancelDivest(DtAttributeHandleSet const& set) {
  removeDivesting(set);
  removePendingConfirm(set);
  removePendingSkipConfirm(set);
}

// With keepPending the requests move to the confirm list and the attributes stay owned until
// releaseConfirm. Otherwise ownership ends here, and releaseAttrs also drops the other federates'
// requests for the released attributes. If nobody asked, out is empty, the result is 0 and nothing
// is released.
std::uint64_t DtRtiObject::releaseRequested(DtAttributeHandleSet const& set, DtAttributeHandleSet* out,
                                            bool keepPending) {
  std::uint64_t const federate = myRequests.releaseRequested(set, out, keepPending);
  if (!keepPending) releaseAttrs(*out);
  return federate;
}

std::uint64_t DtRtiObject::releaseConfirm(DtAttributeHandleSet const& set, DtAttributeHandleSet* out) {
  std::uint64_t const federate = myRequests.releaseConfirm(set, out);
  releaseAttrs(*out);
  return federate;
}

// ---- per attribute -------------------------------------------------------------------------------------------

DtRtiObject::DtObjectAttrInfo const& DtRtiObject::entry(std::uint64_t a) const {
  // The checked way into myAttrs. Transport and order throw on a bad handle, whereas the region
  // set accessors and the subscription methods ignore it.
  if (!inRange(a)) throw QORApi::AttributeNotDefined(L"");
  return myAttrs[a];
}

unsigned DtRtiObject::attrTransport(std::uint64_t a) const { return entry(a).transport; }
unsigned DtRtiObject::attrOrder(std::uint64_t a) const { return entry(a).order; }
void DtRtiObject::setAttrTransport(std::uint64_t a, unsigned transport) {
  // Called only for its range check, which throws before the write below could go out of bounds.
  entry(a);
  myAttrs[a].transport = transport;
}
void DtRtiObject::setAttrOrder(std::uint64_t a, unsigned order) {
  entry(a);
  myAttrs[a].order = order;
}

// The pointer is stored without ownership, and copies of the object share it, so the region set
// must outlive its use here or be replaced first.
void DtRtiObject::setRegionSet(std::uint64_t a, DtRegionSetFace* regionSet) {
  if (inRange(a)) myAttrs[a].regionSet = regionSet;
}

DtRegionSetFace* DtRtiObject::regionSet(std::uint64_t a) const { return inRange(a) ? myAttrs[a].regionSet : nullptr; }

std::uint64_t DtRtiObject::regionSetHandle(std::uint64_t a) const {
  DtRegionSetFace const* set = regionSet(a);
  return set ? set->regionSetHandle() : 0;
}

// An attribute with no region set, or a handle out of range, counts as having dimensions; only a
// region set can answer false.
bool DtRtiObject::attrHasDimensions(std::uint64_t a) const {
  DtRegionSetFace const* set = regionSet(a);
  return !set || set->hasDimensions();
}

// ---- subscribers and destinations ----------------------------------------------------------------------------

void DtRtiObject::setFedBit(DtObjectAttrInfo& attr, std::uint64_t federate, bool on) const {
  // With smart forwarding off the masks are left alone, but callers still keep their subscriber
  // and region maps, so updates are switched on and off the same way in both modes.
  if (DtRtiMsg::smartForwardingEnabled()) DtRtiMtdDestinationList::setBit(*attr.destinations, federate, on);
}

// Does not test ownership or duplicates itself; remoteSubscribe does so before calling it.
void DtRtiObject::addRemoteSubscribe(std::uint64_t federate, std::uint64_t a) {
  if (!inRange(a)) return;
  myAttrs[a].subscribers.insert(federate);
  setFedBit(myAttrs[a], federate, true);
  turnUpdateOn(a);
}

void DtRtiObject::removeRemoteSubscribe(std::uint64_t federate, std::uint64_t a) {
  if (!inRange(a)) return;
  DtObjectAttrInfo& attr = myAttrs[a];
  attr.subscribers.erase(federate);
  // A federate can subscribe both plainly and through a region. If federate 3 drops its plain
  // subscription while fedToRegion still lists it, its bit stays set, and the region entry also
  // keeps updates on.
  if (!attr.fedToRegion.count(federate)) setFedBit(attr, federate, false);
  if (attr.subscribers.empty() && attr.regionToFed.empty()) turnUpdateOff(a);
}

void DtRtiObject::remoteSubscribe(std::uint64_t federate, std::uint64_t a) {
  if (inRange(a) && owned(a) && !myAttrs[a].subscribers.count(federate)) addRemoteSubscribe(federate, a);
}

void DtRtiObject::remoteSubscribe(std::uint64_t federate, DtAttributeHandleSet const& set) {
  for (unsigned long i = 0; i < set.size(); ++i) remoteSubscribe(federate, set.getHandle(i));
}

// A passive subscriber gets its destination bit but is not added to subscribers and does not turn
// updates on. It receives what is sent for others without causing updates itself.
void DtRtiObject::remotePassiveSubscribe(std::uint64_t federate, std::uint64_t a) {
  if (inRange(a) && owned(a) && !myAttrs[a].subscribers.count(federate)) setFedBit(myAttrs[a], federate, true);
}

void DtRtiObject::remotePassiveSubscribe(std::uint64_t federate, DtAttributeHandleSet const& set) {
  for (unsigned long i = 0; i < set.size(); ++i) remotePassiveSubscribe(federate, set.getHandle(i));
}

void DtRtiObject::remoteUnsubscribe(std::uint64_t federate, DtAttributeHandleSet const& set) {
  for (unsigned long i = 0; i < set.size(); ++i) removeRemoteSubscribe(federate, set.getHandle(i));
}

void DtRtiObject::remoteUnsubscribe(std::uint64_t federate) {
  for (std::uint64_t a = 0; a < myAttrs.size(); ++a) removeRemoteSubscribe(federate, a);
}

void DtRtiObject::remoteSubscribeRegion(std::uint64_t federate, std::uint64_t r, std::uint64_t a) {
  if (!inRange(a) || !owned(a)) return;
  DtObjectAttrInfo& attr = myAttrs[a];
  // reachesSubscription is the DDM set's isMatchOverlap, asked through the face that keeps the objects below the
  // DDM (issue 76).
  if (attr.regionSet && !attr.regionSet->reachesSubscription(r)) {
    // Reached when the attribute's region set does not overlap r, so the subscription is not
    // recorded. Updates go off only if no region subscription is left and no other federate
    // subscribes plainly.
    bool const onlyThisSubscriber =
        attr.subscribers.empty() || (attr.subscribers.size() == 1 && attr.subscribers.count(federate));
    if (attr.regionToFed.empty() && onlyThisSubscriber) turnUpdateOff(a);
    return;
  }
  if (attr.regionToFed.count(r)) return;
  attr.regionToFed[r] = federate;
  // emplace keeps an existing entry, so fedToRegion names just the first of a federate's sets.
  // After federate 3 subscribes with 8 and then 9, regionToFed is {8: 3, 9: 3} and fedToRegion is
  // {3: 8}.
  attr.fedToRegion.emplace(federate, r);
  setFedBit(attr, federate, true);
  turnUpdateOn(a);
}

void DtRtiObject::remoteSubscribeRegion(std::uint64_t federate, std::uint64_t r, DtAttributeHandleSet const& set) {
  for (unsigned long i = 0; i < set.size(); ++i) remoteSubscribeRegion(federate, r, set.getHandle(i));
}

void DtRtiObject::remoteUnsubscribeRegion(std::uint64_t federate, std::uint64_t r, std::uint64_t a) {
  if (!inRange(a)) return;
  DtObjectAttrInfo& attr = myAttrs[a];
  auto found = attr.regionToFed.find(r);
  // An unknown r ends the call, so repeating an unsubscribe, or sending one for a set that was
  // never recorded, changes nothing.
  if (found == attr.regionToFed.end()) return;
  std::uint64_t const subscriber = found->second;
  attr.regionToFed.erase(found);
  // The federate's entry names one of its sets; when that one goes while another of its sets still
  // subscribes, the entry names the other, so that the federate keeps receiving through it. Dropping the entry
  // and the bit whenever any of its sets goes would stop its updates while another set still subscribes (lost
  // updates).
  auto own = attr.fedToRegion.find(subscriber);
  // Starting from {8: 3, 9: 3} and {3: 8}, removing 8 re-points the entry to 9 and the bit stays
  // set. Removing 9 then finds no other set, so the entry disappears and the bit is cleared.
  if (own != attr.fedToRegion.end() && own->second == r) {
    attr.fedToRegion.erase(own);
    for (auto const& other : attr.regionToFed)
      if (other.second == subscriber) {
        attr.fedToRegion.emplace(subscriber, other.first);
        break;
      }
  }
  setFedBit(attr, federate, attr.subscribers.count(federate) != 0 || attr.fedToRegion.count(federate) != 0);
  if (attr.subscribers.empty() && attr.regionToFed.empty()) turnUpdateOff(a);
}

void DtRtiObject::remoteUnsubscribeRegion(std::uint64_t federate, std::uint64_t r, DtAttributeHandleSet const& set) {
  for (unsigned long i = 0; i < set.size(); ++i) remoteUnsubscribeRegion(federate, r, set.getHandle(i));
}

void DtRtiObject::remoteUnsubscribeRegion(std::uint64_t federate, std::uint64_t r) {
  for (std::uint64_t a = 0; a < myAttrs.size(); ++a) remoteUnsubscribeRegion(federate, r, a);
}

// Forgets every subscriber of the attributes at once, including passive ones, whose only trace is
// the destination bit. acquireRemoteSubscriptions refills the plain subscriptions from the class
// data.
void DtRtiObject::divestRemoteSubscriptions(DtAttributeHandleSet const& set) {
  for (unsigned long i = 0; i < set.size(); ++i) {
    unsigned long const a = set.getHandle(i);
    if (!inRange(a)) continue;
    myAttrs[a].regionToFed.clear();
    myAttrs[a].fedToRegion.clear();
    myAttrs[a].subscribers.clear();
    myAttrs[a].destinations->reset(false);
    turnUpdateOff(a);
  }
}

// The set is not used: every discovered federate's class subscription is offered again, and
// remoteSubscribe filters out attributes that are not owned or already subscribed.
void DtRtiObject::acquireRemoteSubscriptions(DtAttributeHandleSet const&, DtFomClassMgr* fom) {
  if (!fom) return;
  for (auto const& entry : myDiscoveredClasses) {
    DtObjectClassInfo const* cls = fom->classByHandle(discoveredClass(entry.first));
    if (!cls) continue;
    if (DtAttributeHandleSet const* sub = cls->remoteSubscription(entry.first)) remoteSubscribe(entry.first, *sub);
  }
}

// Every set of the federate goes, not only the one its entry names: a second set left in the map would keep the
// attribute's updates on, and its sends going, for a federate that resigned or no longer subscribes.
void DtRtiObject::forgetSubscriptions(DtObjectAttrInfo& attr, std::uint64_t federate) {
  attr.subscribers.erase(federate);
  // fedToRegion has an entry for a federate as long as regionToFed holds one of its sets, so a
  // missing entry means there is nothing to scan for.
  if (attr.fedToRegion.erase(federate) == 0) return;
  for (auto it = attr.regionToFed.begin(); it != attr.regionToFed.end();)
    it = it->second == federate ? attr.regionToFed.erase(it) : std::next(it);
}

void DtRtiObject::setDiscoveredClass(std::uint64_t federate, DtObjectClassInfo const& cls) {
  auto found = myDiscoveredClasses.find(federate);
  std::uint64_t const old = found == myDiscoveredClasses.end() ? 0 : found->second;
  // Repeating the same class is ignored, which avoids tearing down and rebuilding subscriptions.
  // Since 0 stands for not yet discovered, a class with handle 0 would also be ignored.
  if (cls.handle() == old) return;
  myDiscoveredClasses[federate] = cls.handle();
  DtAttributeHandleSet const owned = myOwned;
  DtAttributeHandleSet const* sub = cls.remoteSubscription(federate);
  for (unsigned long i = 0; i < owned.size(); ++i) {
    unsigned long const a = owned.getHandle(i);
    if (!inRange(a)) continue;
    DtObjectAttrInfo& attr = myAttrs[a];
    // The old class's subscriptions must go before the new ones are added; the other way round,
    // this call would wipe what was just recorded.
    forgetSubscriptions(attr, federate);
    if (sub) setFedBit(attr, federate, false);
    if (attr.subscribers.empty() && attr.regionToFed.empty()) turnUpdateOff(a);
    if (sub && sub->isMember(a)) remoteSubscribe(federate, a);
    std::uint64_t const regionSet = cls.remoteRegionSubscription(federate, a);
    if (regionSet != 0) remoteSubscribeRegion(federate, regionSet, a);
  }
}

void DtRtiObject::removeDiscoveredClass(std::uint64_t federate) {
  myDiscoveredClasses.erase(federate);
  for (unsigned long i = 0; i < myOwned.size(); ++i) {
    unsigned long const a = myOwned.getHandle(i);
    if (!inRange(a)) continue;
    DtObjectAttrInfo& attr = myAttrs[a];
    forgetSubscriptions(attr, federate);
    setFedBit(attr, federate, false);
    if (attr.subscribers.empty() && attr.regionToFed.empty()) turnUpdateOff(a);
  }
}

// With the switch off, every federate is taken to know the object by this object's known class,
// and isDiscovered answers true for all of them.
std::uint64_t DtRtiObject::discoveredClass(std::uint64_t federate) const {
  if (!theUseDiscoveredClass) return myKnownClassHandle;
  auto found = myDiscoveredClasses.find(federate);
  return found == myDiscoveredClasses.end() ? 0 : found->second;
}

bool DtRtiObject::isDiscovered(std::uint64_t federate) const {
  return !theUseDiscoveredClass || myDiscoveredClasses.count(federate) != 0;
}

// Picks the base mask in order of precedence: an override wins, then a full mask until
// myTimeToUseDestinations has passed, then the destinations the actual class forces. Callers add
// attribute bits only in the last case.
std::unique_ptr<DtBitMask> DtRtiObject::startMask() const {
  if (myOverride) return std::make_unique<DtBitMask>(*myOverride);
  auto mask = std::make_unique<DtBitMask>(maskLength());
  if (myTimeToUseDestinations > QORRti::DtAbsRealTime()) {
    mask->reset(true);
    return mask;
  }
  if (myActualClass) myActualClass->getForcedDestinations(*mask);
  return mask;
}

std::unique_ptr<DtBitMask> DtRtiObject::getDestinations() const {
  std::unique_ptr<DtBitMask> mask = startMask();
  // An override must not be widened by attribute bits, and a full mask cannot gain any, so both
  // are returned as they are.
  if (myOverride || mask->numSet() == mask->length()) return mask;
  for (DtObjectAttrInfo const& attr : myAttrs) *mask |= *attr.destinations;
  return mask;
}

std::unique_ptr<DtBitMask> DtRtiObject::getDestinations(DtAttributeHandleSet const& set) const {
  std::unique_ptr<DtBitMask> mask = startMask();
  if (myOverride || mask->numSet() == mask->length()) return mask;
  for (unsigned long i = 0; i < set.size(); ++i)
    if (inRange(set.getHandle(i))) *mask |= *myAttrs[set.getHandle(i)].destinations;
  return mask;
}

std::unique_ptr<DtBitMask> DtRtiObject::getDestinations(DtAhvpBase const& values) const {
  std::unique_ptr<DtBitMask> mask = startMask();
  if (myOverride || mask->numSet() == mask->length()) return mask;
  for (unsigned i = 0; i < values.size(); ++i)
    if (inRange(values.getHandle(i))) *mask |= *myAttrs[values.getHandle(i)].destinations;
  // Starts at the base class because the object's own attribute masks were merged above.
  if (myActualClass && myActualClass->baseClass()) getBaseClassDestinations(*mask, values, myActualClass->baseClass());
  return mask;
}

void DtRtiObject::getBaseClassDestinations(DtBitMask& mask, DtAhvpBase const& values, DtObjectClassInfo* cls) const {
  for (; cls; cls = cls->baseClass()) {
    for (unsigned i = 0; i < values.size(); ++i) {
      std::uint64_t const h = values.getHandle(i);
      // A base class can have fewer attributes than the object's class, so a handle beyond its
      // list belongs to a derived class and is skipped. With 3 base attributes, handle 5 is passed
      // over there while handle 2 is looked up.
      if (h >= cls->attrs().size()) continue;
      for (unsigned long federate : cls->attrs()[h].subscribedFederates())
        DtRtiMtdDestinationList::setBit(mask, federate, true);
    }
  }
}

void DtRtiObject::overrideDestinations(DtBitMask const& mask) { myOverride = std::make_unique<DtBitMask>(mask); }

void DtRtiObject::setAllDestinations() {
  for (DtObjectAttrInfo& attr : myAttrs) attr.destinations->reset(true);
}

void DtRtiObject::addAttributeOwner(std::uint64_t federate, DtAttributeHandleSet const& set) {
  for (unsigned long i = 0; i < set.size(); ++i) myAttributeOwners.emplace(set.getHandle(i), federate);
}

// Adds to the given mask without clearing it. When mask is null, a new one is allocated and the
// caller has to delete it.
DtBitMask* DtRtiObject::getAttributeOwnerDestinationMask(DtBitMask* mask) const {
  if (!mask) mask = new DtBitMask(maskLength());
  for (auto const& owner : myAttributeOwners)
    if (owner.first != 0) DtRtiMtdDestinationList::setBit(*mask, owner.second, true);
  if (myOwnerHandle != 0) DtRtiMtdDestinationList::setBit(*mask, myOwnerHandle, true);
  return mask;
}

// ---- update rates --------------------------------------------------------------------------------------------

void DtRtiObject::initUpdateRates(QORRti::DtFedTarget::UpdateRateSet const& rates) {
  // Tiers are numbered from 1 because computeAttrOffset returns 0 for none due, and a due time of
  // 0.0 marks a tier not yet scheduled. Tiers are appended, so a second call would add them again.
  for (DtObjectAttrInfo& attr : myAttrs) {
    std::uint32_t number = 0;
    for (auto const& rate : rates) attr.tiers.push_back(DtObjectAttrInfo::tuple(++number, rate->rate, 0.0));
  }
}

double DtRtiObject::getUpdateRate(std::uint64_t a) const {
  if (!inRange(a) || myAttrs[a].tiers.empty()) throw QORApi::AttributeNotDefined(L"Attribute Not Defined");
  // The front tier is the one due soonest once computeAttrOffset has reordered the queue, so the
  // answer can change between calls.
  return myAttrs[a].tiers.front().rate;
}

std::uint32_t DtRtiObject::computeAttrOffset(std::uint64_t a) {
  if (!inRange(a)) return 0;
  std::deque<DtObjectAttrInfo::tuple>& tiers = myAttrs[a].tiers;
  double const now = aClock.absRealTime();
  // Stopping at the first tier that is not due works only because the queue is kept sorted by due
  // time.
  while (!tiers.empty() && tiers.front().due <= now + DBL_EPSILON) {
    myDueTiers[tiers.front().rate] = tiers.front();
    tiers.pop_front();
  }
  if (myDueTiers.empty()) return 0;
  std::uint32_t const result = myDueTiers.begin()->second.number;
  for (auto& due : myDueTiers) {
    DtObjectAttrInfo::tuple tier = due.second;
    // A tier's first period starts from now; later ones add to the previous due time, so a late
    // call does not shift the rhythm. At time 100, tiers of rate 10 and 2 move to about 100.1 and
    // 100.5; a call at 100.15 then finds only the first and moves it to about 100.2.
    if (tier.due == 0.0) tier.due = now;
    // A rate of zero (a FOM rate given no value) has no period: it never falls due again. Divided by, it would be
    // undefined behaviour.
    tier.due += tier.rate > 0.0f ? static_cast<double>(1.0f / tier.rate) : 1e300;
    // Inserts behind all tiers due earlier, which restores the order that the loop at the top
    // relies on.
    auto place = tiers.begin();
    while (place != tiers.end() && place->due < tier.due) ++place;
    tiers.insert(place, tier);
  }
  // myDueTiers is a member shared by all attributes, so leftovers would be inserted into the next
  // attribute's queue.
  myDueTiers.clear();
  return result;
}

// Limits reception to the subscribed rate. Without a known attribute, a positive rate or an entry
// there is no limit and the value is accepted.
bool DtRtiObject::okToReceive(std::uint64_t a, float tolerance) {
  DtAttrInfo const* info = myKnownClass ? myKnownClass->attrByHandle(a) : nullptr;
  if (!info || info->subscribedRate() <= 0.0f || !inRange(a)) return true;
  double const now = aClock.absRealTime();
  if (now + DBL_EPSILON < myAttrs[a].nextReceiveTime) return false;
  // Moves forward only when a value is accepted, so refused values do not extend the wait. With
  // rate 2 and tolerance 0.1 the next value is accepted (1.0 - 0.1) / 2 = 0.45 later instead of
  // 0.5, which lets slightly early updates through.
  myAttrs[a].nextReceiveTime = now + (1.0 - tolerance) / info->subscribedRate();
  return true;
}
