#pragma once

#include "lrcGeneration.h"

// HLAmodifyLookahead: a managing federate makes a federate change its lookahead.
// The lookahead is held as it travels, since only the federation's time factory knows its type; whether it
// decodes shows only when the performer gets it.

#include "mInteraction.h"
#include "momHeldTime.h"

namespace QOR_API_NAMESPACE {
class LogicalTimeInterval;
}  // namespace QOR_API_NAMESPACE

class DtMomInterCbMgr;

class DtModifyLookaheadInteraction : public DtMomInteraction {
 public:
  static char const* const theInteractionName;
  using Callback = void (*)(DtModifyLookaheadInteraction const&, void*);

  DtModifyLookaheadInteraction();
  DtModifyLookaheadInteraction(DtModifyLookaheadInteraction const& other);
  DtModifyLookaheadInteraction& operator=(DtModifyLookaheadInteraction const& other);
  ~DtModifyLookaheadInteraction() override;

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

  virtual void encodeFedtime(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void decodeFedtime(DtMomInteraction* target, DtPhvps const& set, int index);

 private:
  DtMomHeldTime myHeldLookahead;
  char const* myLookaheadName = "HLAlookahead";
};
