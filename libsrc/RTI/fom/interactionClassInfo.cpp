/*
 * Tracks which remote federates want one interaction class, decides from that whether sending it
 * is worthwhile, and works out where its traffic goes. The remote subscribe and unsubscribe calls
 * change the subscriber maps and, while smart forwarding is on, the matching bit masks; they then
 * call updateRelevance when the subscriber count reaches or leaves zero. updateRelevance queues
 * start and stop notices in the DtDeclarationSink and passes the result down to the subclasses.
 * getDestinations reads the masks back and merges in override, base class and forced destinations.
 * The parameter list starts as a copy of the base's, with each parameter's handle equal to its
 * position.
 */
#include "interactionClassInfo.h"

#include <QOR/qzutil/qzPrint.h>
#include <RTI/Exception.h>

#include <cstring>

#include "classNameRules.h"
#include "declarationSink.h"
#include "regionSetFace.h"

using QORRti::DtString;

// Records size their masks from DtClassRouting::maxDestinations() when they are built, so a
// different limit has to be in place before the first record exists.
unsigned int DtClassRouting::theMaxDestinations = 512;
// While this is off, subscriptions are entered in the maps but set or clear no destination bits.
bool DtClassRouting::theSmartForwarding = false;

namespace {
// Cuts a federate handle to its low 32 bits for use as a map key. Where unsigned long has 64 bits,
// 0x100000001 and 1 share a key, and the later entry replaces the earlier one.
std::uint32_t key32(unsigned long value) { return static_cast<std::uint32_t>(value); }
}  // namespace

DtParamInfo::DtParamInfo() : DtParamInfo("", 0) {}

// A new parameter starts with the 1.3 FOM type, so the owning class has to call setFomType before
// isName compares by the rule of another type.
DtParamInfo::DtParamInfo(char const* name, std::uint64_t handle)
    : myName(name), myHandle(handle), myFomType(QORRti::DtFomType13), mySubscribed(0), myPublished(0) {}

DtParamInfo& DtParamInfo::operator=(DtParamInfo const& o) {
  if (this == &o) return *this;
  myName = o.myName;
  mySemantics = o.mySemantics;
  myHandle = o.myHandle;
  mySubscribed = o.mySubscribed;
  myPublished = o.myPublished;
  return *this;
}

// Under the 1.3 type the comparison goes through caseCompare; under other types the text must
// equal the name exactly.
bool DtParamInfo::isName(char const* text) const {
  if (text == nullptr) return false;
  return myFomType == QORRti::DtFomType13 ? myName.caseCompare(text) : myName == text;
}

void DtParamInfo::print() const { QORRti::DtInfo("-  (%03d)%s\n", static_cast<int>(myHandle), myName.c_str()); }

// The FOM type is left out, in step with operator=, so the target of an assignment equals its
// source even when their types differ.
bool DtParamInfo::operator==(DtParamInfo const& o) const {
  return myName == o.myName && mySemantics == o.mySemantics && myHandle == o.myHandle &&
         mySubscribed == o.mySubscribed && myPublished == o.myPublished;
}

// Builds the record and, given a base, takes over its FOM type and parameters and registers with
// it. The base must therefore be complete first: parameters added to it later do not reach this
// record.
DtInteractionClassInfo::DtInteractionClassInfo(char const* name, DtInteractionClassInfo* baseClass,
                                               std::uint64_t handle, QORRti::DtSharingType_enum sharing,
                                               DtString const& semantics, QORRti::DtTransportType transport,
                                               QORRti::DtOrderType order)
    : myName(name),
      myHandle(handle),
      myDiscoveredHandle(0),
      mySpaceHandle(0),
      myFomType(QORRti::DtFomType13),
      mySubscribed(0),
      myPublished(0),
      myBaseClass(baseClass),
      myTransport(transport),
      mySemantics(semantics),
      mySharing(sharing),
      myRelevanceOverride(false),
      mySentBestEffort(0),
      myReceivedBestEffort(0),
      mySentReliable(0),
      myReceivedReliable(0),
      myOrder(order),
      myInheritedParamCount(0),
      myDestinations(DtClassRouting::maxDestinations()),
      myForcedUntil(0.0),
      myRelevant(false),
      myDestAddr(QORRti::DtInetUtils::DtInetAddrIPv4),
      myDestDevice(QORRti::DtInetUtils::DtInetAddrIPv4),
      myRegionDestinations(DtClassRouting::maxDestinations()),
      myAllDestinations(DtClassRouting::maxDestinations()),
      mySubRegionSet(nullptr),
      myPasRegionSet(nullptr),
      myUnknown(false) {
  if (!baseClass) return;
  // The type has to be set before the parameters are added, because addParam both compares names
  // and stamps new entries with it.
  myFomType = baseClass->fomType();
  myInheritedParamCount = static_cast<std::int32_t>(baseClass->numParameters());
  // Appending in the base's order gives each inherited parameter the handle it has in the base.
  // Name and semantics are copied, while the base's publish and subscribe flags are not.
  for (DtParamInfo const& p : baseClass->params()) addParam(p.name().c_str(), p.semantics(), false);
  // The base keeps a plain pointer, so this record must stay at its address for as long as the
  // base walks its subclasses.
  baseClass->addSubclass(this);
}

