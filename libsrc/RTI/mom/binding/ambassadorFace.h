#pragma once

// The generation's implementor as the engine below the ambassador reaches it: the list of observers it tells of
// every service (the construction list before a connection, the connection's after). The implementor implements
// it and the federate manager hands it out (DtManagerHost::implementor), so that no manager, observer or federate
// manager includes the ambassador.

class DtRtiAmbObserverList;

class DtAmbassadorFace {
 public:
  virtual DtRtiAmbObserverList* observers() = 0;
  virtual DtRtiAmbObserverList const* observers() const = 0;
  // The assistant's "enable logging": the federate's notify streams go to a log file from now on.
  virtual void enableLogging() = 0;

 protected:
  ~DtAmbassadorFace() = default;
};
