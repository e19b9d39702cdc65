// Attribute ownership transfer between LRCs: acquisition, divestiture in its three forms, confirmation,
// cancellation and the messages that carry them. Nobody holds ownership centrally; the owner's request
// database decides who is served first (the lowest federate handle).
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/Exception.h>
#include <RTI/FederateAmbassador.h>

#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "connectMgr.h"
#include "fomClassMgr.h"
#include "handleHelper.h"
#include "lrcGeneration.h"
#include "objectClassInfo.h"
#include "objectMgr.h"
#include "rtiHandMsgs.h"
#include "rtiMsgs.h"
#include "rtiObject.h"
#if defined(QOR_LRC_13)
#include <RTIexcept.hh>
#endif

namespace {

// HLA 1.3 and 1516-2000 have no transportation-type query: kind 16 is as unknown as any above it.
#if defined(QOR_LRC_13) || defined(QOR_LRC_1516)
unsigned const theLastKnownKind = DtMomTransfer;
#else
unsigned const theLastKnownKind = DtQueryAttrTransportType;
#endif

QORApi::VariableLengthData const theEmptyTag;

// The strict unavailable-ownership rule is 1516-2010's: a 1516-2000 LRC has no such mode, whatever the RID says.
bool strictUnavailable(DtRIDParameters const* params) {
#if defined(QOR_LRC_1516)
  (void)params;
  return false;
#else
  return params->strictHLA1516eAttributeOwnershipUnavailableCallback() != 0;
#endif
}

// The tag's size travels in one byte.
std::size_t const theMaxTagBytes = 255;

// Refused before anything changes: an ownership message cannot carry it, and failing half way through a
// transfer would lose the attributes.
void checkTagFits(QORApi::VariableLengthData const& tag) {
  if (tag.size() <= theMaxTagBytes) return;
  throw QORApi::RTIinternalError(L"The tag of " + std::to_wstring(tag.size()) + L" bytes is longer than the " +
                                 std::to_wstring(theMaxTagBytes) + L" bytes an ownership message carries.");
}

QORRti::DtInetAddr const& anyAddr() { return QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4); }

std::set<QORApi::AttributeHandle> apiSet(DtAttributeHandleSet const& set) {
  std::set<QORApi::AttributeHandle> out;
  set.fillHandleSet(out);
  return out;
}

bool defined(DtRtiObject const& record, unsigned long a) {
  return record.knownClass() && record.knownClass()->allAttrs().isMember(a);
}

DtAttributeHandleSet one(unsigned long a) {
  DtAttributeHandleSet set;
  set.add(a);
  return set;
}

}  // namespace

// ---- services ------------------------------------------------------------------------------------------------

void DtObjectMgr::acquireAttrs(std::uint64_t object, DtAttributeHandleSet const& set, bool ifAvailable,
                               QORApi::VariableLengthData const& tag) {
  DtRtiObject* record = knownObj(object);
  if (!record) throw QORApi::ObjectInstanceNotKnown(L"");
  DtObjectClassInfo* cls = record->knownClass();
  if (!cls || !cls->published()) throw QORApi::ObjectClassNotPublished(L"");
  for (unsigned long i = 0; i < set.size(); ++i) {
    unsigned long const a = set.getHandle(i);
    if (!defined(*record, a)) throw QORApi::AttributeNotDefined(L"");
    if (!cls->publishedAttrs().isMember(a)) throw QORApi::AttributeNotPublished(L"");
    if (record->owned(a)) throw QORApi::FederateOwnsAttributes(L"");
    if (ifAvailable && record->pendingUncondRequest(a)) throw QORApi::AttributeAlreadyBeingAcquired(L"");
  }
  checkTagFits(tag);
  // The RTI keeps the MOM instances' attributes: they are refused to either kind of acquisition.
  DtAttributeHandleSet const refused = set.setIntersection(record->rtiOwnedAttrs());
  DtAttributeHandleSet const rest = set.removeSetIntersection(refused);
  DtAttributeHandleSet const held = rest.setIntersection(record->lrcManagedAttrs());
  DtAttributeHandleSet const asked = rest.removeSetIntersection(held);
  // The federate may delete the object inside the notification: what follows needs it still known.
  if (!held.isEmpty() && !takeHeld(*record, held, tag)) return;
#if defined(QOR_LRC_13)
  // HLA 1.3: only an if-available request hears that the RTI keeps them, and hears it before the rest is asked
  // for; an unconditional one is not answered. The federate may delete the object inside the callback.
  if (ifAvailable && !refused.isEmpty()) {
    deliver()->attributeOwnershipUnavailable(QORApi::makeObjectInstanceHandle(object), apiSet(refused));
    if (!(record = stillKnown(object))) return;
  }
  if (!asked.isEmpty()) {
    sendOwnershipMsg(ifAvailable ? DtAcquireIfAvail : DtAcquire, object, asked, 0, tag);
    record->addRequest(asked, ifAvailable);
  }
#else
  if (!asked.isEmpty()) {
    sendOwnershipMsg(ifAvailable ? DtAcquireIfAvail : DtAcquire, object, asked, 0, tag);
    record->addRequest(asked, ifAvailable);
  }
  if (!refused.isEmpty())
    deliver()->attributeOwnershipUnavailable(QORApi::makeObjectInstanceHandle(object), apiSet(refused));
#endif
}