// The copy has no base and no subclasses until setBaseClass links it, so isOfClass knows just its
// own handle and relevance comes from its own subscribers. Remote subscribers, tallies and forced
// or overridden masks do come along, the masks as separate objects.
DtInteractionClassInfo::DtInteractionClassInfo(DtInteractionClassInfo const& o)
    : myName(o.myName),
      myHandle(o.myHandle),
      myDiscoveredHandle(o.myDiscoveredHandle),
      mySpaceHandle(o.mySpaceHandle),
      myDimensions(o.myDimensions),
      myFomType(o.myFomType),
      mySubscribed(o.mySubscribed),
      myPublished(o.myPublished),
      myBaseClass(nullptr),
      myTransport(o.myTransport),
      mySemantics(o.mySemantics),
      mySharing(o.mySharing),
      myRelevanceOverride(o.myRelevanceOverride),
      mySentBestEffort(o.mySentBestEffort),
      myReceivedBestEffort(o.myReceivedBestEffort),
      mySentReliable(o.mySentReliable),
      myReceivedReliable(o.myReceivedReliable),
      myOrder(o.myOrder),
      myParams(o.myParams),
      myInheritedParamCount(o.myInheritedParamCount),
      myRemoteSubscribers(o.myRemoteSubscribers),
      myRemotePassiveSubscribers(o.myRemotePassiveSubscribers),
      myDestinations(o.myDestinations),
      myForcedDestinations(o.myForcedDestinations ? new DtBitMask(*o.myForcedDestinations) : nullptr),
      myDestinationOverride(o.myDestinationOverride ? new DtBitMask(*o.myDestinationOverride) : nullptr),
      myForcedUntil(o.myForcedUntil),
      myRelevant(o.myRelevant),
      myDestAddr(o.myDestAddr),
      myDestDevice(o.myDestDevice),
      myRegionSubscribers(o.myRegionSubscribers),
      myRegionDestinations(o.myRegionDestinations),
      myAllDestinations(o.myDestinations | o.myRegionDestinations),
      mySubRegionSet(nullptr),
      myPasRegionSet(nullptr),
      myUnknown(false) {
  // Parameters keep their FOM type (assignment would not carry it).
  for (std::size_t i = 0; i < myParams.size(); ++i) myParams[i].setFomType(o.myParams[i].fomType());
}

// Frees what the members own, including the forced and override masks. Subclass records and region
// sets are held by plain pointer and left alone.
DtInteractionClassInfo::~DtInteractionClassInfo() {}

// The duplicate test covers inherited parameters too, since paramByName scans the whole list. Both
// checks come before any change, so a throw leaves the list as it was.
void DtInteractionClassInfo::addParam(char const* name, DtString const& semantics, bool sorted) {
  if (paramByName(name) != nullptr) throw QORApi::RTIinternalError(L"two parameters with the same name\n");
  // Inherited parameters count towards the limit: with 300 present, 301 exceeds it and the call
  // throws.
  if (myParams.size() + 1 > static_cast<std::size_t>(theMaxParams)) {
    throw QORApi::RTIinternalError(L"Attempted to add more than theMaxParams parameters to interaction.\n");
  }
  if (sorted) {
    addParamSorted(name, semantics);
  } else {
    addParamUnsorted(name, semantics);
  }
}

