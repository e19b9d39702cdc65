#pragma once

#include "lrcGeneration.h"

// The body of the services that change how an interaction class is sent (its order or its transportation): the
// class, and the class's own value under its own parameter, which each class encodes, decodes and checks itself.

#include "mInteraction.h"

class DtMomInteractionChangeService : public DtMomInteraction {
 public:
  DtPhvps* phvps() override;
  bool setFromPhvps(DtPhvps const& set) override;

  virtual unsigned long interactionHandle() const { return myInteractionHandle; }
  virtual void setInteractionHandle(unsigned long value) {
    myInteractionHandle = value;
    myInteractionHandleReceived = true;
  }

  virtual void encodeInteractionHandle(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void decodeInteractionHandle(DtMomInteraction* target, DtPhvps const& set, int index);
  // The class's own value.
  virtual void encodeChange(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) = 0;
  virtual void decodeChange(DtMomInteraction* target, DtPhvps const& set, int index) = 0;

 protected:
  // Both texts are the concrete class's static ones; they are not copied.
  DtMomInteractionChangeService(char const* name, char const* changeName);
  DtMomInteractionChangeService& operator=(DtMomInteractionChangeService const& other);
  ~DtMomInteractionChangeService() override;

  // Whether the class's own value came and was taken.
  virtual bool changeReceived() const = 0;

 private:
  unsigned long myInteractionHandle = 0;
  bool myInteractionHandleReceived = false;
  char const* myInteractionHandleName = "HLAinteractionClass";
  char const* myChangeName;
};
