#pragma once

class DtInteractionClassInfo;

// Which MOM interactions a federate may send while a save or restore is under way, which ones the MOM sends, and
// which subscriptions it refuses: the MOM manager's to say, and it implements this for the interaction managers.
class DtInteractionGate {
 public:
  virtual bool interactionAllowedDuringSave(unsigned long classHandle) const = 0;
  virtual bool interactionAllowedDuringRestore(unsigned long classHandle) const = 0;
  // The interactions the MOM sends itself, its reports: their region sets are announced again to a new
  // subscriber as those of the federate's own publications are.
  virtual bool isMomPublishedInteraction(unsigned long classHandle) const = 0;
  // Throws when the federate may not subscribe the class (it would receive its own service reports).
  virtual void prepareForSubscribe(DtInteractionClassInfo* record) const = 0;

 protected:
  ~DtInteractionGate() = default;
};