// The size is read before the append, so the new handle is the index of the new entry.
void DtInteractionClassInfo::addParamUnsorted(char const* name, DtString const& semantics) {
  myParams.emplace_back(name, myParams.size());
  myParams.back().setFomType(myFomType);
  myParams.back().setSemantics(semantics);
}

// Inserts in strcmp order among the class's own parameters, leaving the inherited ones in front
// untouched. With two inherited and b and d at 2 and 3, adding c gives p = 3 and moves d to handle
// 4.
void DtInteractionClassInfo::addParamSorted(char const* name, DtString const& semantics) {
  std::size_t p = myParams.size();
  std::size_t start = myInheritedParamCount < 0 ? 0 : static_cast<std::size_t>(myInheritedParamCount);
  for (std::size_t i = start; i < myParams.size(); ++i) {
    int cmp = std::strcmp(myParams[i].name().c_str(), name);
    if (cmp == 0) {
      QORRti::DtVerbose("Warning: attempted to add duplicate parameter %s to interaction class %s\n", name,
                        myName.c_str());
      return;
    }
    if (cmp > 0) {
      p = i;
      break;
    }
  }
  myParams.insert(myParams.begin() + static_cast<std::ptrdiff_t>(p), DtParamInfo(name, p));
  for (std::size_t i = p; i < myParams.size(); ++i) myParams[i].setHandle(i);
  // The FOM type is set after the insertion because shifting elements inside the vector uses
  // assignment, which leaves the type of the slot in place.
  myParams[p].setFomType(myFomType);
  myParams[p].setSemantics(semantics);
}

// Compares against the whole stored name; isName goes through DtClassNameMatches and
// theInteractionRoots instead.
bool DtInteractionClassInfo::isFullName(char const* text) const {
  if (text == nullptr) return false;
  return myFomType == QORRti::DtFomType13 ? myName.caseCompare(text) : myName == text;
}

bool DtInteractionClassInfo::isName(char const* text) const {
  return DtClassNameMatches(myName, myFomType == QORRti::DtFomType13, text, theInteractionRoots);
}

DtParamInfo* DtInteractionClassInfo::paramByName(char const* name) {
  return const_cast<DtParamInfo*>(static_cast<DtInteractionClassInfo const*>(this)->paramByName(name));
}

DtParamInfo const* DtInteractionClassInfo::paramByName(char const* name) const {
  if (name == nullptr) return nullptr;
  for (DtParamInfo const& p : myParams) {
    if (p.isName(name)) return &p;
  }
  return nullptr;
}

// Uses the handle as an index, which works because the add methods keep handle and position equal.
// An index past the end gives null.
DtParamInfo* DtInteractionClassInfo::paramByHandle(unsigned long handle) {
  return handle < myParams.size() ? &myParams[handle] : nullptr;
}

DtParamInfo const* DtInteractionClassInfo::paramByHandle(unsigned long handle) const {
  return handle < myParams.size() ? &myParams[handle] : nullptr;
}

unsigned long DtInteractionClassInfo::paramHandle(char const* name) const {
  DtParamInfo const* p = paramByName(name);
  if (!p) throw QORApi::NameNotFound(L"");
  return p->handle();
}

DtString const& DtInteractionClassInfo::paramName(unsigned long handle) const {
  DtParamInfo const* p = paramByHandle(handle);
  if (!p) throw QORApi::InteractionParameterNotDefined(L"");
  return p->name();
}

// Links both directions but copies neither parameters nor FOM type. A former base is not told, and
// a second call with the same base registers this record twice, so use it once on a record without
// a base.
void DtInteractionClassInfo::setBaseClass(DtInteractionClassInfo* base) {
  myBaseClass = base;
  if (base) base->addSubclass(this);
}

// Walks from this class up to the root, so a class counts as being of its own class.
bool DtInteractionClassInfo::isOfClass(std::uint64_t classHandle) const {
  for (DtInteractionClassInfo const* c = this; c; c = c->myBaseClass) {
    if (c->myHandle == classHandle) return true;
  }
  return false;
}

