#pragma once

#include "lrcGeneration.h"

// The body of the services that name an interaction class: publishing, unpublishing and unsubscribing it, and
// changing how it is sent (the change adds its value, momServiceForms.h). The name is the concrete class's static
// text; it is not copied. The parameter count is the body's own; a class that adds parameters to it gives its own.

#include "mInteraction.h"

class DtMomInteractionClassService : public DtMomInteraction {
 public:
  static constexpr int theParameterCount = 2;

  DtPhvps* phvps() override;
  bool setFromPhvps(DtPhvps const& set) override;

  virtual unsigned long interactionHandle() const { return myInteractionHandle; }
  virtual void setInteractionHandle(unsigned long value) {
    myInteractionHandle = value;
    myInteractionHandleReceived = true;
  }

  virtual void encodeInteractionHandle(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void decodeInteractionHandle(DtMomInteraction* target, DtPhvps const& set, int index);

 protected:
  explicit DtMomInteractionClassService(char const* name, int parameterCount = theParameterCount);
  DtMomInteractionClassService& operator=(DtMomInteractionClassService const& other);

 private:
  unsigned long myInteractionHandle = 0;
  bool myInteractionHandleReceived = false;
  char const* myInteractionHandleName = "HLAinteractionClass";
};
