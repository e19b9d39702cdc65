#pragma once

#include "lrcGeneration.h"

// The MOM service performer of one joined federate: a managing federate's HLAmanager.HLAfederate.HLAservice
// interaction, decoded and addressed to this federate, is carried out here as the federate's own call of the
// service on its own ambassador, so it passes the same checks and observers as a call the federate makes. The two
// transportation-type changes go to the object and interaction managers instead.
//
// Runs on the thread that handles received messages, one interaction at a time. Exceptions of the services
// pass to the MOM manager, which reports them.

#include <memory>

class DtMomMgr;
class DtMomInteraction;
class DtChangeAttributeOrderTypeInteraction;
class DtChangeAttributeTransportationTypeInteraction;
class DtChangeInteractionOrderTypeInteraction;
class DtChangeInteractionTransportationTypeInteraction;
class DtDeleteObjectInstanceInteraction;
class DtDisableAsynchronousDeliveryInteraction;
class DtDisableTimeConstrainedInteraction;
class DtDisableTimeRegulationInteraction;
class DtEnableAsynchronousDeliveryInteraction;
class DtEnableTimeConstrainedInteraction;
class DtEnableTimeRegulationInteraction;
class DtFederateRestoreCompleteInteraction;
class DtFederateSaveBegunInteraction;
class DtFederateSaveCompleteInteraction;
class DtFlushQueueRequestInteraction;
class DtLocalDeleteObjectInstanceInteraction;
class DtModifyLookaheadInteraction;
class DtNextEventRequestInteraction;
class DtNextEventRequestAvailableInteraction;
class DtPublishInteractionClassInteraction;
class DtPublishObjectClassInteraction;
class DtSubscribeInteractionClassInteraction;
class DtSubscribeObjectClassAttributesInteraction;
class DtSynchronizationPointAchievedInteraction;
class DtTimeAdvanceRequestInteraction;
class DtTimeAdvanceRequestAvailableInteraction;
class DtUnconditionalAttributeOwnershipDivestitureInteraction;
class DtUnpublishInteractionClassInteraction;
class DtUnpublishObjectClassInteraction;
class DtUnsubscribeInteractionClassInteraction;
class DtUnsubscribeObjectClassInteraction;

#if defined(QOR_LRC_13)
namespace RTI {
class RTIambassador;
}
#endif

namespace QOR_API_NAMESPACE {
class FederateAmbassador;
class LogicalTime;
class LogicalTimeInterval;
class RTIambassador;
}  // namespace QOR_API_NAMESPACE

class DtMomServices {
 public:
  using Creator = DtMomServices* (*)(DtMomMgr*);

  // The manager must be post-joined: its ambassador, callback chain, federate manager and time factory exist.
  explicit DtMomServices(DtMomMgr* mgr);
  DtMomServices(DtMomServices const&) = delete;
  DtMomServices& operator=(DtMomServices const&) = delete;
  virtual ~DtMomServices();

  // The installed creator's performer, else a plain one; the caller owns it.
  static DtMomServices* create(DtMomMgr* mgr);
  // create itself is ignored, so that it cannot call itself; null restores the plain construction.
  static void setCreatorFunction(Creator creator);

  DtMomMgr* momMgr() const { return myMomMgr; }
  // The ambassador the federate itself calls.
  QORApi::RTIambassador* rtiAmb() const;
#if defined(QOR_LRC_13)
  // The HLA 1.3 ambassador the federate itself calls: every service goes through it, checked and observed as
  // the federate's own.
  RTI::RTIambassador* rtiAmb13() const;
  unsigned int instanceOf(DtMomInteraction const& interaction) const;
#endif
  // The federate ambassador at the head of the callback chain.
  virtual QORApi::FederateAmbassador* fedAmb() const;

