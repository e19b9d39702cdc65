#pragma once

// The publisher of the federate's HLAmanager.HLAfederate object, "HLA_Federate" followed by the federate
// handle, sent to all federates: registered after the join, its static attributes sent at once, the periodic
// ones every update interval of real time and each conditional one when the engine reports its change.

#include <cstdint>

#include "momPublisher.h"

class DtMomFederateSR;
class DtMomInspector;

class DtMomFederatePublisher : public DtMomPublisher {
 public:
  // Without the class in the FOM the publisher stays inert (a verbose message says so). The interval is in
  // seconds; 0 (or less) sends no periodic update.
  DtMomFederatePublisher(DtConnectionMgr* connection, DtFomClassMgr* fom, DtObjectMgr* objects,
                         DtMomInspector* inspector, unsigned long federateHandle, int updateInterval);
  // Tells the other federates that the object is gone.
  ~DtMomFederatePublisher() override;

  // At most one periodic update per tick, once the real time is past the next update time.
  void tick() override;
  // The next tick sends the periodic attributes, and then every interval.
  virtual void setTiming(unsigned long seconds);
  // The static attributes and the federate state; the own echo of that update is dropped.
  virtual void updateInitial();
  virtual void updateTimeConstrained();
  virtual void updateTimeRegulating();
  virtual void updateAsynchronousDelivery();
  virtual void updateFederateState();
  virtual void updateTimeState();
  virtual void updateConveyRegion();
  virtual void updateConveyProducingFederate();
  // A new interval that leaves the schedule alone.
  virtual void updateReportInterval(int seconds);

  DtMomFederateSR* federateRecord() const { return federateSR; }
  std::uint64_t interval() const { return updateInterval; }

 protected:
  void stateRecordDropped() override { federateSR = nullptr; }

 private:
  void updateOne(int element);
  std::uint64_t updateInterval;
  double nextUpdateTime;
  DtMomFederateSR* federateSR = nullptr;
};
