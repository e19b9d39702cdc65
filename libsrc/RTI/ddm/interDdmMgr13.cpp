/*
 * Keeps the region-based interaction subscriptions of an HLA 1.3 federate, one region a call, and
 * sends interactions under a publication region set. Plain declarations take the same path with
 * the default region, whose handle is 0. A region call finds the class record, checks the context,
 * turns the region into its realization and swaps the class's active or passive region set for a
 * new one. In a swap the old set leaves the lists before it is destroyed, and the new one is
 * filed, linked and evaluated against remote sets. Active sets are sent to the others; passive
 * ones stay local.
 */
#include "interDdmMgr13.h"

#include <QOR/rtisupport/RIDparams.h>

#include <RTIexcept.hh>

#include "distributedDdmMgr.h"
#include "distributedRegion.h"
#include "fomClassMgr.h"
#include "interactionClassInfo.h"
#include "interactionGate.h"
#include "managerHost.h"
#include "regionContext13.h"
#include "regionRealization.h"

namespace {

// The regions of a set other than the default region.
unsigned long regionsOf(DtInteractionRegionSet const* set) {
  // A class without a set counts as holding no regions. A set of regions {0, 4, 9} gives 2.
  if (!set) return 0;
  unsigned long n = 0;
  for (auto const& entry : set->regionList().map())
    if (entry.first != 0) ++n;
  return n;
}

// A null set holds nothing, so callers need not know whether the class has a set on that side.
bool holds(DtInteractionRegionSet const* set, std::uint64_t realization) {
  return set && set->isMemberRegion(realization);
}

}  // namespace

DtInteractionMgr* DtInterDataDistMgr13::create(DtManagerHost* federateMgr) {
  return new DtInterDataDistMgr13(federateMgr);
}

// Subscribing and sending answer a failed check with InvalidRegionContext, unsubscribing with
// InteractionClassNotSubscribed.
bool DtInterDataDistMgr13::isValidRegionContext(DtInteractionClassInfo const& classInfo, DtRegion const& region) const {
  return DtValidRegionContext13(fom(), params()->extend13and1516interop() != 0, classInfo.spaceHandle(), region);
}

DtRegionRealization* DtInterDataDistMgr13::realizationOf(DtRegion const& region) {
  DtDistributedDataDistMgr* ddm = ddmMgr();
  if (!ddm) throw RTI::RegionNotKnown("");
  // The default region is recognised by its address and skips both the local lookup and the commit
  // step.
  if (&region == ddm->defaultRegion()) return ddm->defaultRegionRealization();
  DtDistributedRegion* mine = ddm->localDistributedRegion(static_cast<unsigned long>(region.handle()));
  // The lookup goes by handle alone, so the address is compared as well: another object carrying
  // the same handle is refused.
  if (!mine || static_cast<DtRegion const*>(mine) != &region) throw RTI::RegionNotKnown("");
  // Comes after the ownership check, so that a region that is not ours is refused before anything
  // is done to it.
  DtCommitOnFirstUse13(*ddm, *mine);
  DtRegionRealization* realization = ddm->getRegionRealization(mine, nullptr);
  if (!realization) throw RTI::RegionNotKnown("");
  return realization;
}

void DtInterDataDistMgr13::link(DtInteractionRegionSet* set, bool passive) {
  if (!set) return;
  for (auto const& entry : set->regionList().map()) {
    // An entry may have no realization, and then there is nothing that could name the set.
    if (!entry.second) continue;
    if (passive)
      entry.second->addInterPasRegSet(set);
    else
      entry.second->addInterSubRegSet(set);
  }
}

void DtInterDataDistMgr13::evaluateWithLocalLists(DtInteractionClassInfo const& classInfo,
                                                  DtInteractionRegionSet* set) {
  if (!set) return;
  // Without a list filed under the class there is no remote publication to compare with, and
  // nothing is evaluated.
  if (DtRegionSetList const* lists = matchRegSets().lookup(classInfo.handle())) evaluateLocalOverlap(*lists, *set);
}

// ---- plain declarations, in the form of the default region ------------------------------------------------

void DtInterDataDistMgr13::subscribe(unsigned long classHandle, bool active) {
  // The base class takes the plain declaration, then the default region carries it into the region
  // sets. Without a data distribution manager only the first half happens.
  DtInteractionMgr::subscribe(classHandle, active);
  if (DtDistributedDataDistMgr* ddm = ddmMgr())
    subscribeInteractionClassWithRegion(classHandle, *ddm->defaultRegion(), active);
}

void DtInterDataDistMgr13::unsubscribe(unsigned long classHandle) {
  // The base class goes first, so that its changes to the record are in place when the region path
  // ends by testing subscribed().
  DtInteractionMgr::unsubscribe(classHandle);
  if (DtDistributedDataDistMgr* ddm = ddmMgr())
    unsubscribeInteractionClassWithRegion(classHandle, *ddm->defaultRegion());
}

