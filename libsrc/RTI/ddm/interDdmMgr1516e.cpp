/*
 * Subscribes, unsubscribes and sends interactions with sets of regions for HLA 1516e, and applies
 * HLA 1.3 rules where QOR_LRC_13 is defined. Region handles go through collectRegions, which
 * checks them and gathers their realizations before any subscription changes. The active and
 * passive methods then build the class's new region sets, while installActive and installPassive
 * put in place what remains after regions have left a side. A replaced set leaves the lists before
 * it is destroyed, and its successor is registered with its realizations last. Plain declarations
 * work through the default region, handle 0.
 */
#include "interDdmMgr1516e.h"

#include <RTI/Exception.h>

#include "distributedDdmMgr.h"
#include "fomClassMgr.h"
#include "handleHelper.h"
#include "interactionClassInfo.h"
#include "interactionGate.h"
#include "managerHost.h"
#if defined(QOR_LRC_13)
#include <QOR/rtisupport/RIDparams.h>

#include "regionContext13.h"
#endif
#include "spaceInfo.h"

namespace {

// The collected realizations live for one call: emptied on the way out, also when a check throws.
class CallList {
 public:
  ~CallList() { list.removeAll(); }
  DtRegionEntryList list;
};

}  // namespace

DtInteractionMgr* DtInterDataDistMgr1516e::create(DtManagerHost* federateMgr) {
  return new DtInterDataDistMgr1516e(federateMgr);
}

DtInterDataDistMgr1516e::DtInterDataDistMgr1516e(DtManagerHost* federateMgr) : DtInterDataDistMgr(federateMgr) {}

// Adds one realization per handle to the list, or throws at the first handle that fails a check.
// What was gathered until then stays in the list, so the caller has to empty it on that path too,
// as CallList does.
void DtInterDataDistMgr1516e::collectRegions(DtInteractionClassInfo const& record,
                                             std::set<QORApi::RegionHandle> const& regions, DtRegionEntryList& list) {
  DtDistributedDataDistMgr* ddm = ddmMgr();
  if (!ddm) throw QORApi::RTIinternalError(L"Data distribution management is not available");
#if !defined(QOR_LRC_13)
  std::set<unsigned long> const& available = record.dimensions();
  DtSpaceInfo const* global = fom() ? fom()->spaceByHandle(1) : nullptr;
#endif
  for (QORApi::RegionHandle const& handle : regions) {
    unsigned long const value = QORApi::makeRegionHandleImpl(handle);
    DtDistributedRegion* region = ddm->localDistributedRegion(value);
    // A region known from another federate and one not known at all are told apart by their
    // errors.
    if (!region) {
      if (ddm->remoteRegionRealization(value)) throw QORApi::RegionNotCreatedByThisFederate(L"");
      throw QORApi::InvalidRegion(L"Region unknown.");
    }
    // The class's dimensions that the region does not name itself. It stays empty for the default
    // region, which skips the commit and context checks.
    std::set<unsigned long> defaults;
    if (region->handle() != 0) {
#if defined(QOR_LRC_13)
      // Has to run ahead of the commit test below, which would otherwise refuse a region on its
      // first use.
      DtCommitOnFirstUse13(*ddm, *region);
#endif
      if (!region->wasCommited()) throw QORApi::InvalidRegion(L"Region Not Committed");
#if defined(QOR_LRC_13)
      // An HLA 1.3 region covers all of its routing space; the space decides, and no dimension is defaulted.
      if (!DtValidRegionContext13(fom(), params()->extend13and1516interop() != 0, record.spaceHandle(), *region))
        throw QORApi::InvalidRegionContext(L"");
#else
      std::set<unsigned long> const& own = region->dimensionHandles();
      // One dimension outside the class's own is enough to refuse the region: with {1, 2, 3}
      // available, a region on {2, 4} fails because of 4.
      for (unsigned long d : own)
        if (!available.count(d))
          throw QORApi::InvalidRegionContext(L"Region dimensions must be subset of available dimensions");
      // With {1, 2, 3} available and a region on {2}, defaults becomes {1, 3}, less those marked
      // as excluded. A dimension the space does not know is left out as well.
      for (unsigned long d : available) {
        if (own.count(d) || !global) continue;
        DtDimInfo const* dim = global->dimByHandle(d);
        if (dim && !dim->excluded()) defaults.insert(d);
      }
#endif
    }
    // When no dimension is defaulted a null pointer is passed rather than an empty set.
    list.addRegion(ddm->getRegionRealization(region, defaults.empty() ? nullptr : &defaults));
  }
}

