// The interaction DDM manager's region sets: the defaults, publication sets made for exactly the regions
// asked for, subscription and passive sets derived by adding or removing realizations, what happens to the
// sets when a realization of this federate or another is deleted, announced or modified, and the regions a
// received interaction reports as sent with.
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/Exception.h>

#include "connectMgr.h"
#if defined(QOR_LRC_13)
#include "conveyedRegion13.h"
#include "pHandValSet.h"
#endif
#include "distributedDdmMgr.h"
#include "fomClassMgr.h"
#include "handleHelper.h"
#include "interDdmMgr.h"
#include "interactionClassInfo.h"
#include "lrcGeneration.h"
#include "managerHost.h"

namespace {

// Lets the forms taking one realization share the list code, so the rules for one region and for
// many cannot drift apart.
DtRegionEntryList single(DtRegionRealization* realization) {
  DtRegionEntryList list;
  list.addRegion(realization);
  return list;
}

}  // namespace

// ---- defaults --------------------------------------------------------------------------------------------------

DtInteractionRegionSet* DtInterDataDistMgr::defaultSet(DefaultSets& table, std::uint64_t classHandle,
                                                       std::uint64_t handle, DefaultRole role) {
  // Made on first request and then returned from the table, so a class keeps the same default set
  // and callers may compare pointers. A null result for an unknown class or a missing DDM manager
  // is not stored, so a later call can still succeed.
  auto found = table.find(classHandle);
  if (found != table.end()) return found->second.get();
  DtInteractionClassInfo* record = classRecord(classHandle);
  DtDistributedDataDistMgr* ddm = ddmMgr();
  if (!record || !ddm) return nullptr;
  DtRegionRealization* realization = ddm->defaultRegionRealization();
  auto set = std::make_unique<DtInteractionRegionSet>(handle, record, realization);
  // The realization keeps a plain pointer while the table owns the set. This registration is what
  // lets region changes reach the default sets.
  if (role == DefaultRole::Subscription) realization->addInterSubRegSet(set.get());
  if (role == DefaultRole::Passive) realization->addInterPasRegSet(set.get());
  // The default remote publication set belongs to no federate and is not registered.
  if (role != DefaultRole::RemotePublication) set->setFederateHandle(fedHandle());
  return (table[classHandle] = std::move(set)).get();
}

DtInteractionRegionSet* DtInterDataDistMgr::defaultSubRegionSet(std::uint64_t classHandle) {
  // Handle 0 marks the default subscription set. The code that deletes subscription sets tests for
  // this number to leave the default alone.
  return defaultSet(myDefaultSubRegSets, classHandle, 0, DefaultRole::Subscription);
}

DtInteractionRegionSet* DtInterDataDistMgr::defaultPasRegionSet(std::uint64_t classHandle) {
  // Handle 1 marks the default passive set. It differs from the subscription default because both
  // kinds draw on the same series of handles.
  return defaultSet(myDefaultPasRegSets, classHandle, 1, DefaultRole::Passive);
}

DtInteractionRegionSet* DtInterDataDistMgr::defaultRemotePubRegionSet(std::uint64_t classHandle) {
  // Handle 0 again, without a clash, because publication sets are numbered separately from
  // subscription sets.
  return defaultSet(myDefaultRemotePubRegSets, classHandle, 0, DefaultRole::RemotePublication);
}

// ---- publication sets ------------------------------------------------------------------------------------------

DtInteractionRegionSet* DtInterDataDistMgr::createPubRegionSet(DtRegionRealization* realization,
                                                               DtInteractionClassInfo& record, bool anonymous) {
  return createPubRegionSet(single(realization), record, anonymous);
}