// ---- subscribing with a region -----------------------------------------------------------------------------

void DtInterDataDistMgr13::subscribeInteractionClassWithRegion(unsigned long classHandle, DtRegion& region,
                                                               bool active) {
  DtInteractionClassInfo* record = classRecord(classHandle);
  // The class and context checks come before any region set is touched, so a call refused here
  // leaves the subscriptions as they were.
  if (!record) throw RTI::InteractionClassNotDefined("");
  if (!isValidRegionContext(*record, region)) throw RTI::InvalidRegionContext("");
  if (DtInteractionGate const* mom = federateMgr() ? federateMgr()->interactionGate() : nullptr)
    mom->prepareForSubscribe(record);
  DtRegionRealization* realization = realizationOf(region);
  // No subscription message: the region-set message takes its place.
  if (active)
    subscribeInteractionClassWithRegionActive(record, realization);
  else
    subscribeInteractionClassWithRegionPassive(record, realization);
  syncChannels();
}

void DtInterDataDistMgr13::subscribeInteractionClassWithRegionActive(DtInteractionClassInfo* record,
                                                                     DtRegionRealization* realization) {
  std::uint64_t const h = record->handle();
  std::uint64_t const r = realization->handle();
  // This and withRegion are read before any set is replaced: the evaluation at the end needs the
  // class as it stood before the call.
  DtInteractionClassInfo* first = firstSubscribedClass(record);
  bool const withRegion = record->subscribedWithRegion();
  DtInteractionRegionSet* const defaultSub = defaultSubRegionSet(h);
  DtInteractionRegionSet* const defaultPas = defaultPasRegionSet(h);
  DtInteractionRegionSet* sub = interactionSetOf(record->subRegionSet());
  DtInteractionRegionSet* pas = interactionSetOf(record->pasRegionSet());
  // The set that the new region is added to. It parts from sub when the narrowing drops sub but
  // the default region has to stay.
  DtInteractionRegionSet* extended = sub;
  if (r != 0) {
    unsigned long const nS = regionsOf(sub), nP = regionsOf(pas);
    bool const inS = holds(sub, r), inP = holds(pas, r);
    // A region held already, beside others: the class keeps that region alone (with the default region where
    // it was held).
    if ((inS || inP) && nS + nP > 1) {
      // The passive side gives up everything but the default region: with active {5} and passive
      // {0, 7}, subscribing actively with 5 leaves active {5} and passive {0}.
      if (pas && pas != defaultPas) {
        removePassiveRegSet(pas);
        DtInteractionRegionSet* kept = pas->isMemberRegion(0) ? defaultPas : nullptr;
        if (kept) {
          addPassiveRegSet(h, kept);
          link(kept, true);
          evaluateWithLocalLists(*record, kept);
        }
        record->setPasRegionSet(kept);
        destroyPasSet(pas);
        pas = kept;
      }
      // An active set whose only region beside the default one is r stays as it is. Otherwise it
      // is dropped and rebuilt below: active {0, 1, 2} subscribed again with 1 becomes {0, 1},
      // grown from the default set.
      if (sub && (!inS || nS > 1)) {
        removeLocalSubRegSet(sub);
        record->setSubRegionSet(nullptr);
        extended = sub->isMemberRegion(0) ? defaultSub : nullptr;
        // The default set is fetched again by later calls, so it is taken out of use but not
        // destroyed.
        if (sub != defaultSub) destroySubSet(sub);
        sub = nullptr;
      }
    }
  }
  // The default region moves from the passive to the active side. The remainder is worked out
  // while the old passive set is intact, and that set is destroyed at the end of the block.
  if (r == 0 && holds(pas, 0)) {
    DtInteractionRegionSet* rest = removePasRegion(realization, *record, pas);
    removePassiveRegSet(pas);
    record->setPasRegionSet(rest);
    if (rest) {
      addPassiveRegSet(h, rest);
      link(rest, true);
      evaluateWithLocalLists(*record, rest);
    }
    if (pas != defaultPas) destroyPasSet(pas);
  }
  // The region is active already, so there is nothing to add or to announce beyond the narrowing
  // above.
  if (extended && extended->isMemberRegion(r)) return;
  if (DtDistributedDataDistMgr* ddm = ddmMgr()) {
    // The notice of the region itself goes out ahead of the region-set message that refers to it.
    DtRegionEntryList announced;
    announced.addRegion(realization);
    ddm->addPendingNotifyRegion(announced);
    ddm->sendPendingNotifyRegion(false);
    announced.removeAll();
  }
  DtInteractionRegionSet* fresh = addSubRegion(realization, *record, extended);
  if (!fresh || fresh == sub) return;
  // The replaced set leaves the local sets and its overlaps before it is deleted below: left there, they would
  // point at a deleted set.
  if (sub) removeLocalSubRegSet(sub);
  addLocalSubRegSet(h, fresh);
  record->setSubRegionSet(fresh);
  link(fresh, false);
  // A class that had no region yet gathers the remote publications from its subclasses; one that
  // had finds them filed under itself already.
  if (withRegion)
    evaluateWithLocalLists(*record, fresh);
  else
    evaluateLocalOverlapSubClasses(first, record, *fresh);
  // A set with handle 0 is used locally and not sent.
  if (fresh->regionSetHandle() != 0) sendRegionSetMsg(DtInterSubRegSet, *fresh, h, false, false);
  if (sub && sub != defaultSub) destroySubSet(sub);
}