bool DtObjectMgr::takeHeld(DtRtiObject& taken, DtAttributeHandleSet const& set, QORApi::VariableLengthData const& tag) {
  std::uint64_t const object = taken.objHandle();
  bool const wasEmpty = taken.ownedAttrs().isEmpty();
  DtAttributeHandleSet const before = taken.updateOnAttrs();
  taken.takeFromLrc(set);
  routeAfterAcquire(taken);
  deliver()->attributeOwnershipAcquisitionNotification(QORApi::makeObjectInstanceHandle(object), apiSet(set),
                                                       theEmptyTag);
  DtRtiObject* const still = stillKnown(object);
  if (!still) return false;
  DtRtiObject& record = *still;
#if !defined(QOR_LRC_13)
  // HLA 1.3 does not announce what a federate takes from its own LRC.
  sendOwnershipMsg(DtNotifyAcquire, object, set, 0, tag);
#else
  (void)tag;
#endif
  if (wasEmpty && !record.ownedAttrs().isEmpty()) {
    addOwnedObj(&record);
    sendRequestDiscoverMsg(object, record.actualClassHandle());
  }
  if (record.lrcManagedAttrs().isEmpty()) removeLrcManagedObj(object);
  acquireAssociateRegionForUpdates(object, set);
  record.acquireRemoteSubscriptions(set, fom());
  if (attributeRelevanceSwitch()) {
    DtAttributeHandleSet const started = record.updateOnAttrs().removeSetIntersection(before);
    if (!started.isEmpty()) addPendingStartUpdates(object, started);
  }
  if (params()->dataDistMgmt() == 0 && record.knownClass() &&
      !set.setIntersection(record.knownClass()->relevantAttrs()).isEmpty())
    addPendingRegisterForObject(object);
  return stillKnown(object) != nullptr;
}

DtRtiObject* DtObjectMgr::stillKnown(std::uint64_t object) const { return myRetired ? nullptr : knownObj(object); }

void DtObjectMgr::routeAfterAcquire(DtRtiObject& record) {
  if (params()->routeToAllByDefault())
    record.setAllDestinations();
  else
    record.setTimeToUseDestinations(myClock.absRealTime() + params()->forwardingDelay());
}

void DtObjectMgr::cancelAcquire(std::uint64_t object, DtAttributeHandleSet const& set) {
  DtRtiObject* record = knownObj(object);
  if (!record) throw QORApi::ObjectInstanceNotKnown(L"");
  for (unsigned long i = 0; i < set.size(); ++i) {
    unsigned long const a = set.getHandle(i);
    if (record->owned(a)) throw QORApi::AttributeAlreadyOwned(L"");
    if (!defined(*record, a)) throw QORApi::AttributeNotDefined(L"");
    if (!record->pendingUncondRequest(a)) throw QORApi::AttributeAcquisitionWasNotRequested(L"");
  }
  // The request stands until the owner confirms the cancellation or hands the attributes over.
  sendOwnershipMsg(DtCancelAcquire, object, set, 0, DtRtiMsg::theDefaultTag);
}

void DtObjectMgr::divestOwnership(std::uint64_t object, DtAttributeHandleSet const& set, unsigned condition,
                                  DtAttributeHandleSet& divested, QORApi::VariableLengthData const& tag) {
  DtRtiObject* record = knownObj(object);
  if (!record) throw QORApi::ObjectInstanceNotKnown(L"");
  bool const negotiated = condition == DtNegotiated;
  for (unsigned long i = 0; i < set.size(); ++i) {
    unsigned long const a = set.getHandle(i);
#if defined(QOR_LRC_13)
    // HLA 1.3 asks about ownership first: an attribute neither defined nor owned is not owned.
    if (!record->owned(a)) throw QORApi::AttributeNotOwned(L"");
    if (!defined(*record, a)) throw QORApi::AttributeNotDefined(L"");
#else
    if (!defined(*record, a)) throw QORApi::AttributeNotDefined(L"");
    if (!record->owned(a)) throw QORApi::AttributeNotOwned(L"");
#endif
    if (negotiated && record->divestingAttrs().isMember(a)) throw QORApi::AttributeAlreadyBeingDivested(L"");
  }
  checkTagFits(tag);
  divested.empty();
  // What went to other federates leaves every region it was associated with; what this LRC keeps (`kept`) stays
  // associated as the LRC's.
  auto const forgetDivested = [&](DtAttributeHandleSet const& kept) {
    if (kept.isEmpty()) {
      unassociateRegionForDivested(*record, divested, true);
    } else {
      unassociateRegionForDivested(*record, kept, false);
      DtAttributeHandleSet const transferred = divested.removeSetIntersection(kept);
      if (!transferred.isEmpty()) unassociateRegionForDivested(*record, transferred, true);
    }
    record->divestRemoteSubscriptions(divested);
  };
#if defined(QOR_LRC_13)
  // HLA 1.3 has no divestiture confirmation: waiting requesters are served at once also when the divestiture is
  // negotiated, each hand-over told at the next tick. A negotiated remainder waits for the next request
  // (processAcquire hands it over then); an unconditional one goes to this LRC.
  DtAttributeHandleSet rest = set;
  DtAttributeHandleSet batch;
  for (std::uint64_t g; (g = record->releaseRequested(rest, &batch, false)) != 0;) {
    addPendingDivestNotification(object, batch);
    divested = divested.setUnion(batch);
    sendOwnershipMsg(DtNotifyAcquire, object, batch, g, DtRtiMsg::theDefaultTag);
    rest = rest.removeSetIntersection(batch);
  }
  if (!rest.isEmpty()) {
    if (negotiated) {
      sendOwnershipMsg(DtNegotiatedDivest, object, rest, 0, tag);
      record->addDivesting(rest);
    } else {
      divested = divested.setUnion(rest);
      sendOwnershipMsg(DtUncondDivest, object, rest, 0, DtRtiMsg::theDefaultTag);
      record->divestToLrc(rest);
    }
  }
  if (!divested.isEmpty()) forgetDivested(negotiated ? DtAttributeHandleSet() : rest);
  if (record->ownedAttrs().isEmpty()) removeOwnedObj(object);
#else
  DtAttributeHandleSet rest = set;
  if (!negotiated) {
    confirmPendingDivestitures(object, set, divested);
    rest = rest.removeSetIntersection(divested);
  }
  bool const strict = strictUnavailable(params());
  DtAttributeHandleSet batch;
  for (std::uint64_t g; (g = record->releaseRequested(rest, &batch, negotiated)) != 0;) {
    if (negotiated) {
      addPendingDivestNotification(object, batch);
      record->addDivesting(batch);
      if (strict) record->addSkipPendingConfirm(batch, g);
    } else {
      divested = divested.setUnion(batch);
      sendOwnershipMsg(DtNotifyAcquire, object, batch, g, DtRtiMsg::theDefaultTag);
    }
    rest = rest.removeSetIntersection(batch);
  }
  if (!rest.isEmpty()) {
    if (negotiated) {
      sendOwnershipMsg(DtNegotiatedDivest, object, rest, 0, tag);
      record->addDivesting(rest);
    } else if (condition == DtUnconditional) {
      divested = divested.setUnion(rest);
      sendOwnershipMsg(DtUncondDivest, object, rest, 0, DtRtiMsg::theDefaultTag);
      record->divestToLrc(rest);
    }
  }
  if (!negotiated && !divested.isEmpty()) forgetDivested(condition == DtIfWanted ? DtAttributeHandleSet() : rest);
  if (record->ownedAttrs().isEmpty()) removeOwnedObj(object);
#endif
}

