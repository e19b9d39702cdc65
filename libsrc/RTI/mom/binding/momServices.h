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

#include "momServiceList.h"

class DtMomMgr;
class DtMomInteraction;
DT_MOM_SERVICE_INTERACTIONS(DT_MOM_SERVICE_PERFORMED_CLASS, DT_MOM_SERVICE_NONE)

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
#if defined(QOR_LRC_13)
  // The HLA 1.3 ambassador the federate itself calls: every service goes through it, checked and observed as
  // the federate's own.
  RTI::RTIambassador* rtiAmb() const;
  unsigned int instanceOf(DtMomInteraction const& interaction) const;
#else
  // The ambassador the federate itself calls.
  QORApi::RTIambassador* rtiAmb() const;
#endif
  // The federate ambassador at the head of the callback chain.
  virtual QORApi::FederateAmbassador* fedAmb() const;

  // One per service interaction class. A time or lookahead that does not decode as the federation's type (but
  // for a deletion's, which then deletes in receive order), or a success indicator other than 0 and 1, throws
  // and performs nothing: a stale held value is never passed on. The exception is QORApi::CouldNotDecode; the HLA 1.3
  // build throws InvalidLogicalTime or InvalidLookahead for a time or lookahead instead.
#define DT_MOM_SERVICE_OPERATION(Name, operation) \
  virtual void operation##Interaction(Dt##Name##Interaction const& interaction);
  DT_MOM_SERVICE_INTERACTIONS(DT_MOM_SERVICE_OPERATION, DT_MOM_SERVICE_NONE)
#undef DT_MOM_SERVICE_OPERATION

 protected:
  // The held time and lookahead, after the interaction's getter decoded into them.
  QORApi::LogicalTime& heldTime() { return *myTime; }
  QORApi::LogicalTimeInterval& heldLookahead() { return *myLookahead; }

 private:
  // The installed creator; null at load, so create makes a plain performer.
  static Creator theCreator;
#if !defined(QOR_LRC_13)
  // Throws CouldNotDecode naming the parameter when the getter could not decode it.
  static void require(bool decoded, wchar_t const* parameter);
#endif

  DtMomMgr* const myMomMgr;
  // Made once, of the federation's time type; every time-carrying operation decodes into them.
  std::unique_ptr<QORApi::LogicalTime> myTime;
  std::unique_ptr<QORApi::LogicalTimeInterval> myLookahead;
};