// A repeated call returns at once, so notices and destinations are set up once per publication.
void DtInteractionClassInfo::publish(DtDeclarationSink* mgr) {
  if (myPublished) return;
  myPublished = 1;
  // Covers a class that had subscribers before it was published. updateRelevance queues a notice
  // when relevance changes, and here it has changed already.
  if (relevant() && mgr) mgr->addPendingStartInters(myHandle);
  if (!mgr) return;
  DtBitMask all(DtClassRouting::maxDestinations());
  all.reset(true);
  // Either way traffic first goes to all destinations. The first branch adds a mask that lasts for
  // the forwarding delay; the second fills the regular masks, where bits stay until an
  // unsubscription clears them.
  if (mgr->smartForwardingLevel() == 0 || !mgr->routeToAllByDefault()) {
    forceDestinations(all, mgr->forwardingDelay());
  } else {
    myDestinations.reset(true);
    myAllDestinations.reset(true);
    if (mgr->dataDistMgmt()) myRegionDestinations.reset(true);
  }
}

// A federate that is already an active subscriber changes nothing. Relevance is recomputed at a
// count of 1, as a higher count means that another subscription had made the class relevant
// before.
void DtInteractionClassInfo::remoteSubscribe(unsigned long federate, DtDeclarationSink* mgr) {
  if (remoteFederateIsSubscribed(federate)) return;
  addRemoteSubscription(federate);
  QORRti::DtDebug("RemoteSubscribe to %d from: %d\n", static_cast<int>(myHandle), static_cast<int>(federate));
  QORRti::DtDebug("Num federates: %d\n", static_cast<int>(numRemoteFederatesSubscribed()));
  if (numRemoteFederatesSubscribed() == 1) updateRelevance(mgr);
}

// A passive subscriber gets its destination bit but does not count for relevance, so the sink is
// unused and no start notice follows.
void DtInteractionClassInfo::remotePassiveSubscribe(unsigned long federate, DtDeclarationSink*) {
  if (remoteFederateIsSubscribed(federate)) {
    QORRti::DtWarn << "DtInteractionClassInfo:: "
                   << "Attempted RemotePassive subscribe for federate that is "
                   << "already subscribed!  Should have been unsubbed first!\n";
    return;
  }
  addRemotePassiveSubscription(federate);
  QORRti::DtDebug("RemotePassiveSubscribe to %d from: %d\n", static_cast<int>(myHandle), static_cast<int>(federate));
  QORRti::DtDebug("Num federates: %d\n", static_cast<int>(numRemoteFederatesSubscribed()));
}

void DtInteractionClassInfo::remoteUnsubscribe(unsigned long federate, DtDeclarationSink* mgr,
                                               bool forSmartForwarding) {
  // With smart forwarding on, the call goes ahead even for an unknown federate, because publish
  // may have set its bit without any map entry.
  if (!DtClassRouting::smartForwardingEnabled() && !remoteFederateIsSubscribed(federate)) return;
  deleteRemoteSubscription(federate, forSmartForwarding);
  QORRti::DtDebug("RemoteUnsubscribe to %d from: %d\n", static_cast<int>(myHandle), static_cast<int>(federate));
  QORRti::DtDebug("Num federates: %d\n", static_cast<int>(numRemoteFederatesSubscribed()));
  if (numRemoteFederatesSubscribed() == 0) updateRelevance(mgr);
}

// A federate holds one region set per class; a new one replaces the old, and the same one again is
// ignored.
void DtInteractionClassInfo::remoteSubscribe(unsigned long federate, unsigned long regionSet, DtDeclarationSink* mgr) {
  auto it = myRegionSubscribers.find(key32(federate));
  if (it != myRegionSubscribers.end() && it->second == regionSet) return;
  // The count is taken before the change because replacing a region set leaves it the same.
  // Testing for 1 afterwards would also fire when the sole subscriber merely switches sets.
  unsigned long before = numRemoteFederatesSubscribed();
  addRemoteSubscription(federate, regionSet);
  QORRti::DtDebug("RemoteSubscribeWithRegion to %d from: %lu with %lu\n", static_cast<int>(myHandle), federate,
                  regionSet);
  QORRti::DtDebug("Num federates: %d\n", static_cast<int>(numRemoteFederatesSubscribed()));
  if (before == 0) updateRelevance(mgr);
}