// Follows the active method with the sides exchanged. The difference lies in the messages: the
// passive set is not announced, and what is sent here concerns the active set that gives up
// regions.
void DtInterDataDistMgr13::subscribeInteractionClassWithRegionPassive(DtInteractionClassInfo* record,
                                                                      DtRegionRealization* realization) {
  std::uint64_t const h = record->handle();
  std::uint64_t const r = realization->handle();
  DtInteractionClassInfo* first = firstSubscribedClass(record);
  bool const withRegion = record->subscribedWithRegion();
  DtInteractionRegionSet* const defaultSub = defaultSubRegionSet(h);
  DtInteractionRegionSet* const defaultPas = defaultPasRegionSet(h);
  DtInteractionRegionSet* sub = interactionSetOf(record->subRegionSet());
  DtInteractionRegionSet* pas = interactionSetOf(record->pasRegionSet());
  // The set to destroy at the end, kept apart from pas because the narrowing may turn pas into the
  // default set.
  DtInteractionRegionSet* replaced = pas;
  if (r != 0) {
    unsigned long const nS = regionsOf(sub), nP = regionsOf(pas);
    bool const inS = holds(sub, r), inP = holds(pas, r);
    if ((inS || inP) && nS + nP > 1) {
      // The active side falls back to the default region where it held it: with active {0, 1, 2},
      // subscribing passively with 1 leaves active {0} and passive {1}.
      if (sub && sub != defaultSub) {
        removeLocalSubRegSet(sub);
        DtInteractionRegionSet* kept = sub->isMemberRegion(0) ? defaultSub : nullptr;
        if (kept) {
          addLocalSubRegSet(h, kept);
          link(kept, false);
          evaluateWithLocalLists(*record, kept);
        }
        record->setSubRegionSet(kept);
        // The others see the subscription withdrawn.
        sub->emptyRegions();
        sendRegionSetMsg(DtInterSubRegSet, *sub, h, false, false);
        destroySubSet(sub);
        sub = kept;
      }
      if (pas && (!inP || nP >= 2)) {
        removePassiveRegSet(pas);
        record->setPasRegionSet(nullptr);
        DtInteractionRegionSet* kept = pas->isMemberRegion(0) ? defaultPas : nullptr;
        if (pas != defaultPas) {
          destroyPasSet(pas);
          // Destroyed just above, and cleared so that the end of the method does not destroy it a
          // second time.
          replaced = nullptr;
        }
        pas = kept;
      }
    }
  }
  // The default region changes sides here as well, from active to passive, and a remaining active
  // set is announced in its smaller form.
  if (r == 0 && holds(sub, 0)) {
    DtInteractionRegionSet* rest = removeSubRegion(realization, *record, sub);
    removeLocalSubRegSet(sub);
    record->setSubRegionSet(rest);
    if (rest) {
      sendRegionSetMsg(DtInterSubRegSet, *rest, h, false, false);
      addLocalSubRegSet(h, rest);
      link(rest, false);
      evaluateWithLocalLists(*record, rest);
    }
    if (sub != defaultSub) destroySubSet(sub);
  }
  if (pas && pas->isMemberRegion(r)) return;
  DtInteractionRegionSet* fresh = addPasRegion(realization, *record, pas);
  if (!fresh || fresh == replaced) return;
  // As for the active set: the replaced passive set is out of the lists before it is deleted.
  if (pas) removePassiveRegSet(pas);
  addPassiveRegSet(h, fresh);
  record->setPasRegionSet(fresh);
  link(fresh, true);
  if (!withRegion)
    evaluateLocalOverlapSubClasses(first, record, *fresh);
  else
    evaluateWithLocalLists(*record, fresh);
  if (replaced && replaced != defaultPas) destroyPasSet(replaced);
}

// ---- unsubscribing with a region ---------------------------------------------------------------------------

