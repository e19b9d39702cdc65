#pragma once

#include "lrcGeneration.h"

// The body of the services that carry one time for the federate to ask for (time advance, next message, each also
// available, and the queue flush). The time is held as it travels, since only the federation's time factory knows
// its type; whether it decodes shows only when the performer gets it.

#include "mInteraction.h"
#include "momHeldTime.h"

namespace QOR_API_NAMESPACE {
class LogicalTime;
}  // namespace QOR_API_NAMESPACE

class DtMomTimeRequestService : public DtMomInteraction {
 public:
  DtPhvps* phvps() override;
  bool setFromPhvps(DtPhvps const& set) override;

  // False when none is held or the held bytes are no time of the caller's type.
  virtual bool getFedtime(QORApi::LogicalTime& value) const;
  virtual void setFedtime(QORApi::LogicalTime const& value);

  virtual void encodeFedtime(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void decodeFedtime(DtMomInteraction* target, DtPhvps const& set, int index);

 protected:
  // The name is the concrete class's static text; it is not copied.
  explicit DtMomTimeRequestService(char const* name);
  DtMomTimeRequestService& operator=(DtMomTimeRequestService const& other);
  ~DtMomTimeRequestService() override;

 private:
  DtMomHeldTime myHeldTime;
  char const* myTimeName = "HLAtimeStamp";
};