void DtObjectMgr::confirmPendingDivestitures(std::uint64_t object, DtAttributeHandleSet const& set,
                                             DtAttributeHandleSet& confirmed) {
  DtRtiObject* record = knownObj(object);
  if (!record || record->ownedAttrs().isEmpty()) return;
  DtAttributeHandleSet const pending = set.setIntersection(record->pendingConfirmAttributes());
  if (pending.isEmpty()) return;
  if (QORRti::DtNotifyLevel >= 3) {
    QORRti::DtVerbose("Confirming Ownership Transfer for object: %lu\n", static_cast<unsigned long>(object));
    pending.print();
  }
  confirmDivestiture(object, pending, theEmptyTag);
  confirmed = confirmed.setUnion(pending);
}

void DtObjectMgr::confirmDivestiture(std::uint64_t object, DtAttributeHandleSet const& set,
                                     QORApi::VariableLengthData const& tag) {
  DtRtiObject* record = allObj(object);
  if (!record) throw QORApi::ObjectInstanceNotKnown(L"");
  for (unsigned long i = 0; i < set.size(); ++i) {
    unsigned long const a = set.getHandle(i);
    if (!defined(*record, a)) throw QORApi::AttributeNotDefined(L"");
    if (!record->owned(a)) throw QORApi::AttributeNotOwned(L"");
    if (record->pendingConfirm(a) != 0) continue;
    if (set.setIntersection(record->canceledRequestSet()).isEmpty())
      throw QORApi::AttributeDivestitureWasNotRequested(L"");
    record->removeCanceledRequests(set);
    throw QORApi::NoAcquisitionPending(L"");
  }
  checkTagFits(tag);
  bool const strict = strictUnavailable(params());
  DtAttributeHandleSet batch;
  for (std::uint64_t g; (g = record->releaseConfirm(set, &batch)) != 0;)
    sendOwnershipMsg(DtNotifyAcquire, object, batch, g, tag);
  if (strict) {
    std::map<std::uint64_t, DtAttributeHandleSet> unavailable;
    for (std::uint64_t g; (g = record->unavailablePendingRequests(&batch)) != 0;) unavailable[g] = batch;
    for (auto const& entry : unavailable) {
      DtAttributeHandleSet const told =
          entry.second.removeSetIntersection(record->pendingSkipConfirmByFed(entry.first));
      if (!told.isEmpty()) sendOwnershipMsg(DtOwnershipUnavail, object, told, entry.first, DtRtiMsg::theDefaultTag);
    }
  } else {
    for (std::uint64_t g; (g = record->unavailablePendingRequests(&batch)) != 0;) {
      if (QORRti::DtNotifyLevel >= 3) {
        QORRti::DtVerbose("\n\nSending unavailable to Fed: %lufor Attrs:\n", static_cast<unsigned long>(g));
        batch.print();
      }
      sendOwnershipMsg(DtOwnershipUnavail, object, batch, g, DtRtiMsg::theDefaultTag);
    }
  }
  // The skip marks of attributes given away go with them: kept, a mark would keep that federate from hearing,
  // in a later divestiture of the attribute, that its if-available request is refused.
  record->removePendingSkipConfirm(set);
  unassociateRegionForDivested(*record, set, true);
  record->divestRemoteSubscriptions(set);
  if (record->ownedAttrs().isEmpty()) removeOwnedObj(object);
}

