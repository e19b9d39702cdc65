#pragma once

// Which MOM interactions a federate may send while a save or restore is under way: the MOM manager's to say, and
// it implements this for the interaction manager.
class DtInteractionGate {
 public:
  virtual bool interactionAllowedDuringSave(unsigned long classHandle) const = 0;
  virtual bool interactionAllowedDuringRestore(unsigned long classHandle) const = 0;

 protected:
  ~DtInteractionGate() = default;
};