  // One per service interaction class. A time or lookahead that does not decode as the federation's type, an
  // order type outside receive and time stamp, or a success indicator other than 0 and 1 throws
  // QORApi::CouldNotDecode and performs nothing: a stale held value is never passed on.
  virtual void changeAttributeOrderTypeInteraction(DtChangeAttributeOrderTypeInteraction const& interaction);
  virtual void changeAttributeTransportationTypeInteraction(
      DtChangeAttributeTransportationTypeInteraction const& interaction);
  virtual void changeInteractionOrderTypeInteraction(DtChangeInteractionOrderTypeInteraction const& interaction);
  virtual void changeInteractionTransportationTypeInteraction(
      DtChangeInteractionTransportationTypeInteraction const& interaction);
  virtual void deleteObjectInstanceInteraction(DtDeleteObjectInstanceInteraction const& interaction);
  virtual void disableAsynchronousDeliveryInteraction(DtDisableAsynchronousDeliveryInteraction const& interaction);
  virtual void disableTimeConstrainedInteraction(DtDisableTimeConstrainedInteraction const& interaction);
  virtual void disableTimeRegulationInteraction(DtDisableTimeRegulationInteraction const& interaction);
  virtual void enableAsynchronousDeliveryInteraction(DtEnableAsynchronousDeliveryInteraction const& interaction);
  virtual void enableTimeConstrainedInteraction(DtEnableTimeConstrainedInteraction const& interaction);
  virtual void enableTimeRegulationInteraction(DtEnableTimeRegulationInteraction const& interaction);
  virtual void federateRestoreCompleteInteraction(DtFederateRestoreCompleteInteraction const& interaction);
  virtual void federateSaveBegunInteraction(DtFederateSaveBegunInteraction const& interaction);
  virtual void federateSaveCompleteInteraction(DtFederateSaveCompleteInteraction const& interaction);
  virtual void flushQueueRequestInteraction(DtFlushQueueRequestInteraction const& interaction);
  virtual void localDeleteObjectInstanceInteraction(DtLocalDeleteObjectInstanceInteraction const& interaction);
  virtual void modifyLookaheadInteraction(DtModifyLookaheadInteraction const& interaction);
  virtual void nextEventRequestInteraction(DtNextEventRequestInteraction const& interaction);
  virtual void nextEventRequestAvailableInteraction(DtNextEventRequestAvailableInteraction const& interaction);
  virtual void publishInteractionClassInteraction(DtPublishInteractionClassInteraction const& interaction);
  virtual void publishObjectClassInteraction(DtPublishObjectClassInteraction const& interaction);
  virtual void subscribeInteractionClassInteraction(DtSubscribeInteractionClassInteraction const& interaction);
  virtual void subscribeObjectClassAttributesInteraction(
      DtSubscribeObjectClassAttributesInteraction const& interaction);
  virtual void synchronizationPointAchievedInteraction(DtSynchronizationPointAchievedInteraction const& interaction);
  virtual void timeAdvanceRequestInteraction(DtTimeAdvanceRequestInteraction const& interaction);
  virtual void timeAdvanceRequestAvailableInteraction(DtTimeAdvanceRequestAvailableInteraction const& interaction);
  virtual void unconditionalAttributeOwnershipDivestitureInteraction(
      DtUnconditionalAttributeOwnershipDivestitureInteraction const& interaction);
  virtual void unpublishInteractionClassInteraction(DtUnpublishInteractionClassInteraction const& interaction);
  virtual void unpublishObjectClassInteraction(DtUnpublishObjectClassInteraction const& interaction);
  virtual void unsubscribeInteractionClassInteraction(DtUnsubscribeInteractionClassInteraction const& interaction);
  virtual void unsubscribeObjectClassInteraction(DtUnsubscribeObjectClassInteraction const& interaction);

 protected:
  // The held time and lookahead, after the interaction's getter decoded into them.
  QORApi::LogicalTime& heldTime() { return *myTime; }
  QORApi::LogicalTimeInterval& heldLookahead() { return *myLookahead; }

 private:
  static Creator& creator();
  // Throws CouldNotDecode naming the parameter when the getter could not decode it.
  static void require(bool decoded, wchar_t const* parameter);

  DtMomMgr* const myMomMgr;
  // Made once, of the federation's time type; every time-carrying operation decodes into them.
  std::unique_ptr<QORApi::LogicalTime> myTime;
  std::unique_ptr<QORApi::LogicalTimeInterval> myLookahead;
};
