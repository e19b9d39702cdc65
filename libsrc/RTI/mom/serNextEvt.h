#pragma once

#include "lrcGeneration.h"

// HLAnextMessageRequest: a managing federate makes a federate request the next message.
// The time is held as it travels, since only the federation's time factory knows its type; a
// value that does not carry exactly its own length is not received.

#include "mInteraction.h"
#include "momHeldTime.h"

namespace QOR_API_NAMESPACE {
class LogicalTime;
}  // namespace QOR_API_NAMESPACE

class DtMomInterCbMgr;

class DtNextEventRequestInteraction : public DtMomInteraction {
 public:
  static char const* const theInteractionName;
  using Callback = void (*)(DtNextEventRequestInteraction const&, void*);

  DtNextEventRequestInteraction();
  DtNextEventRequestInteraction(DtNextEventRequestInteraction const& other);
  DtNextEventRequestInteraction& operator=(DtNextEventRequestInteraction const& other);
  ~DtNextEventRequestInteraction() override;

  static DtMomInteraction* create();
  // Nothing when the manager's FOM lacks the class.
  static void addCallback(DtMomInterCbMgr* manager, Callback func, void* usr);
  // QORApi::NameNotFound when the manager's FOM lacks the class.
  static void removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr);

  DtPhvps* phvps() override;
  bool setFromPhvps(DtPhvps const& set) override;

  // False when none is held or the held bytes are no time of the caller's type.
  virtual bool getFedtime(QORApi::LogicalTime& value) const;
  virtual void setFedtime(QORApi::LogicalTime const& value);

  virtual void encodeFedtime(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void decodeFedtime(DtMomInteraction* target, DtPhvps const& set, int index);

 private:
  DtMomHeldTime myHeldTime;
  char const* myTimeName = "HLAtimeStamp";
};