void DtObjectMgr::cancelDivest(std::uint64_t object, DtAttributeHandleSet const& set) {
  DtRtiObject* record = knownObj(object);
  if (!record) throw QORApi::ObjectInstanceNotKnown(L"");
  auto any = [&set](auto&& test) {
    for (unsigned long i = 0; i < set.size(); ++i)
      if (test(set.getHandle(i))) return true;
    return false;
  };
  if (any([&](unsigned long a) { return !record->owned(a); })) throw QORApi::AttributeNotOwned(L"");
  if (any([&](unsigned long a) { return !defined(*record, a); })) throw QORApi::AttributeNotDefined(L"");
  if (any([&](unsigned long a) { return !record->divestingAttrs().isMember(a); }))
    throw QORApi::AttributeDivestitureWasNotRequested(L"");
#if !defined(QOR_LRC_13)
  // HLA 1.3 holds no confirmations and offers nothing back: the mark alone goes.
  cancelPendingConfirms(record, set);
  sendOwnershipMsg(DtCancelNegotiatedDivest, object, set, 0, DtRtiMsg::theDefaultTag);
#endif
  record->cancelDivest(set);
}

void DtObjectMgr::cancelPendingConfirms(DtRtiObject* record, DtAttributeHandleSet const& set) {
  std::map<std::uint64_t, DtAttributeHandleSet> byFederate;
  for (unsigned long i = 0; i < set.size(); ++i) {
    unsigned long const a = set.getHandle(i);
    if (std::uint64_t const g = record->pendingConfirm(a)) byFederate[g].add(a);
  }
  bool const strict = strictUnavailable(params());
  for (auto const& entry : byFederate) {
    DtAttributeHandleSet told = entry.second;
    if (strict) told = told.removeSetIntersection(record->pendingSkipConfirmByFed(entry.first));
    if (!told.isEmpty())
      sendOwnershipMsg(DtOwnershipUnavail, record->objHandle(), told, entry.first, DtRtiMsg::theDefaultTag);
  }
}

void DtObjectMgr::releaseDenied(std::uint64_t object, DtAttributeHandleSet const& set) {
  DtRtiObject* record = allObj(object);
  if (!record) return;
  std::map<std::uint64_t, DtAttributeHandleSet> byFederate;
  for (unsigned long i = 0; i < set.size(); ++i) {
    unsigned long const a = set.getHandle(i);
    if (std::uint64_t const g = record->pendingRemoteRequest(a)) byFederate[g].add(a);
  }
  for (auto const& entry : byFederate) {
    sendOwnershipMsg(DtOwnershipUnavail, object, entry.second, entry.first, DtRtiMsg::theDefaultTag);
    record->removeRemoteRequest(entry.second, entry.first);
  }
}

// ---- bulk release (unpublication) ----------------------------------------------------------------------------

void DtObjectMgr::confirmAllInstancesPendingDivestitures(std::uint64_t classHandle, DtAttributeHandleSet const& set) {
  ObjectMap const owned = ownedObjects();
  for (auto const& entry : owned) {
    DtRtiObject* record = entry.second;
    if (record->knownClassHandle() != classHandle || record->ownedAttrs().isEmpty()) continue;
    DtAttributeHandleSet confirmed;
    confirmPendingDivestitures(entry.first, set, confirmed);
  }
}

void DtObjectMgr::divestAllInstances(std::uint64_t classHandle, DtAttributeHandleSet const& set) {
  ObjectMap const owned = ownedObjects();
  for (auto const& entry : owned) {
    DtRtiObject* record = entry.second;
    if (record->knownClassHandle() != classHandle || record->ownedAttrs().isEmpty()) continue;
    DtAttributeHandleSet const mine = record->ownedAttrs().setIntersection(set);
    if (!mine.isEmpty()) releaseOwnership(record, mine);
  }
}

// Both walk a copy of the owned list: an instance may leave it while it is handled.
void DtObjectMgr::divestAllInstances() {
  ObjectMap const owned = ownedObjects();
  for (auto const& entry : owned) {
    DtRtiObject* record = ownedObj(entry.first);
    if (!record) continue;
    DtAttributeHandleSet const mine = record->ownedAttrs();
    if (!mine.isEmpty()) releaseOwnership(record, mine);
  }
}

void DtObjectMgr::deleteAllOwnedObjects() {
  ObjectMap const owned = ownedObjects();
  for (auto const& entry : owned) {
    DtRtiObject* record = ownedObj(entry.first);
    if (record && record->ownPriviledgeToDelete()) deleteObj(entry.first, nullptr, DtRtiMsg::theDefaultTag);
  }
}

void DtObjectMgr::resetOwner(std::uint64_t federate, std::uint64_t object) {
  if (DtRtiObject* record = allObj(object)) record->setOwnerHandle(federate);
}

void DtObjectMgr::releaseOwnership(DtRtiObject* record, DtAttributeHandleSet const& set) {
  DtAttributeHandleSet rest = set;
  DtAttributeHandleSet released;
  DtAttributeHandleSet batch;
  for (std::uint64_t g; (g = record->releaseRequested(set, &batch, false)) != 0;) {
    sendOwnershipMsg(DtNotifyAcquire, record->objHandle(), batch, g, DtRtiMsg::theDefaultTag);
    released = released.setUnion(batch);
    rest = rest.removeSetIntersection(batch);
  }
  if (!rest.isEmpty()) record->giveToLrc(rest);
  unassociateRegionForDivested(*record, released, true);
  unassociateRegionForDivested(*record, rest, false);
  record->divestRemoteSubscriptions(set);
  if (record->ownedAttrs().isEmpty()) removeOwnedObj(record->objHandle());
}