DtInteractionRegionSet* DtInterDataDistMgr::createPubRegionSet(DtRegionEntryList const& list,
                                                               DtInteractionClassInfo& record, bool anonymous) {
  DtDistributedDataDistMgr* ddm = ddmMgr();
  // The handle first: an exhausted pool leaves nothing made and no channel taken.
  std::uint64_t const handle = uniquePubRegSetHandle();
  // Without a DDM manager the set still gets an address, the IPv4 any-address, and the two
  // announcement steps for its regions are left out.
  QORRti::DtInetAddr const channel =
      ddm ? ddm->freeChannel() : QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4);
  auto* set = new DtInteractionRegionSet(&record);
  set->setRegionSetHandle(handle);
  set->setFederateHandle(fedHandle());
  set->setAddress(channel);
  // Null realizations are skipped, so the set can hold fewer regions than the list. Each one
  // entered is also told of the set, which deleteRegion relies on to find it.
  for (auto const& entry : list.map()) {
    if (!entry.second) continue;
    set->addRegion(entry.second);
    entry.second->addInterPubRegSet(set);
  }
  std::uint64_t const c = record.handle();
  addLocalPubRegSet(c, set);
  // Must follow setAddress, since the map entry is filled from the set's own address.
  addLocalAddrMap(c, handle, set->address());
  bool const dual = params() && params()->dualTransmitFirstInteractionRegions() != 0;
  if (ddm) {
    // The regions are announced before the set that names them. In the other order a receiver
    // would meet unknown region handles and have to hold the set among its pending references
    // until processNotifyRegion supplies the realizations.
    ddm->addPendingNotifyRegion(*set);
    ddm->sendPendingNotifyRegion(dual);
  }
  // A set without dimensions is registered here but not announced to the other federates.
  if (set->hasDimensions()) sendRegionSetMsg(DtInterPubRegSet, *set, c, anonymous, dual);
  return set;
}

DtInteractionRegionSet* DtInterDataDistMgr::getPubRegionSet(DtRegionRealization* realization,
                                                            DtInteractionClassInfo& record, bool anonymous) {
  // Looks for a set made of exactly this one region: a set of regions 5 and 7 does not serve a
  // request for 5, as it would publish over more than was asked. A set found is returned without a
  // new announcement, so anonymous matters just when one is created.
  if (DtRegionSetList const* list = myLocalPubRegSets.lookup(record.handle()))
    for (auto const& entry : *list)
      if (entry.second && realization && entry.second->regionCount() == 1 &&
          entry.second->isMemberRegion(realization->handle()))
        return asInter(entry.second);
  return createPubRegionSet(realization, record, anonymous);
}

DtInteractionRegionSet* DtInterDataDistMgr::getPubRegionSet(DtRegionEntryList const& wanted,
                                                            DtInteractionClassInfo& record, bool anonymous) {
  // The same count plus membership of every wanted region means the two are equal. For wanted
  // regions 5 and 7, a set of 5, 7 and 9 contains both but fails on the count, 3 against 2.
  if (DtRegionSetList const* list = myLocalPubRegSets.lookup(record.handle()))
    for (auto const& entry : *list)
      if (entry.second && entry.second->regionCount() == wanted.size() && entry.second->isMemberRegions(wanted))
        return asInter(entry.second);
  return createPubRegionSet(wanted, record, anonymous);
}

// ---- derived subscription and passive sets ---------------------------------------------------------------------

DtInteractionRegionSet* DtInterDataDistMgr::deriveSet(DtRegionEntryList const& list, DtInteractionClassInfo& record,
                                                      DtInteractionRegionSet const* base, bool add, bool passive) {
  // The handle first: a refused one leaves nothing made.
  std::uint64_t const handle = uniqueSubRegSetHandle();
  // The result is linked to its realizations but is not yet in a registry or a class record and
  // not announced; that is left to the caller. The base set is not changed and stays linked, so
  // the caller also has to retire it.
  auto* set = new DtInteractionRegionSet(&record);
  set->setRegionSetHandle(handle);
  set->setFederateHandle(fedHandle());
  // Enters a region in both directions. The choice between passive and active registration matters
  // because deleteRegion and notifyAboutRegionModification ask a realization for the two kinds
  // separately.
  auto enter = [&](DtRegionRealization* r) {
    set->addRegion(r);
    if (passive)
      r->addInterPasRegSet(set);
    else
      r->addInterSubRegSet(set);
  };
  // Built from what remains rather than by removing: a removed region leaves its dimensions behind, and the set
  // would be announced as having dimensions none of its regions has.
  if (base)
    for (auto const& entry : base->regionList().map())
      if (entry.second && (add || !list.hasKey(entry.first))) enter(entry.second);
  // With base 5, 7 and regions 7, 9 to add, region 7 is entered twice but has one key, so the set
  // holds 5, 7, 9. Removing 7 from a base of 5, 7, 9 leaves 5, 9, and this step is skipped.
  if (add)
    for (auto const& entry : list.map())
      if (entry.second) enter(entry.second);
  return set;
}

DtInteractionRegionSet* DtInterDataDistMgr::createSubRegionSet(DtRegionRealization* realization,
                                                               DtInteractionClassInfo& record,
                                                               DtInteractionRegionSet const* base, bool add) {
  // A null base starts from nothing: adding gives a set of the one realization, removing gives an
  // empty set.
  return deriveSet(single(realization), record, base, add, false);
}