void DtInterDataDistMgr1516e::registerWithRealizations(DtInteractionRegionSet* set, bool passive) {
  // A set replaced on a shared realization may have taken the realization's slot with it.
  if (!set) return;
  for (auto const& entry : set->regionList().map()) {
    // An entry may carry a handle only, with no realization to register the set with.
    if (!entry.second) continue;
    if (passive)
      entry.second->addInterPasRegSet(set);
    else
      entry.second->addInterSubRegSet(set);
  }
}

void DtInterDataDistMgr1516e::evaluateWithRemotes(DtInteractionClassInfo* record, DtInteractionRegionSet* set) {
  // Null arguments, like a class with no list of remote sets, are accepted and evaluate nothing.
  if (!record || !set) return;
  if (DtRegionSetList const* remotes = matchRegSets().lookup(record->handle())) evaluateLocalOverlap(*remotes, *set);
}

// A class's first subscription with regions takes over the remote publications of its subclasses; a later one
// is evaluated against those already gathered for it.
void DtInterDataDistMgr1516e::evaluateFresh(DtInteractionClassInfo* record, DtInteractionClassInfo* first,
                                            bool withRegion, DtInteractionRegionSet& fresh) {
  // The flag and first must describe the record as it was before the new set was stored, so
  // callers read them at their start.
  if (!withRegion)
    evaluateLocalOverlapSubClasses(first, record, fresh);
  else
    evaluateWithRemotes(record, &fresh);
}

// ---- plain declarations ----------------------------------------------------------------------------------------

void DtInterDataDistMgr1516e::subscribe(unsigned long classHandle, bool active) {
  DtInteractionMgr::subscribe(classHandle, active);
  DtDistributedDataDistMgr* ddm = ddmMgr();
  DtInteractionClassInfo* record = classRecord(classHandle);
  // Without a data distribution manager the base class's declaration is all that happens.
  if (!ddm || !record) return;
  if (DtInteractionGate const* mom = federateMgr() ? federateMgr()->interactionGate() : nullptr)
    mom->prepareForSubscribe(record);
  DtRegionEntryList list;
  // The default realization goes straight to the active or passive step, since collectRegions
  // would make no check on it.
  list.addRegion(ddm->defaultRegionRealization());
  if (active)
    subscribeInteractionClassWithRegionActive(record, list);
  else
    subscribeInteractionClassWithRegionPassive(record, list);
  syncChannels();
}

void DtInterDataDistMgr1516e::unsubscribe(unsigned long classHandle) {
  DtInteractionMgr::unsubscribe(classHandle);
  // Without this test a plain unsubscribe would fail when there is no data distribution manager,
  // because collectRegions throws in that case.
  if (!ddmMgr()) return;
  unsubscribeInteractionClassWithRegions(classHandle, {QORApi::makeRegionHandle(0)});
}

// ---- subscribing with regions ----------------------------------------------------------------------------------

void DtInterDataDistMgr1516e::subscribeInteractionClassWithRegions(unsigned long classHandle,
                                                                   std::set<QORApi::RegionHandle> const& regions,
                                                                   bool active) {
  DtInteractionClassInfo* record = recordOf(classHandle);
  if (DtInteractionGate const* mom = federateMgr() ? federateMgr()->interactionGate() : nullptr)
    mom->prepareForSubscribe(record);
  // An empty set names no region, so the region sets stay unchanged and the channels need no
  // update.
  if (regions.empty()) return;
  CallList collected;
  // All regions are checked before either side changes, so one bad region among several leaves the
  // subscriptions as they were.
  collectRegions(*record, regions, collected.list);
  if (active)
    subscribeInteractionClassWithRegionActive(record, collected.list);
  else
    subscribeInteractionClassWithRegionPassive(record, collected.list);
  syncChannels();
}

