#pragma once

#include "lrcGeneration.h"

// HLAenableTimeRegulation: a managing federate makes a federate enable time regulation with a lookahead.
// The lookahead is held as it travels, since only the federation's time factory knows its type; whether it
// decodes shows only when the performer gets it.

#include "mInteraction.h"
#include "momHeldTime.h"

namespace QOR_API_NAMESPACE {
class LogicalTime;
class LogicalTimeInterval;
}  // namespace QOR_API_NAMESPACE

class DtMomInterCbMgr;

class DtEnableTimeRegulationInteraction : public DtMomInteraction {
 public:
  static char const* const theInteractionName;
  using Callback = void (*)(DtEnableTimeRegulationInteraction const&, void*);

  DtEnableTimeRegulationInteraction();
  DtEnableTimeRegulationInteraction(DtEnableTimeRegulationInteraction const& other);
  DtEnableTimeRegulationInteraction& operator=(DtEnableTimeRegulationInteraction const& other);
  ~DtEnableTimeRegulationInteraction() override;

  static DtMomInteraction* create();
  // Nothing when the manager's FOM lacks the class.
  static void addCallback(DtMomInterCbMgr* manager, Callback func, void* usr);
  // QORApi::NameNotFound when the manager's FOM lacks the class.
  static void removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr);

  DtPhvps* phvps() override;
  bool setFromPhvps(DtPhvps const& set) override;

  // False when none is held or the held bytes are no interval of the caller's type.
  virtual bool getLookahead(QORApi::LogicalTimeInterval& value) const;
  virtual void setLookahead(QORApi::LogicalTimeInterval const& value);

  virtual void encodeLookahead(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void decodeLookahead(DtMomInteraction* target, DtPhvps const& set, int index);
#if defined(QOR_LRC_13)
  // The HLA 1.3 interaction also carries the federation time the federate enables regulation at.
  bool getFedtime(QORApi::LogicalTime& value) const { return myHeldTime.get(value); }
  void setFedtime(QORApi::LogicalTime const& value) { myHeldTime.set(value); }
#endif

 private:
  DtMomHeldTime myHeldLookahead;
  char const* myLookaheadName = "HLAlookahead";
#if defined(QOR_LRC_13)
  DtMomHeldTime myHeldTime;
  char const* myTimeName = "HLAtimeStamp";
#endif
};