void DtObjectMgr::sendRequestDiscoverMsg(std::uint64_t object, std::uint64_t classHandle) {
  auto* message = static_cast<DtReqDiscObjMsg*>(connectMgr()->create(DtReqDiscObjMsgKind));
  if (!message) return;
  message->set(object, classHandle);
  connectMgr()->sendStampedAndDelete(message, connectMgr()->internalTransportType(), anyAddr());
}

// ---- received messages ---------------------------------------------------------------------------------------

bool DtObjectMgr::processTransfer(DtOwnershipMsg const& message) {
  unsigned const kind = static_cast<unsigned>(message.ownerMsgKind());
  std::uint64_t const sender = message.federateHandle();
  std::uint64_t const object = message.objHandle();
  bool const forMe = message.recipientFederate() == (connectMgr()->fedHandle() & 0xFFFF);
  std::vector<unsigned long> handles;
  message.attrHandles(handles);
  DtAttributeHandleSet set;
  for (unsigned long h : handles) set.add(h);
  switch (kind) {
    case DtAcquire:
    case DtAcquireIfAvail:
      processAcquire(object, set, sender, kind == DtAcquireIfAvail, message.tag());
      return true;
    case DtCancelAcquire:
      processCancelAcquire(object, set, sender);
      return true;
    case DtCancelNegotiatedDivest:
      removeFromNotifiedDivestitures(object, set);
      return true;
    case DtNegotiatedDivest:
      processDivest(object, set, sender, true, message.tag());
      return true;
    case DtUncondDivest:
      processDivest(object, set, sender, false, DtRtiMsg::theDefaultTag);
      return true;
    case DtNotifyAcquire:
      removeFromNotifiedDivestitures(object, set);
      if (forMe)
        processNotifyAcquire(object, set, message.tag(), false);
      else if (params()->internalMsgSmartForwardingWhenUsingDorazad() != 0)
        processNotifyAcquireForDirectedMessaging(message.recipientFederate(), object, set);
      return true;
    case DtGiveToLRC:
      // Only the copy the dorazad addressed to this federate hands anything over (issue 21).
      if (forMe) processGiveToLrc(object, set, message.tag(), message.classHandle());
      return true;
    case DtMomTransfer:
      processMomTransfer(object, set, message.tag(), sender);
      return true;
    case DtOwnershipUnavail:
      if (forMe) processUnavailable(object, set);
      return true;
    case DtConfirmCancelAcquire:
      if (forMe) processConfirmCancelAcquire(object, set);
      return true;
    default:
      if (kind > theLastKnownKind) {
        QORRti::DtWarn("Received DtOwnershipMsg of unknown kind: %d\n", static_cast<int>(kind));
        return true;
      }
      return false;
  }
}

void DtObjectMgr::processAcquire(std::uint64_t object, DtAttributeHandleSet const& set, std::uint64_t federate,
                                 bool ifAvailable, QORApi::VariableLengthData const& tag) {
  if (federate == connectMgr()->fedHandle()) return;
  DtRtiObject* record = allObj(object);
  if (!record) return;
  DtAttributeHandleSet const held =
      set.setIntersection(record->lrcManagedAttrs()).removeSetIntersection(record->rtiOwnedAttrs());
  DtAttributeHandleSet const divesting = set.setIntersection(record->divestingAttrs());
#if defined(QOR_LRC_13)
  // HLA 1.3: a negotiated divestiture completes with the first request, as it cannot be confirmed. What is
  // handed over goes with the requester's tag; the rest owned here is asked for (or refused) every time.
  if (!divesting.isEmpty()) {
    unassociateRegionForDivested(*record, divesting, true);
    record->divestRemoteSubscriptions(divesting);
    record->releaseAttrs(divesting);
  }
  record->lrcUnmanage(held);
  DtAttributeHandleSet const handed = held.setUnion(divesting);
  if (!handed.isEmpty()) sendOwnershipMsg(DtNotifyAcquire, object, handed, federate, tag);
  DtAttributeHandleSet const asked = set.removeSetIntersection(handed).setIntersection(record->ownedAttrs());
  if (!asked.isEmpty()) {
    if (ifAvailable) {
      sendOwnershipMsg(DtOwnershipUnavail, object, asked, federate, tag);
    } else {
      record->removePendingConfirm(asked, federate);
      record->addRemoteRequest(asked, federate);
    }
  }
  if (record->ownedAttrs().isEmpty()) removeOwnedObj(object);
  if (record->lrcManagedAttrs().isEmpty()) removeLrcManagedObj(object);
  // The callbacks last: the federate may delete the object inside either.
  QORApi::ObjectInstanceHandle const instance = QORApi::makeObjectInstanceHandle(object);
  if (!divesting.isEmpty()) {
    deliver()->requestDivestitureConfirmation(instance, apiSet(divesting));  // the 1.3 divestiture notification
    if (myRetired || !allObj(object)) return;
  }
  if (!asked.isEmpty() && !ifAvailable) deliver()->requestAttributeOwnershipRelease(instance, apiSet(asked), tag);
#else
  if (!divesting.isEmpty()) {
    DtAttributeHandleSet const known = record->requestedAttributes()
                                           .setUnion(record->pendingConfirmAttributes())
                                           .setUnion(record->canceledRequestSet());
    record->addPendingConfirm(divesting, federate);
    if (!ifAvailable) record->addSkipPendingConfirm(divesting, federate);
    DtAttributeHandleSet const fresh = divesting.removeSetIntersection(known);
    if (!fresh.isEmpty()) {
      deliver()->requestDivestitureConfirmation(QORApi::makeObjectInstanceHandle(object), apiSet(fresh));
      // The federate may have deleted the object inside the callback, or resigned.
      if (myRetired || !(record = allObj(object))) return;
    }
  }
  record->lrcUnmanage(held);
  if (!held.isEmpty()) sendOwnershipMsg(DtNotifyAcquire, object, held, federate, DtRtiMsg::theDefaultTag);
  DtAttributeHandleSet const owned =
      set.removeSetIntersection(held).removeSetIntersection(divesting).setIntersection(record->ownedAttrs());
  if (!owned.isEmpty()) {
    DtAttributeHandleSet const news = owned.removeSetIntersection(record->requestedByFed(federate, false))
                                          .removeSetIntersection(record->pendingConfirmByFed(federate));
    if (ifAvailable) {
      sendOwnershipMsg(DtOwnershipUnavail, object, news, federate, tag);
    } else {
      record->removePendingConfirm(owned, federate);
      record->addRemoteRequest(owned, federate);
      if (!news.isEmpty()) {
        deliver()->requestAttributeOwnershipRelease(QORApi::makeObjectInstanceHandle(object), apiSet(news), tag);
        if (myRetired || !(record = allObj(object))) return;
      }
    }
  }
  if (record->ownedAttrs().isEmpty()) removeOwnedObj(object);
  if (record->lrcManagedAttrs().isEmpty()) removeLrcManagedObj(object);
#endif
}