DtInteractionRegionSet* DtInterDataDistMgr::createSubRegionSet(DtRegionEntryList const& list,
                                                               DtInteractionClassInfo& record,
                                                               DtInteractionRegionSet const* base, bool add) {
  return deriveSet(list, record, base, add, false);
}

DtInteractionRegionSet* DtInterDataDistMgr::createPasRegionSet(DtRegionRealization* realization,
                                                               DtInteractionClassInfo& record,
                                                               DtInteractionRegionSet const* base, bool add) {
  // Same derivation as for the active side, and its handle comes from the same pool, so an active
  // and a passive set made here do not share a handle.
  return deriveSet(single(realization), record, base, add, true);
}

DtInteractionRegionSet* DtInterDataDistMgr::createPasRegionSet(DtRegionEntryList const& list,
                                                               DtInteractionClassInfo& record,
                                                               DtInteractionRegionSet const* base, bool add) {
  return deriveSet(list, record, base, add, true);
}

// The subscription and passive sides follow the same rules, each with its own default set and registration.
DtInteractionRegionSet* DtInterDataDistMgr::withRegions(DtRegionEntryList const& list, DtInteractionClassInfo& record,
                                                        DtInteractionRegionSet* current, bool passive) {
  // Nothing held yet and just the default region, key 0, asked for: the class's shared default set
  // serves, and no handle is used up.
  if (!current && list.size() == 1 && list.hasKey(0))
    return passive ? defaultPasRegionSet(record.handle()) : defaultSubRegionSet(record.handle());
  // One missing region is enough for a new set. Holding 5 and asking for 5 and 7 gives a new set
  // of both; holding 5 and 7 and asking for 5 returns the current set. The unchanged pointer tells
  // the caller that there is nothing to install or announce.
  if (!current || !current->isMemberRegions(list)) return deriveSet(list, record, current, true, passive);
  return current;
}

DtInteractionRegionSet* DtInterDataDistMgr::withoutRegions(DtRegionEntryList const& list,
                                                           DtInteractionClassInfo& record,
                                                           DtInteractionRegionSet* current, bool passive) {
  // Counts how many of the listed regions the current set has. With none in common, or no current
  // set at all, the caller gets back the pointer it passed in, which means no change.
  unsigned long const k = current ? current->commonRegions(list) : 0;
  if (k == 0) return current;
  // The listed regions are exactly those held, so nothing would remain; null tells the caller that
  // this side of the class has no set any more.
  if (current->regionList() == list) return nullptr;
  // What would remain is the default region alone: the class's default set.
  if (!list.hasKey(0) && current->isMemberRegion(0) && current->regionCount() == k + 1)
    return passive ? defaultPasRegionSet(record.handle()) : defaultSubRegionSet(record.handle());
  // Listed regions that are not held do no harm: holding 5, 7, 9 and dropping 7 and 11 gives k = 1
  // and a new set of 5 and 9.
  return deriveSet(list, record, current, false, passive);
}

DtInteractionRegionSet* DtInterDataDistMgr::addSubRegion(DtRegionRealization* realization,
                                                         DtInteractionClassInfo& record,
                                                         DtInteractionRegionSet* current) {
  // A null realization changes nothing and must be caught here, since a list made from it would
  // have an entry with no region behind it. The other single-region forms below do the same.
  return realization ? withRegions(single(realization), record, current, false) : current;
}

DtInteractionRegionSet* DtInterDataDistMgr::addSubRegionList(DtRegionEntryList const& list,
                                                             DtInteractionClassInfo& record,
                                                             DtInteractionRegionSet* current) {
  return withRegions(list, record, current, false);
}

DtInteractionRegionSet* DtInterDataDistMgr::addPasRegion(DtRegionRealization* realization,
                                                         DtInteractionClassInfo& record,
                                                         DtInteractionRegionSet* current) {
  return realization ? withRegions(single(realization), record, current, true) : current;
}

DtInteractionRegionSet* DtInterDataDistMgr::addPasRegionList(DtRegionEntryList const& list,
                                                             DtInteractionClassInfo& record,
                                                             DtInteractionRegionSet* current) {
  return withRegions(list, record, current, true);
}

// One realization removed is the one-entry list removed.
DtInteractionRegionSet* DtInterDataDistMgr::removeSubRegion(DtRegionRealization* realization,
                                                            DtInteractionClassInfo& record,
                                                            DtInteractionRegionSet* current) {
  return realization ? withoutRegions(single(realization), record, current, false) : current;
}