// Adds the listed regions to the active side and takes them off the passive one. With passive {3,
// 4}, subscribing actively with {4, 5} leaves passive {3} and adds 4 and 5 to the active set.
void DtInterDataDistMgr1516e::subscribeInteractionClassWithRegionActive(DtInteractionClassInfo* record,
                                                                        DtRegionEntryList const& list) {
  // Taken before the narrowing and the swaps, which change the sets held by the record.
  DtInteractionClassInfo* first = firstSubscribedClass(record);
  std::uint64_t const c = record->handle();
  bool const withRegion = record->subscribedWithRegion();
#if defined(QOR_LRC_13)
  narrowToHeldRegion(record, list, true);
#endif
  // The sets are read after the narrowing, which may have destroyed those held before it.
  DtInteractionRegionSet* active = interactionSetOf(record->subRegionSet());
  DtInteractionRegionSet* passive = interactionSetOf(record->pasRegionSet());
  // The remainder is computed as an argument, so the old set still exists when it is read;
  // installPassive then destroys it.
  if (passive && passive->commonRegions(list) != 0)
    installPassive(record, passive, removePasRegionList(list, *record, passive));
  // Everything listed is active already, so nothing has to be announced or evaluated again.
  if (active && active->isMemberRegions(list)) return;
  if (DtDistributedDataDistMgr* ddm = ddmMgr()) {
    // Notices of the regions go out ahead of the region-set message that refers to them.
    ddm->addPendingNotifyRegion(list);
    ddm->sendPendingNotifyRegion(false);
  }
  DtInteractionRegionSet* fresh = addSubRegionList(list, *record, active);
  if (!fresh || fresh == active) return;
  // The old set comes off the local list before its destruction further down, so that the list is
  // not left pointing at a destroyed set.
  if (active) removeLocalSubRegSet(active);
  addLocalSubRegSet(c, fresh);
  record->setSubRegionSet(fresh);
  evaluateFresh(record, first, withRegion, *fresh);
  // A set without dimensions is filed and evaluated here but not sent.
  if (fresh->regionSetHandle() != 0 && fresh->hasDimensions())
    sendRegionSetMsg(DtInterSubRegSet, *fresh, c, false, false);
  destroySubSet(active);
  // Has to follow the destruction of the old set, which may share realizations with the new one.
  registerWithRealizations(fresh, false);
}

// The counterpart of the active method. Regions that come over from the active side leave it
// through installActive, which sends the messages needed; the passive set itself is not announced,
// and no region notices are sent.
void DtInterDataDistMgr1516e::subscribeInteractionClassWithRegionPassive(DtInteractionClassInfo* record,
                                                                         DtRegionEntryList const& list) {
  DtInteractionClassInfo* first = firstSubscribedClass(record);
  std::uint64_t const c = record->handle();
  bool const withRegion = record->subscribedWithRegion();
#if defined(QOR_LRC_13)
  narrowToHeldRegion(record, list, false);
#endif
  DtInteractionRegionSet* active = interactionSetOf(record->subRegionSet());
  DtInteractionRegionSet* passive = interactionSetOf(record->pasRegionSet());
  if (active && active->commonRegions(list) != 0)
    installActive(record, active, removeSubRegionList(list, *record, active));
  if (passive && passive->isMemberRegions(list)) return;
  DtInteractionRegionSet* fresh = addPasRegionList(list, *record, passive);
  if (!fresh || fresh == passive) return;
  if (passive) removePassiveRegSet(passive);
  addPassiveRegSet(c, fresh);
  record->setPasRegionSet(fresh);
  evaluateFresh(record, first, withRegion, *fresh);
  destroyPasSet(passive);
  registerWithRealizations(fresh, true);
}

// A class's active set gives way to what remains of it after regions left: the old one is withdrawn from the
// others when no active set with dimensions is left, the new one announced.
void DtInterDataDistMgr1516e::installActive(DtInteractionClassInfo* record, DtInteractionRegionSet* old,
                                            DtInteractionRegionSet* fresh) {
  std::uint64_t const c = record->handle();
  removeLocalSubRegSet(old);
  record->setSubRegionSet(fresh);
  // True when the new set gets a message of its own below, which makes a withdrawal of the old one
  // unnecessary. Going from active {3, 4} to {3} sends one message, for {3}; going from {3} to
  // nothing sends the old set, emptied.
  bool const freshAnnounced = fresh && fresh->hasDimensions() && fresh->regionSetHandle() != 0;
  // The removal may hand back the same set, which must then survive. An old set with handle 0 is
  // neither withdrawn nor destroyed here.
  if (old && old != fresh && old->regionSetHandle() != 0) {
    if (old->hasDimensions() && !freshAnnounced) {
      // Emptied first, because a region-set message without regions is what tells the others of
      // the withdrawal.
      old->emptyRegions();
      sendRegionSetMsg(DtInterSubRegSet, *old, c, false, false);
    }
    destroySubSet(old);
  }
  // A null set leaves the class with no active regions, and there is nothing to file.
  if (fresh) {
    addLocalSubRegSet(c, fresh);
    if (freshAnnounced) sendRegionSetMsg(DtInterSubRegSet, *fresh, c, false, false);
    evaluateWithRemotes(record, fresh);
    registerWithRealizations(fresh, false);
  }
}