void DtObjectMgr::processCancelAcquire(std::uint64_t object, DtAttributeHandleSet const& set, std::uint64_t federate) {
  if (federate == connectMgr()->fedHandle()) return;
  DtRtiObject* record = knownObj(object);
  if (!record) return;
  DtAttributeHandleSet const cancelled = set.setIntersection(record->requestedByFed(federate, true));
  if (!cancelled.isEmpty()) record->cancelRemoteRequest(cancelled, federate);
#if defined(QOR_LRC_13)
  // HLA 1.3 confirms only what this owner recorded: a request it never saw is not confirmed.
  if (!cancelled.isEmpty())
    sendOwnershipMsg(DtConfirmCancelAcquire, object, cancelled, federate, DtRtiMsg::theDefaultTag);
#else
  DtAttributeHandleSet const owned =
      set.setIntersection(record->ownedAttrs()).removeSetIntersection(record->divestingAttrs());
  DtAttributeHandleSet const confirmed = cancelled.setUnion(owned);
  if (!confirmed.isEmpty())
    sendOwnershipMsg(DtConfirmCancelAcquire, object, confirmed, federate, DtRtiMsg::theDefaultTag);
#endif
}

void DtObjectMgr::processConfirmCancelAcquire(std::uint64_t object, DtAttributeHandleSet const& set) {
  DtRtiObject* record = knownObj(object);
  if (!record) return;
  record->removeRequest(set);
  deliver()->confirmAttributeOwnershipAcquisitionCancellation(QORApi::makeObjectInstanceHandle(object), apiSet(set));
}

void DtObjectMgr::processDivest(std::uint64_t object, DtAttributeHandleSet const& set, std::uint64_t federate,
                                bool negotiated, QORApi::VariableLengthData const& tag) {
  if (federate == connectMgr()->fedHandle()) return;
  DtRtiObject* record = knownObj(object);
  if (!record || !record->knownClass()) return;
  // What this LRC owns or holds cannot be the sender's to offer (issue 21: acted on only from its owner).
  DtAttributeHandleSet const offer = record->knownClass()
                                         ->publishedAttrs()
                                         .setIntersection(set)
                                         .removeSetIntersection(record->ownedAttrs())
                                         .removeSetIntersection(record->lrcManagedAttrs());
  if (offer.isEmpty()) return;
  bool const full = params()->forceFullCompliance() != 0;
  auto entry = myNotifiedDivestitures.find(object);
  if (full && entry != myNotifiedDivestitures.end() && set.removeSetIntersection(entry->second).isEmpty()) return;
  deliver()->requestAttributeOwnershipAssumption(QORApi::makeObjectInstanceHandle(object), apiSet(offer), tag);
  // Nothing is noted for an object deleted inside the callback (or by a federate that resigned there): the entry
  // would outlive the object and silence the offers of a later object under the same handle.
  if (!stillKnown(object)) return;
  if (full && !negotiated) {
    DtAttributeHandleSet& noted = myNotifiedDivestitures[object];
    noted = noted.setUnion(set);
  }
}

void DtObjectMgr::removeFromNotifiedDivestitures(std::uint64_t object, DtAttributeHandleSet const& set) {
  if (params()->forceFullCompliance() == 0) return;
  auto entry = myNotifiedDivestitures.find(object);
  if (entry == myNotifiedDivestitures.end()) return;
  entry->second = entry->second.removeSetIntersection(set);
  if (entry->second.isEmpty()) myNotifiedDivestitures.erase(entry);
}

