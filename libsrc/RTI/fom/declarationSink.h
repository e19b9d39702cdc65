#pragma once

// What the class records ask of the managers that drive them: the work they post after a declaration
// changes, and the routing settings of the connection. The object and interaction managers implement it.

class DtDeclarationSink {
 public:
  virtual ~DtDeclarationSink() {}

  // Object classes: start and stop registration advisories, registration of instances for a federate.
  virtual void addPendingStartReg(unsigned long classHandle) = 0;
  virtual void addPendingStopReg(unsigned long classHandle) = 0;
  virtual void addPendingRegister(unsigned long classHandle, unsigned long federate) = 0;
  // Interaction classes: turn interactions on and off.
  virtual void addPendingStartInters(unsigned long classHandle) = 0;
  virtual void addPendingStopInters(unsigned long classHandle) = 0;

  // Routing settings of the RID: RTI_smartForwardingLevel, RTI_routeToAllByDefault, RTI_forwardingDelay,
  // RTI_dataDistMgmt.
  virtual int smartForwardingLevel() const = 0;
  virtual bool routeToAllByDefault() const = 0;
  virtual float forwardingDelay() const = 0;
  virtual int dataDistMgmt() const = 0;
};

// The process-wide routing facts the connection layer sets: the number of destination bits of a
// smart-forwarding mask and whether smart forwarding is on.
class DtClassRouting {
 public:
  static unsigned int maxDestinations() { return theMaxDestinations; }
  static void setMaxDestinations(unsigned int count) { theMaxDestinations = count == 0 ? 1 : count; }
  static bool smartForwardingEnabled() { return theSmartForwarding; }
  static void setSmartForwardingEnabled(bool on) { theSmartForwarding = on; }
  static unsigned int bitOf(unsigned long federate) { return static_cast<unsigned int>(federate % theMaxDestinations); }

 private:
  static unsigned int theMaxDestinations;
  static bool theSmartForwarding;
};