// Sends nothing, as passive sets are not announced. The new set may be null, which leaves the
// class without a passive set, or the old one itself, which is then filed again instead of being
// destroyed.
void DtInterDataDistMgr1516e::installPassive(DtInteractionClassInfo* record, DtInteractionRegionSet* old,
                                             DtInteractionRegionSet* fresh) {
  removePassiveRegSet(old);
  record->setPasRegionSet(fresh);
  if (old != fresh) destroyPasSet(old);
  if (fresh) {
    addPassiveRegSet(record->handle(), fresh);
    evaluateWithRemotes(record, fresh);
    registerWithRealizations(fresh, true);
  }
}

#if defined(QOR_LRC_13)
namespace {

// The regions of a set other than the default region and the one kept.
DtRegionEntryList othersOf(DtInteractionRegionSet const* set, std::uint64_t kept) {
  DtRegionEntryList others;
  if (!set) return others;
  for (auto const& entry : set->regionList().map()) {
    // With 0 as the one kept, the default region alone is left out.
    if (entry.first == 0 || entry.first == kept) continue;
    // An entry without a realization is still listed by its handle, so that sizes taken from the
    // result count it.
    if (entry.second)
      others.addRegion(entry.second);
    else
      others.addRegionHdl(entry.first);
  }
  return others;
}

}  // namespace

// HLA 1.3 subscribes with one region a call; subscribing again (actively or passively) with a region the class
// already holds, while it holds others, leaves that region alone on the side subscribed (beside the default
// region where that was held): the other side gives up all of its regions.
void DtInterDataDistMgr1516e::narrowToHeldRegion(DtInteractionClassInfo* record, DtRegionEntryList const& list,
                                                 bool activeSide) {
  // Lists of several regions, and the default region, are not narrowed.
  if (list.size() != 1 || list.map().begin()->first == 0) return;
  std::uint64_t const region = list.map().begin()->first;
  DtInteractionRegionSet* active = interactionSetOf(record->subRegionSet());
  DtInteractionRegionSet* passive = interactionSetOf(record->pasRegionSet());
  bool const held = (active && active->isMemberRegion(region)) || (passive && passive->isMemberRegion(region));
  // Both lists are made before either install, which may destroy the set they are read from. With
  // active {0, 1, 2} and passive {3}, subscribing actively with 1 gives the others {2} and {3},
  // and the active side ends as {0, 1}; subscribing passively with 1 gives {1, 2} and {3}.
  DtRegionEntryList const activeOthers = othersOf(active, activeSide ? region : 0);
  DtRegionEntryList const passiveOthers = othersOf(passive, activeSide ? 0 : region);
  // Counts both sides in full, the region itself included. A count of 1 for a held region means it
  // is the only one, and there is nothing to give up.
  unsigned long const counted = othersOf(active, 0).size() + othersOf(passive, 0).size();
  if (!held || counted <= 1) return;
  if (passiveOthers.size() != 0) installPassive(record, passive, removePasRegionList(passiveOthers, *record, passive));
  if (activeOthers.size() != 0) installActive(record, active, removeSubRegionList(activeOthers, *record, active));
}
#endif

// ---- unsubscribing with regions --------------------------------------------------------------------------------