void DtObjectMgr::processNotifyAcquire(std::uint64_t object, DtAttributeHandleSet const& set,
                                       QORApi::VariableLengthData const& tag, bool momTransfer) {
  DtRtiObject* record = knownObj(object);
  if (!record) return;
  bool const wasEmpty = record->ownedAttrs().isEmpty();
  bool const hadPrivilege = record->ownPriviledgeToDelete();
  if (!momTransfer) {
    DtAttributeHandleSet const requested = record->uncondRequestedAttrs().setUnion(record->ifAvailRequestedAttrs());
    if (!set.removeSetIntersection(requested).isEmpty()) {
      QORRti::DtWarn("QOR RTI: Received notifyAcquire with unrequested attrs.\n");
      return;
    }
  }
  DtAttributeHandleSet const before = record->updateOnAttrs();
  record->takeAttrs(set);
  routeAfterAcquire(*record);
  if (!momTransfer) {
    deliver()->attributeOwnershipAcquisitionNotification(QORApi::makeObjectInstanceHandle(object), apiSet(set), tag);
    if (!(record = stillKnown(object))) return;
  }
  if (!hadPrivilege && record->ownPriviledgeToDelete()) {
    record->setOwnerHandle(connectMgr()->fedHandle());
    sendOwnershipMsg(DtResetOwner, object, one(0), connectMgr()->fedHandle(), DtRtiMsg::theDefaultTag);
  }
  if (wasEmpty && !record->ownedAttrs().isEmpty()) {
    addOwnedObj(record);
    sendRequestDiscoverMsg(object, record->actualClassHandle());
  }
  acquireAssociateRegionForUpdates(object, set);
  record->acquireRemoteSubscriptions(set, fom());
  if (attributeRelevanceSwitch()) {
    turnUpdatesOn(*record, before);
    // The advisories are callbacks, inside which the object may go.
    if (!(record = stillKnown(object))) return;
  }
  if (params()->dataDistMgmt() == 0 && record->knownClass() &&
      !set.setIntersection(record->knownClass()->relevantAttrs()).isEmpty())
    addPendingRegisterForObject(object);
}

void DtObjectMgr::processUnavailable(std::uint64_t object, DtAttributeHandleSet const& set) {
  DtRtiObject* record = allObj(object);
  if (!record) return;
#if defined(QOR_LRC_13)
  // HLA 1.3 reports the owner's answer as it came. The if-available requests it answers end here: HLA 1.3 cannot
  // cancel them, and kept they would refuse every later change of the attributes' publication.
  record->removeRequest(set.setIntersection(record->ifAvailRequestedAttrs()));
  deliver()->attributeOwnershipUnavailable(QORApi::makeObjectInstanceHandle(object), apiSet(set));
#else
  DtAttributeHandleSet ended = set.setIntersection(record->ifAvailRequestedAttrs());
#if !defined(QOR_LRC_1516)
  // 1516-2010 also tells an unconditional requester that a confirmation left out; in 1516-2000 that request
  // stays pending until the attributes come or the federate cancels it.
  if (ended.isEmpty()) ended = set.setIntersection(record->uncondRequestedAttrs());
#endif
  if (ended.isEmpty()) return;
  record->removeRequest(ended);
  deliver()->attributeOwnershipUnavailable(QORApi::makeObjectInstanceHandle(object), apiSet(ended));
#endif
}

// ---- release response, hand-over to another LRC, MOM transfer, re-offers -------------------------------------

std::unique_ptr<DtAttributeHandleSet> DtObjectMgr::releaseResponse(std::uint64_t object,
                                                                   DtAttributeHandleSet const& set) {
  DtRtiObject* record = knownObj(object);
  if (!record) throw QORApi::ObjectInstanceNotKnown(L"");
  for (unsigned long i = 0; i < set.size(); ++i) {
    unsigned long const a = set.getHandle(i);
    if (!record->owned(a)) throw QORApi::AttributeNotOwned(L"");
    if (!defined(*record, a)) throw QORApi::AttributeNotDefined(L"");
    if (record->pendingRemoteRequest(a) == 0 && !record->isRequestCanceled(a)) {
#if defined(QOR_LRC_13)
      throw RTI::FederateWasNotAskedToReleaseAttribute("");
#else
      throw QORApi::AttributeDivestitureWasNotRequested(L"");
#endif
    }
  }
  auto released = std::make_unique<DtAttributeHandleSet>();
  DtAttributeHandleSet batch;
  for (std::uint64_t g; (g = record->releaseRequested(set, &batch, false)) != 0;) {
    sendOwnershipMsg(DtNotifyAcquire, object, batch, g, DtRtiMsg::theDefaultTag);
    *released = released->setUnion(batch);
  }
  if (!released->isEmpty()) {
    unassociateRegionForDivested(*record, *released, true);
    // As after a divestiture: the subscribers' advisories follow the new owner (left on here, a later
    // acquisition would find the updates on already and give no turnUpdatesOn advisory), and an instance with
    // nothing left owned is no longer counted as owned (a NO_ACTION resignation would otherwise be refused).
    record->divestRemoteSubscriptions(*released);
  }
  if (record->ownedAttrs().isEmpty()) removeOwnedObj(object);
  return released;
}

void DtObjectMgr::releaseAllAttributes(DtRtiObject* record) {
  if (!record || !record->rtiOwnedAttrs().isEmpty()) return;  // the MOM instances stay with their LRC
  DtAttributeHandleSet const set = record->ownedAttrs().setUnion(record->lrcManagedAttrs());
  if (set.isEmpty()) return;
  auto* message = static_cast<DtOwnershipMsg*>(connectMgr()->create(DtOwnershipMsgKind));
  if (!message) return;
  message->setOwnerMsgKind(DtGiveToLRC);
  message->setObjHandle(record->objHandle());
  message->setAttrHandles(set);
  message->setRecipientFederate(0);
  // The receiver may not know the instance: the name travels in the tag with its NUL, when the tag can hold it.
  char const* name = record->objName();
  std::size_t const length = name ? std::strlen(name) : 0;
  if (name && length < theMaxTagBytes) {
    message->setTag(QORApi::VariableLengthData(name, length + 1));
  } else if (name) {
    QORRti::DtWarn(
        "QOR RTI: the name of object %lu is too long to travel with its attributes; a federate that does "
        "not know the object takes them over without its name.\n",
        static_cast<unsigned long>(record->objHandle()));
  }
  message->setClassHandle(record->actualClassHandle());
  connectMgr()->sendStampedAndDelete(message, ownershipTransport(), anyAddr());
}