DtInteractionRegionSet* DtInterDataDistMgr::removeSubRegionList(DtRegionEntryList const& list,
                                                                DtInteractionClassInfo& record,
                                                                DtInteractionRegionSet* current) {
  return withoutRegions(list, record, current, false);
}

DtInteractionRegionSet* DtInterDataDistMgr::removePasRegion(DtRegionRealization* realization,
                                                            DtInteractionClassInfo& record,
                                                            DtInteractionRegionSet* current) {
  return realization ? withoutRegions(single(realization), record, current, true) : current;
}

DtInteractionRegionSet* DtInterDataDistMgr::removePasRegionList(DtRegionEntryList const& list,
                                                                DtInteractionClassInfo& record,
                                                                DtInteractionRegionSet* current) {
  return withoutRegions(list, record, current, true);
}

// ---- region lifecycle ------------------------------------------------------------------------------------------

void DtInterDataDistMgr::deleteRegion(DtRegionRealization& realization) {
  // Retires the sets that use a realization of this federate, class by class. A set goes as a
  // whole: if it covers regions 5 and 7, deleting 5 takes the entire set away.
  std::uint64_t const classes = fom() ? fom()->numInteractions() : 0;
  for (std::uint64_t i = 0; i < classes; ++i) {
    if (DtRegionSetList* pubs = realization.interPubRegSetList(i)) {
      // A copy, because the calls in the loop take sets out of the realization's own list and
      // would invalidate an iterator over it.
      DtRegionSetList const sets(*pubs);
      for (auto const& entry : sets) {
        DtInteractionRegionSet* p = asInter(entry.second);
        if (!p) continue;
        // The address map entry goes while the set can still be asked for its handle; after
        // deleteLocalPubRegSet the pointer must not be used.
        removeLocalAddrMap(i, p->regionSetHandle());
        realization.removeInterPubRegSet(p);
        deleteLocalPubRegSet(p);
      }
    }
    if (DtInteractionRegionSet* s = realization.interSubRegSet(i)) {
      realization.removeInterSubRegSet(s);
      removeLocalSubRegSet(s);
      // The default set is unlinked from the realization and the registry but lives on, since its
      // table owns it and will hand it out again.
      if (s->regionSetHandle() != 0) {
        // The class record would otherwise keep naming the deleted set.
        if (s->classDesc() && s->classDesc()->subRegionSet() == s) s->classDesc()->setSubRegionSet(nullptr);
        // Emptied first, so the message carries the set's handle with no regions and the other
        // federates see the subscription end. It has to be sent before the set is destroyed.
        s->emptyRegions();
        if (s->hasDimensions()) sendRegionSetMsg(DtInterSubRegSet, *s, classOf(*s), false, false);
        destroySubSet(s);
      }
    }
    if (DtInteractionRegionSet* s = realization.interPasRegSet(i)) {
      realization.removeInterPasRegSet(s);
      removePassiveRegSet(s);
      // The passive side follows the same steps with handle 1 as the default, but no message is
      // sent for it.
      if (s->regionSetHandle() != 1) {
        if (s->classDesc() && s->classDesc()->pasRegionSet() == s) s->classDesc()->setPasRegionSet(nullptr);
        destroyPasSet(s);
      }
    }
  }
  // The deleted sets' overlaps went without a leave: the groups follow what is still accepted.
  syncChannels();
}

void DtInterDataDistMgr::notifyAboutRegionModification(DtRegionRealization& realization) {
  std::uint64_t const classes = fom() ? fom()->numInteractions() : 0;
  for (std::uint64_t i = 0; i < classes; ++i) {
    // Each publication set using the region gets an address map delay. This stands before the
    // match lookup on purpose: a class with no matched remote sets leaves the loop there, and its
    // publications would miss the delay.
    if (DtRegionSetList* pubs = realization.interPubRegSetList(i))
      for (auto const& entry : *pubs)
        if (entry.second) addAddrMapDelay(i, entry.second->regionSetHandle());
    DtRegionSetList const* matches = myMatchRegSets.lookup(i);
    if (!matches) continue;
    // The active and the passive set are each evaluated again, because a changed region can begin
    // or cease to overlap remote publications that were already matched to the class.
    if (DtInteractionRegionSet* s = realization.interSubRegSet(i)) evaluateLocalOverlap(*matches, *s);
    if (DtInteractionRegionSet* s = realization.interPasRegSet(i)) evaluateLocalOverlap(*matches, *s);
  }
}