void DtInteractionClassInfo::remoteUnsubscribeRegion(unsigned long federate, unsigned long regionSet,
                                                     DtDeclarationSink* mgr) {
  // Only the region set now on record can be withdrawn. If a federate went from set 4 to set 7, a
  // late withdrawal of 4 is ignored and 7 stays.
  if (!remoteFederateIsSubscribedWithRegion(federate, regionSet)) return;
  deleteRemoteSubscription(federate, regionSet);
  QORRti::DtDebug("RemoteUnsubscribe to %d from: %d with %lu\n", static_cast<int>(myHandle), static_cast<int>(federate),
                  regionSet);
  QORRti::DtDebug("Num federates: %d\n", static_cast<int>(numRemoteFederatesSubscribed()));
  if (numRemoteFederatesSubscribed() == 0) updateRelevance(mgr);
}

bool DtInteractionClassInfo::remoteFederateIsSubscribed(unsigned long federate) const {
  return myRemoteSubscribers.count(key32(federate)) != 0;
}

bool DtInteractionClassInfo::remoteFederateIsSubscribedWithRegion(unsigned long federate) const {
  return myRegionSubscribers.count(key32(federate)) != 0;
}

// A federate without an entry reads as region set 0, so asking about 0 gives true for it.
bool DtInteractionClassInfo::remoteFederateIsSubscribedWithRegion(unsigned long federate,
                                                                  unsigned long regionSet) const {
  auto it = myRegionSubscribers.find(key32(federate));
  return (it == myRegionSubscribers.end() ? 0 : it->second) == regionSet;
}

// Passive subscribers are left out, and a federate with both a plain and a region subscription
// counts twice. The callers rely on it for the steps between 0 and 1.
unsigned long DtInteractionClassInfo::numRemoteFederatesSubscribed() const {
  return myRemoteSubscribers.size() + myRegionSubscribers.size();
}

// Lists the active subscribers without regions, as full handles in ascending order of their 32-bit
// keys.
std::vector<unsigned long> DtInteractionClassInfo::subscribedFederates() const {
  std::vector<unsigned long> out;
  for (auto const& e : myRemoteSubscribers) out.push_back(e.second);
  return out;
}

// Has to follow each change of either mask, because getDestinations reads the stored union and not
// its two parts.
void DtInteractionClassInfo::recomputeAllDestinations() { myAllDestinations = myDestinations | myRegionDestinations; }

void DtInteractionClassInfo::addRemoteSubscription(unsigned long federate) {
  myRemoteSubscribers[key32(federate)] = federate;
  if (DtClassRouting::smartForwardingEnabled()) myDestinations.setBit(DtClassRouting::bitOf(federate), true);
  recomputeAllDestinations();
}

void DtInteractionClassInfo::addRemotePassiveSubscription(unsigned long federate) {
  myRemotePassiveSubscribers[key32(federate)] = federate;
  if (DtClassRouting::smartForwardingEnabled()) myDestinations.setBit(DtClassRouting::bitOf(federate), true);
  recomputeAllDestinations();
}

// Active and passive subscriptions share one bit, so both entries go before it is cleared. With
// forSmartForwarding the region bit goes too, although the region entry stays in its map; without
// it, a region subscriber remains a destination.
void DtInteractionClassInfo::deleteRemoteSubscription(unsigned long federate, bool forSmartForwarding) {
  myRemoteSubscribers.erase(key32(federate));
  myRemotePassiveSubscribers.erase(key32(federate));
  if (DtClassRouting::smartForwardingEnabled()) {
    myDestinations.setBit(DtClassRouting::bitOf(federate), false);
    if (forSmartForwarding) myRegionDestinations.setBit(DtClassRouting::bitOf(federate), false);
  }
  recomputeAllDestinations();
}

void DtInteractionClassInfo::addRemoteSubscription(unsigned long federate, unsigned long regionSet) {
  myRegionSubscribers[key32(federate)] = regionSet;
  if (DtClassRouting::smartForwardingEnabled()) myRegionDestinations.setBit(DtClassRouting::bitOf(federate), true);
  recomputeAllDestinations();
}