void DtInterDataDistMgr1516e::unsubscribeInteractionClassWithRegions(unsigned long classHandle,
                                                                     std::set<QORApi::RegionHandle> const& regions) {
  DtInteractionClassInfo* record = recordOf(classHandle);
  if (regions.empty()) return;
  CallList collected;
#if defined(QOR_LRC_13)
  // A region of another routing space is one the class cannot be subscribed with.
  try {
    // Only the context error is translated. An unknown region, or one of another federate, keeps
    // the error that collectRegions gives it.
    collectRegions(*record, regions, collected.list);
  } catch (QORApi::InvalidRegionContext const&) {
    throw QORApi::InteractionClassNotSubscribed(L"");
  }
#else
  collectRegions(*record, regions, collected.list);
#endif
  DtRegionEntryList const& list = collected.list;
#if defined(QOR_LRC_13)
  {
    DtInteractionRegionSet const* active = interactionSetOf(record->subRegionSet());
    DtInteractionRegionSet const* passive = interactionSetOf(record->pasRegionSet());
    // The whole list is checked before anything is removed, so an error leaves both sides as they
    // were. Holding a region on either side is enough.
    for (auto const& entry : list.map()) {
      // Leaving the default region that is not held does nothing.
      if (entry.first == 0) continue;
      if (!(active && active->isMemberRegion(entry.first)) && !(passive && passive->isMemberRegion(entry.first)))
        throw QORApi::InteractionClassNotSubscribed(L"");
    }
  }
#endif
  // Both sides are looked at in turn. One that fails the membership test keeps its set, and no
  // message is sent for it.
  if (DtInteractionRegionSet* active = interactionSetOf(record->subRegionSet()))
    if (active->isMemberRegions(list)) installActive(record, active, removeSubRegionList(list, *record, active));
  if (DtInteractionRegionSet* passive = interactionSetOf(record->pasRegionSet()))
    if (passive->isMemberRegions(list)) installPassive(record, passive, removePasRegionList(list, *record, passive));
  // Once no subscription of either kind is left, the remote sets gathered under the class pass to
  // a subscribed class above, if there is one, and are evaluated against its active and passive
  // sets.
  if (record->subscribed() == 0 && !record->subscribedWithRegion()) {
    if (DtInteractionClassInfo* above = firstSubscribedClass(record)) {
      if (DtInteractionRegionSet* set = interactionSetOf(above->subRegionSet()))
        evaluateLocalOverlapSubClasses(record, above, *set);
      if (DtInteractionRegionSet* set = interactionSetOf(above->pasRegionSet()))
        evaluateLocalOverlapSubClasses(record, above, *set);
    } else if (DtRegionSetList const* listed = matchRegSets().lookup(classHandle)) {
      // Nobody above takes them: the remote sets of other classes go back under their own classes.
      DtRegionSetList const moving(*listed);
      // Runs over a copy, because moveMatch changes the lists that the entries came from.
      for (auto const& entry : moving) {
        auto* r = asInter(entry.second);
        // Remote sets of this very class stay where they are, as do those that name no class.
        if (!r || !r->classDesc() || r->classDesc()->handle() == classHandle) continue;
        moveMatch(classHandle, r->classDesc()->handle(), r);
      }
    }
  }
  syncChannels();
}

// ---- sending with regions --------------------------------------------------------------------------------------

DtInteractionRegionSet* DtInterDataDistMgr1516e::associateRegionForInteractions(DtRegionEntryList const& list,
                                                                                DtInteractionClassInfo& record,
                                                                                bool rtiOriginated) {
  return getPubRegionSet(list, record, rtiOriginated);
}

unsigned long DtInterDataDistMgr1516e::send(unsigned long classHandle, DtPhvps const& values,
                                            std::set<QORApi::RegionHandle> const& regions,
                                            QORApi::LogicalTime const* time, QORApi::VariableLengthData const& tag,
                                            bool rtiOriginated) {
  // Tested before the class is looked up, so an empty set gives 0 whatever the class handle is.
  if (regions.empty()) return 0;
  // Interactions that the RTI originates do not go through the lookup for published classes.
  DtInteractionClassInfo* record = rtiOriginated ? recordOf(classHandle) : publishedRecordOf(classHandle);
  DtInteractionRegionSet* set = nullptr;
  {
    // The collected realizations are given up at the end of this block, before the interaction is
    // sent; only the region set is carried on.
    CallList collected;
    collectRegions(*record, regions, collected.list);
    set = associateRegionForInteractions(collected.list, *record, rtiOriginated);
  }
  // Without a set, or with one that has no dimensions, nothing is sent and 0 is returned.
  if (!set || !set->hasDimensions()) return 0;
  return DtInteractionMgr::send(classHandle, values, time, tag, set->regionSetHandle(), rtiOriginated);
}