// The counterpart of deleteRegion for a realization of another federate: it discards remote sets
// and sends nothing.
void DtInterDataDistMgr::processDeleteRegion(DtRegionRealization& realization) {
  std::uint64_t const classes = fom() ? fom()->numInteractions() : 0;
  for (std::uint64_t i = 0; i < classes; ++i) {
    if (DtRegionSetList* pubs = realization.interPubRegSetList(i)) {
      DtRegionSetList const sets(*pubs);
      for (auto const& entry : sets) {
        DtInteractionRegionSet* r = asInter(entry.second);
        // Handles alone do not identify a set, as a local one may have the same number. Comparing
        // the pointer with the remote registry's entry makes sure that just the sets held there
        // are discarded.
        if (!r || remotePubRegSet(i, r->regionSetHandle()) != r) continue;
        realization.removeInterPubRegSet(r);
        discardRemotePubRegSet(r);
      }
    }
    if (DtInteractionRegionSet* s = realization.interSubRegSet(i)) {
      // The same ownership test for subscriptions, which are found by federate and class. A set
      // that is not the registered one is left alone.
      if (remoteSubRegSet(s->federateHandle(), i) == s) {
        realization.removeInterSubRegSet(s);
        removeRemoteSubRegSet(s, true);
        // The pending tables hold plain pointers. Without this, a later processNotifyRegion for
        // another region the set was waiting for would write into a deleted set.
        forgetPendingReferences(s);
        delete s;
      }
    }
  }
  // Done last and by handle, so sets still waiting for this realization no longer wait for one
  // that has been deleted.
  forgetRealization(realization.handle());
  // A publication set that went takes the join of its channel with it, unless another set still needs it: a
  // group kept joined for a deleted set would never be left and would count against the system's group limit.
  syncChannels();
}

void DtInterDataDistMgr::forgetRealization(std::uint64_t handle) {
  // Drops the waiting lists for this handle but not the sets in them, which the registries
  // continue to own.
  myPendingPubRegionRefs.erase(handle);
  myPendingSubRegionRefs.erase(handle);
}

void DtInterDataDistMgr::processNotifyRegion(DtRegionRealization& realization, bool newRealization) {
  std::uint64_t const h = realization.handle();
  // A new realization may be one that sets received earlier already name. Those sets were parked
  // under its handle and are completed here, before the overlaps below are worked out, so that the
  // evaluation sees them with this region in place.
  if (newRealization) {
    for (bool const publication : {true, false}) {
      auto& table = publication ? myPendingPubRegionRefs : myPendingSubRegionRefs;
      auto it = table.find(h);
      if (it == table.end()) continue;
      // The list is copied and its table entry erased before the sets are touched, so the handle
      // is no longer pending while they are completed.
      std::vector<DtInteractionRegionSet*> const waiting = it->second;
      table.erase(it);
      for (DtInteractionRegionSet* set : waiting) {
        // The set may have been changed while it waited. If it no longer names this region,
        // entering it would bring back a region its owner has taken out.
        if (!set->regionList().hasKey(h)) continue;
        // The key was in the set already; this supplies the realization, and the registration
        // after it adds the link back from region to set.
        set->addRegion(&realization);
        if (publication)
          realization.addInterPubRegSet(set);
        else
          realization.addInterSubRegSet(set);
      }
    }
  }
  // Runs for new and for modified realizations alike, since either can change what the remote
  // publications using the region overlap with.
  std::uint64_t const classes = fom() ? fom()->numInteractions() : 0;
  for (std::uint64_t i = 0; i < classes; ++i) {
    DtRegionSetList* pubs = realization.interPubRegSetList(i);
    if (!pubs) continue;
    // Evaluated over a copy, so a change to the realization's list during the evaluation does not
    // disturb the loop.
    DtRegionSetList const sets(*pubs);
    for (auto const& entry : sets) {
      DtInteractionRegionSet* r = asInter(entry.second);
      if (!r) continue;
      // Else an HLA 1.3 federate would be given the region as it was before this announcement.
      r->recalculateBoundingRegion();
      // When firstSubscribedClass finds nothing there is no subscription to compare with, and the
      // evaluation is left out for this set.
      if (DtInteractionClassInfo* s = firstSubscribedClass(r->classDesc())) evaluateRemoteOverlap(*r, s);
    }
  }
}

