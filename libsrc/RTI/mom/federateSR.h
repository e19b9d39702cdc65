#pragma once

#include "lrcGeneration.h"

// The state record of the federate's HLAmanager.HLAfederate object: its 32 MIM attributes bound to the
// federate's values as the MOM inspector reads them, and their encodings.

#include <QOR/qzutil/qzString.h>

#include <string>
#include <vector>

#include "momNetParam.h"
#include "momSR.h"

class DtMomFederateSR : public DtMomSR {
 public:
  // Binds the attributes in the MIM's order; the first one missing from the FOM ends the binding with a
  // warning, those bound before it stay.
  DtMomFederateSR(DtFomClassMgr* fom, DtMomInspector* inspector, DtRtiObject* object);
  ~DtMomFederateSR() override;

  void encodeAttribute(DtAhvps* set, unsigned long attributeHandle) override;

  // The values, read from the inspector when asked.
  virtual unsigned long getFederateHandle();
  virtual QORRti::DtString const& getFederateName();
  virtual QORRti::DtString const& getFederateType();
  virtual QORRti::DtString const& getFederateHost();
  virtual QORRti::DtString const& getRTIversion();
  virtual QORRti::DtString const& getFEDid();
  virtual std::vector<std::wstring> const& getFOMmoduleDesignatorList();
  virtual bool getTimeConstrained();
  virtual bool getTimeRegulating();
  virtual bool getAsynchronousDelivery();
  // An initiated save reads as begun, as the MIM knows no initiated state.
  virtual DtMomFederateStates getFederateState();
  virtual DtMomTimeManagerStates getTimeManagerState();
  virtual bool getFederateTime(QORApi::LogicalTime& time);
  virtual bool getLookahead(QORApi::LogicalTimeInterval& interval);
  virtual bool getGALT(QORApi::LogicalTime& time);
  virtual bool getLITS(QORApi::LogicalTime& time);
  virtual bool getConveyRegions();
  virtual bool getConveyProducingFederate();
  virtual unsigned long getROlength();
  virtual unsigned long getTSOlength();
  virtual unsigned long getReflectionsReceived();
  virtual unsigned long getUpdatesSent();
  virtual unsigned long getInteractionsReceived();
  virtual unsigned long getInteractionsSent();
  virtual unsigned long getObjectsOwned();
  virtual unsigned long getObjectsUpdated();
  virtual unsigned long getObjectsReflected();
  virtual unsigned long getObjectsDeleted();
  virtual unsigned long getObjectsRemoved();
  virtual unsigned long getObjectsRegistered();
  virtual unsigned long getObjectsDiscovered();
  // Each read restarts the measure.
  virtual unsigned long getGrantedTime();
  virtual unsigned long getAdvancingTime();

  virtual void encodeFederateHandle(DtAhvps* set, unsigned long attributeHandle);
  virtual void encodeFederateName(DtAhvps* set, unsigned long attributeHandle);
  virtual void encodeFederateType(DtAhvps* set, unsigned long attributeHandle);
  virtual void encodeFederateHost(DtAhvps* set, unsigned long attributeHandle);
  virtual void encodeRTIversion(DtAhvps* set, unsigned long attributeHandle);
  virtual void encodeFEDid(DtAhvps* set, unsigned long attributeHandle);
  virtual void encodeFOMmoduleDesignatorList(DtAhvps* set, unsigned long attributeHandle);
  virtual void encodeTimeConstrained(DtAhvps* set, unsigned long attributeHandle);
  virtual void encodeTimeRegulating(DtAhvps* set, unsigned long attributeHandle);
  virtual void encodeAsynchronousDelivery(DtAhvps* set, unsigned long attributeHandle);
  virtual void encodeFederateState(DtAhvps* set, unsigned long attributeHandle);
  virtual void encodeTimeManagerState(DtAhvps* set, unsigned long attributeHandle);
  // The time encoders leave their attribute out without a logical time factory. The federate's time is
  // sent as the time manager holds it; lookahead, GALT and LITS are sent empty when not defined.
  virtual void encodeFederateTime(DtAhvps* set, unsigned long attributeHandle);
  virtual void encodeLookahead(DtAhvps* set, unsigned long attributeHandle);
  virtual void encodeGALT(DtAhvps* set, unsigned long attributeHandle);
  virtual void encodeLITS(DtAhvps* set, unsigned long attributeHandle);
  virtual void encodeROlength(DtAhvps* set, unsigned long attributeHandle);
  virtual void encodeTSOlength(DtAhvps* set, unsigned long attributeHandle);
  virtual void encodeGrantedTime(DtAhvps* set, unsigned long attributeHandle);
  virtual void encodeAdvancingTime(DtAhvps* set, unsigned long attributeHandle);
  virtual void encodeConveyRegions(DtAhvps* set, unsigned long attributeHandle);
  virtual void encodeConveyProducingFederate(DtAhvps* set, unsigned long attributeHandle);
  virtual void encodeReflectionsReceived(DtAhvps* set, unsigned long attributeHandle);
  virtual void encodeUpdatesSent(DtAhvps* set, unsigned long attributeHandle);
  virtual void encodeInteractionsReceived(DtAhvps* set, unsigned long attributeHandle);
  virtual void encodeInteractionsSent(DtAhvps* set, unsigned long attributeHandle);
  virtual void encodeObjectsOwned(DtAhvps* set, unsigned long attributeHandle);
  virtual void encodeObjectsUpdated(DtAhvps* set, unsigned long attributeHandle);
  virtual void encodeObjectsReflected(DtAhvps* set, unsigned long attributeHandle);
  virtual void encodeObjectsDeleted(DtAhvps* set, unsigned long attributeHandle);
  virtual void encodeObjectsRemoved(DtAhvps* set, unsigned long attributeHandle);
  virtual void encodeObjectsRegistered(DtAhvps* set, unsigned long attributeHandle);
  virtual void encodeObjectsDiscovered(DtAhvps* set, unsigned long attributeHandle);

 private:
  void populate();
  void encodeCount(DtAhvps* set, unsigned long attributeHandle, unsigned long count);
  // The scratch time after the query: as it stands, or empty when the query says undefined.
  void encodeTime(DtAhvps* set, unsigned long attributeHandle, bool defined, bool emptyWhenUndefined);
};