// The region set needs no check here, as there is one entry per federate; remoteUnsubscribeRegion
// has compared it already.
void DtInteractionClassInfo::deleteRemoteSubscription(unsigned long federate, unsigned long) {
  myRegionSubscribers.erase(key32(federate));
  if (DtClassRouting::smartForwardingEnabled()) myRegionDestinations.setBit(DtClassRouting::bitOf(federate), false);
  recomputeAllDestinations();
}

// A class is relevant if it has subscribers of its own or its base is relevant, as a subscription
// to a base class covers its subclasses. A first subscriber to the base thus also queues a start
// notice for a published subclass that has none. Without a sink nothing is updated.
void DtInteractionClassInfo::updateRelevance(DtDeclarationSink* mgr) {
  if (!mgr) return;
  bool baseRelevant = myBaseClass && myBaseClass->relevant();
  bool irrelevant = numRemoteFederatesSubscribed() < 1 && !baseRelevant;
  // Both tests compare the old state with the new one, so they must run before myRelevant is
  // overwritten.
  if (!relevant() && !irrelevant && myPublished) mgr->addPendingStartInters(myHandle);
  if (relevant() && irrelevant && myPublished) mgr->addPendingStopInters(myHandle);
  myRelevant = !irrelevant;
  // The subclasses come last because they read this class's new relevance through relevant().
  for (DtInteractionClassInfo* sub : mySubclasses) sub->updateRelevance(mgr);
}

DtBitMask DtInteractionClassInfo::getDestinations(bool includeBase) {
  // An override replaces the class's own masks, but base class and forced destinations are still
  // added below.
  DtBitMask result(myDestinationOverride ? *myDestinationOverride : myAllDestinations);
  if (includeBase && myBaseClass) result |= myBaseClass->getDestinations(true);
  // There is no timer: an expired mask is dropped at the next call. Forced at clock 100.0 with a
  // delay of 5.0, it still counts at 104.9 and is gone at 105.0.
  if (myForcedDestinations && myForcedUntil >= 0.0 && myClock.absRealTime() >= myForcedUntil) {
    myForcedDestinations.reset();
  }
  if (myForcedDestinations) result |= *myForcedDestinations;
  return result;
}

// A negative delay is stored unchanged and means that the mask does not expire. A delay of 0 ends
// it at the next getDestinations call. A new mask replaces the previous one along with its
// deadline.
void DtInteractionClassInfo::forceDestinations(DtBitMask const& mask, double delay) {
  myForcedDestinations.reset(new DtBitMask(mask));
  myForcedUntil = delay >= 0.0 ? myClock.absRealTime() + delay : delay;
}

// Subscriptions go on updating the regular masks underneath, so clearing the override brings back
// the current state and not the one from before it.
void DtInteractionClassInfo::overrideDestinations(DtBitMask const& mask) {
  myDestinationOverride.reset(new DtBitMask(mask));
}

void DtInteractionClassInfo::clearDestinationOverride() { myDestinationOverride.reset(); }

// Address and device are each replaced only where they still hold the old value, so a class with
// its own setting keeps it. The recursion goes on below such a class all the same.
void DtInteractionClassInfo::setDestination(QORRti::DtInetAddr const& newAddr, QORRti::DtInetAddr const& newDevice,
                                            bool recursive, QORRti::DtInetAddr const& oldAddr,
                                            QORRti::DtInetAddr const& oldDevice) {
  if (myDestAddr == oldAddr) myDestAddr = newAddr;
  if (myDestDevice == oldDevice) myDestDevice = newDevice;
  if (recursive) {
    for (DtInteractionClassInfo* sub : mySubclasses) sub->setDestination(newAddr, newDevice, true, oldAddr, oldDevice);
  }
}

// A region set without dimensions does not count as a region subscription.
bool DtInteractionClassInfo::subscribedWithRegion() const {
  return (mySubRegionSet && mySubRegionSet->hasDimensions()) || (myPasRegionSet && myPasRegionSet->hasDimensions());
}