void DtInterDataDistMgr::addPendingPubRegionReference(std::uint64_t realization, DtInteractionRegionSet* set) {
  // Parks a set that names a realization not yet known. A set is listed once per handle even if
  // referenced again, so processNotifyRegion enters it once. The list does not own the set, so
  // whoever deletes the set must also take it out of here.
  std::vector<DtInteractionRegionSet*>& list = myPendingPubRegionRefs[realization];
  if (set && std::find(list.begin(), list.end(), set) == list.end()) list.push_back(set);
}

void DtInterDataDistMgr::addPendingSubRegionReference(std::uint64_t realization, DtInteractionRegionSet* set) {
  // Kept apart from the publication references because processNotifyRegion registers the two kinds
  // with the realization differently.
  std::vector<DtInteractionRegionSet*>& list = myPendingSubRegionRefs[realization];
  if (set && std::find(list.begin(), list.end(), set) == list.end()) list.push_back(set);
}

// ---- conveyed region set ---------------------------------------------------------------------------------------

void DtInterDataDistMgr::calculateRegionSet(DtInteractionClassInfo const* sent, DtInteractionClassInfo const* received,
                                            unsigned long channel, std::set<QORApi::RegionHandle>& regions) {
  // Cleared before any test, so each early return leaves the caller with no regions rather than
  // those of an earlier interaction.
  regions.clear();
#if defined(QOR_LRC_13)
  // HLA 1.3: the RID switch decides, and the federate reads the bounding region of the sender's set from the
  // parameter set it receives; there are no region handles to convey. Channel 0 is the default publication.
  (void)received;
  // Withdraws what an earlier interaction left behind. The returns that follow would otherwise let
  // this interaction appear to have been sent with the previous one's region.
  DtConveyedRegion13<DtPhvps::Map>::leave(nullptr);
  if (!sent || !params() || params()->conveyRegionDesignatorSwitch() == 0) return;
  DtInteractionRegionSet const* from = channel != 0 ? remotePubRegSet(sent->handle(), channel) : nullptr;
  if (channel == 0) {
    // Looked up with find instead of defaultRemotePubRegionSet, so that receiving an interaction
    // does not create a default set as a side effect.
    auto found = myDefaultRemotePubRegSets.find(sent->handle());
    if (found != myDefaultRemotePubRegSets.end()) from = found->second.get();
  }
  if (from && from->boundingRegion()) DtConveyedRegion13<DtPhvps::Map>::leave(from->boundingRegion());
  return;
#endif
  // Channel 0 is the default publication and has no regions to report. Nothing is conveyed either
  // when the object model's switch is off or the delivered class has no dimensions.
  if (channel == 0 || !sent || !received || !fom() || !fom()->conveyRegionDesignatorSets() ||
      received->dimensions().empty())
    return;
  // The channel number is the handle of the sender's publication set. If that set is not known
  // here, the interaction is reported without regions.
  DtInteractionRegionSet const* r = remotePubRegSet(sent->handle(), channel);
  if (!r) return;
  std::set<unsigned long> const& available = received->dimensions();
  // std::includes needs both ranges in ascending order, which std::set guarantees. With dimensions
  // 2 and 5 available, a region over 2 is within and one over 2 and 7 is not; an empty set of
  // dimensions is within any.
  auto within = [&](std::set<unsigned long> const& dims) {
    return std::includes(available.begin(), available.end(), dims.begin(), dims.end());
  };
  DtDistributedDataDistMgr* ddm = ddmMgr();
  // Narrowing comes up when the interaction is delivered as a different class from the one sent
  // and the sent class has a dimension the delivered one lacks. In all other cases the sender's
  // region handles are passed on as they are.
  bool const narrow = ddm && params() && params()->conveyOnlyAvailableDimensions() != 0 && sent != received &&
                      !within(sent->dimensions());
  for (auto const& entry : r->regionList().map()) {
    // A region whose realization has not arrived yet is left out; the others are still reported.
    if (!entry.second) continue;
    // A region over dimensions the delivered class lacks reaches the federate narrowed to those it has. The
    // narrowed copies are kept per source rather than made anew each time: a handle given with an earlier
    // interaction would otherwise come to name another region.
    std::uint64_t const handle = !narrow || within(entry.second->dimensionHandles(true))
                                     ? entry.first
                                     : ddm->constructConveyedRegion(*entry.second, available);
    // Handle 0 is the key of the default region, which is not reported to the federate as a region
    // of its own.
    if (handle != 0) regions.insert(QORApi::makeRegionHandle(handle));
  }
}