void DtObjectMgr::processGiveToLrc(std::uint64_t object, DtAttributeHandleSet const& set,
                                   QORApi::VariableLengthData const& tag, std::uint64_t classHandle) {
#if defined(QOR_LRC_13)
  {
    char const* bytes = static_cast<char const*>(tag.data());
    std::string const name = bytes ? std::string(bytes, strnlen(bytes, tag.size())) : std::string();
    QORRti::DtVerbose("Giving attrs of %s to local lrc\n", name.c_str());
  }
#else
  QORRti::DtVerbose("Giving attrs to local lrc\n");
#endif
  DtRtiObject* record = allObj(object);
  if (!record) {
    DtObjectClassInfo* cls = fom() ? fom()->classByHandle(classHandle) : nullptr;
    // A record without a class could be neither read nor acquired.
    if (!cls) {
      QORRti::DtWarn("QOR RTI: attributes of object %lu handed over with undefined class %lu are not taken over.\n",
                     static_cast<unsigned long>(object), static_cast<unsigned long>(classHandle));
      return;
    }
    char const* bytes = static_cast<char const*>(tag.data());
    std::string const name = bytes ? std::string(bytes, strnlen(bytes, tag.size())) : std::string();
    record =
        DtRtiObject::createDiscoveredObject(object, name.empty() ? nullptr : name.c_str(), cls, cls, DtUpdateObject);
    addAllObj(record);  // held here, not discovered by this federate
  }
  // Only attributes of the class that nobody here owns can come from the resigning federate (issue 21).
  DtAttributeHandleSet const taken = set.setIntersection(record->knownClass() ? record->knownClass()->allAttrs() : set)
                                         .removeSetIntersection(record->ownedAttrs())
                                         .removeSetIntersection(record->rtiOwnedAttrs());
  if (taken.isEmpty()) return;
  record->giveToLrc(taken);
  if (!lrcManagedObj(object)) addLrcManagedObj(record);
  if (taken.isMember(0)) {
    record->setOwnerHandle(connectMgr()->fedHandle());
    sendOwnershipMsg(DtResetOwner, object, one(0), connectMgr()->fedHandle(), DtRtiMsg::theDefaultTag);
  }
}

void DtObjectMgr::processMomTransfer(std::uint64_t object, DtAttributeHandleSet const& set,
                                     QORApi::VariableLengthData const& tag, std::uint64_t sender) {
  if (sender == connectMgr()->fedHandle()) {
    // Completed once: by the sender's MOM as it sends, or by its own copy where one comes back. An attribute
    // owned already is not acquired again: that would set its transport and order back to the class's and lose
    // the ones the federate chose for it (a wrong result).
    DtRtiObject const* own = knownObj(object);
    DtAttributeHandleSet const open = own ? set.removeSetIntersection(own->ownedAttrs()) : set;
    if (!open.isEmpty()) processNotifyAcquire(object, open, tag, true);
    return;
  }
  DtRtiObject* record = allObj(object);
  if (!record) return;
  if (!set.setIntersection(record->lrcManagedAttrs()).isEmpty()) {
    record->lrcUnmanage(set);
    if (record->lrcManagedAttrs().isEmpty()) removeLrcManagedObj(object);
  }
  DtAttributeHandleSet const owned = set.setIntersection(record->ownedAttrs());
  if (!owned.isEmpty()) {
    unassociateRegionForDivested(*record, owned, true);
    record->divestRemoteSubscriptions(owned);
    record->releaseAttrs(owned);
    if (record->ownedAttrs().isEmpty()) removeOwnedObj(object);
  }
}

void DtObjectMgr::processNotifyAcquireForDirectedMessaging(std::uint64_t recipient, std::uint64_t object,
                                                           DtAttributeHandleSet const& set) {
  if (DtRtiObject* record = allObj(object)) record->addAttributeOwner(recipient, set);
}

void DtObjectMgr::notifyDivestedAttributes(std::uint64_t classHandle, DtAttributeHandleSet const& set) {
  ObjectMap const owned = ownedObjects();
  for (auto const& entry : owned) {
    DtObjectClassInfo* cls = entry.second->actualClass();
    if (!cls || !cls->isOfClass(classHandle)) continue;
    DtAttributeHandleSet const divested = entry.second->divestedAttrs().setIntersection(set);
    if (!divested.isEmpty()) sendOwnershipMsg(DtUncondDivest, entry.first, divested, 0, DtRtiMsg::theDefaultTag);
  }
}

QORRti::DtTransportType DtObjectMgr::ownershipTransport() {
  // Issue 21: reliable whenever a reliable path exists. Through the dorazad's forwarder the reliable path exists even
  // when internal traffic is configured best effort; a lost hand-over leaves an attribute without owner. Without the
  // dorazad it is best effort.
  if (params()->useDorAzad() && connectMgr()->hasTransport(QORRti::DtReliable)) return QORRti::DtReliable;
  return connectMgr()->internalTransportType();
}