std::uint64_t DtInteractionClassInfo::sentTally(int transport) const {
  return transport != 0 ? mySentReliable : mySentBestEffort;
}
void DtInteractionClassInfo::incrementSentTally(int transport) {
  // Both arms are lvalues of one type, so the conditional yields the member itself and the
  // increment changes it.
  ++(transport != 0 ? mySentReliable : mySentBestEffort);
}
void DtInteractionClassInfo::setSentTally(std::uint64_t value, int transport) {
  (transport != 0 ? mySentReliable : mySentBestEffort) = value;
}
std::uint64_t DtInteractionClassInfo::receiveTally(int transport) const {
  return transport != 0 ? myReceivedReliable : myReceivedBestEffort;
}
void DtInteractionClassInfo::incrementReceiveTally(int transport) {
  ++(transport != 0 ? myReceivedReliable : myReceivedBestEffort);
}
void DtInteractionClassInfo::setReceiveTally(std::uint64_t value, int transport) {
  (transport != 0 ? myReceivedReliable : myReceivedBestEffort) = value;
}

// True when the class adds no parameters of its own, for example with three in total and three
// inherited.
bool DtInteractionClassInfo::isScaffolding() const {
  return myParams.empty() || static_cast<std::int32_t>(myParams.size()) == myInheritedParamCount;
}

// Climbs both chains in step and compares the names below the root; the classes' own names are not
// looked at. Chains of different length differ, as both must run out together.
bool DtInteractionClassInfo::sameAncestry(DtInteractionClassInfo const& other) const {
  DtInteractionClassInfo const* mine = myBaseClass;
  DtInteractionClassInfo const* theirs = other.myBaseClass;
  while (mine && theirs) {
    bool rooted;
    if (DtNameBelowRoot(mine->myName.c_str(), theInteractionRoots, rooted) !=
        DtNameBelowRoot(theirs->myName.c_str(), theInteractionRoots, rooted))
      return false;
    mine = mine->myBaseClass;
    theirs = theirs->myBaseClass;
  }
  return mine == nullptr && theirs == nullptr;
}

// Names are unique within a list, so equal sizes plus a match for each name in a mean the same set
// in any order. Semantics are not compared.
bool DtInteractionClassInfo::sameParamsUnsorted(std::vector<DtParamInfo> const& a, std::vector<DtParamInfo> const& b) {
  if (a.size() != b.size()) return false;
  for (DtParamInfo const& p : a) {
    bool found = false;
    for (DtParamInfo const& q : b) {
      if (p.name() == q.name()) {
        found = true;
        break;
      }
    }
    if (!found) return false;
  }
  return true;
}

// Compares position by position, so the same parameters in another order count as different.
bool DtInteractionClassInfo::sameParamsSorted(std::vector<DtParamInfo> const& a, std::vector<DtParamInfo> const& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].name() != b[i].name() || !a[i].sameDataTypes(b[i]) || !a[i].sameSemantics(b[i])) return false;
  }
  return true;
}

// The name test follows a's FOM type. Parameters may be in any order, and handles, semantics and
// base classes play no part.
bool DtInteractionClassInfo::sameInteractionClass(DtInteractionClassInfo const& a, DtInteractionClassInfo const& b) {
  bool name = a.isName(b.name().c_str());
  bool sharing = a.mySharing == b.mySharing;
  bool transport = a.myTransport == b.myTransport;
  bool order = a.myOrder == b.myOrder;
  bool params = sameParamsUnsorted(a.myParams, b.myParams);
  return name && sharing && transport && order && params;
}

void DtInteractionClassInfo::print() const {
  // Own parameters start where the base's end: with 5 in total and 2 in the base, the count shown
  // is 3 and handles 2 to 4 are listed.
  unsigned long inherited = myBaseClass ? myBaseClass->numParameters() : 0;
  QORRti::DtInfo("+ (%03d)%s %s %s parameter count: %d space: %d (", static_cast<int>(myHandle), myName.c_str(),
                 myTransport == QORRti::DtReliable ? "Reliable" : "BestEffort",
                 myOrder != QORRti::DtReceive ? "TimeStamp" : "Receive", static_cast<int>(myParams.size() - inherited),
                 static_cast<int>(mySpaceHandle));
  for (unsigned long d : myDimensions) QORRti::DtInfo("%d, ", static_cast<int>(d));
  QORRti::DtInfo(")\n");
  for (DtParamInfo const& p : myParams) {
    if (!myBaseClass || !myBaseClass->paramByHandle(p.handle())) p.print();
  }
}