void DtInterDataDistMgr13::unsubscribeInteractionClassWithRegion(unsigned long classHandle, DtRegion& region) {
  DtInteractionClassInfo* record = classRecord(classHandle);
  if (!record) throw RTI::InteractionClassNotDefined("");
  // A region of another routing space is one the class cannot be subscribed with. The context decides rather
  // than the space handles alone: with the 1.3/1516 interoperability switch every region lives in the global
  // space, and no region could ever be left.
  if (!isValidRegionContext(*record, region)) throw RTI::InteractionClassNotSubscribed("");
  DtRegionRealization* realization = realizationOf(region);
  std::uint64_t const h = record->handle();
  std::uint64_t const r = realization->handle();
  DtInteractionRegionSet* const defaultSub = defaultSubRegionSet(h);
  DtInteractionRegionSet* const defaultPas = defaultPasRegionSet(h);
  DtInteractionRegionSet* sub = interactionSetOf(record->subRegionSet());
  DtInteractionRegionSet* pas = interactionSetOf(record->pasRegionSet());
  // One side is changed per call, and the active one is looked at first.
  if (holds(sub, r)) {
    DtInteractionRegionSet* rest = removeSubRegion(realization, *record, sub);
    removeLocalSubRegSet(sub);
    record->setSubRegionSet(rest);
    if (sub != defaultSub) {
      if (!rest) {
        // No new set will be announced, so the old one is emptied and sent as the withdrawal. This
        // has to happen before it is destroyed below.
        sub->emptyRegions();
        sendRegionSetMsg(DtInterSubRegSet, *sub, h, false, false);
      }
      destroySubSet(sub);
    }
    if (rest) {
      addLocalSubRegSet(h, rest);
      link(rest, false);
      if (rest->regionSetHandle() != 0) sendRegionSetMsg(DtInterSubRegSet, *rest, h, false, false);
      evaluateWithLocalLists(*record, rest);
    }
  } else if (holds(pas, r)) {
    DtInteractionRegionSet* rest = removePasRegion(realization, *record, pas);
    removePassiveRegSet(pas);
    record->setPasRegionSet(rest);
    if (pas != defaultPas) destroyPasSet(pas);
    if (rest) {
      addPassiveRegSet(h, rest);
      link(rest, true);
      evaluateWithLocalLists(*record, rest);
    }
  } else if (r != 0) {
    // A plain unsubscribe arrives with the default region whether it is held or not, so the error
    // is raised for other regions only.
    throw RTI::InteractionClassNotSubscribed("");
  }
  // With no subscription of either kind left, the remote sets gathered under the class pass to a
  // subscribed class above, and both of that class's sets are evaluated against them.
  if (record->subscribed() == 0 && !record->subscribedWithRegion()) {
    if (DtInteractionClassInfo* above = firstSubscribedClass(record)) {
      if (DtInteractionRegionSet* set = interactionSetOf(above->subRegionSet()))
        evaluateLocalOverlapSubClasses(record, above, *set);
      if (DtInteractionRegionSet* set = interactionSetOf(above->pasRegionSet()))
        evaluateLocalOverlapSubClasses(record, above, *set);
    } else if (DtRegionSetList const* listed = matchRegSets().lookup(h)) {
      // Nobody above takes them: the remote sets of other classes go back under their own classes.
      DtRegionSetList const moving(*listed);
      // The loop runs over a copy, because moveMatch changes the lists the entries were taken
      // from.
      for (auto const& entry : moving) {
        auto* remote = asInter(entry.second);
        // Sets published for this very class stay filed where they are.
        if (!remote || !remote->classDesc() || remote->classDesc()->handle() == h) continue;
        moveMatch(h, remote->classDesc()->handle(), remote);
      }
    }
  }
  syncChannels();
}

// ---- sending with a region ---------------------------------------------------------------------------------

DtInteractionRegionSet* DtInterDataDistMgr13::associateRegionForInteractions(DtRegionRealization* realization,
                                                                             DtInteractionClassInfo& classInfo,
                                                                             bool internal) {
  return getPubRegionSet(realization, classInfo, internal);
}

unsigned long DtInterDataDistMgr13::send(unsigned long classHandle, DtPhvps const& values,
                                         QORApi::LogicalTime const* time, QORApi::VariableLengthData const& tag,
                                         DtRegion const& region, bool internal) {
  DtInteractionClassInfo* record = classRecord(classHandle);
  if (!record) throw RTI::InteractionClassNotDefined("");
  // Internal sends skip the publication check only; the class and the region's context are still
  // checked.
  if (!internal && !record->published()) throw RTI::InteractionClassNotPublished("");
  if (!isValidRegionContext(*record, region)) throw RTI::InvalidRegionContext("");
  DtInteractionRegionSet* set = associateRegionForInteractions(realizationOf(region), *record, internal);
  // A region set without dimensions stops the send, and the caller gets 0 in place of a serial
  // number.
  if (!set || !set->hasDimensions()) return 0;
  return DtInteractionMgr::send(classHandle, values, time, tag, set->regionSetHandle(), internal);
}
