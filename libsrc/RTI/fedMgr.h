#pragma once

#include <QOR/qzutil/qzString.h>
#include <RTI/Enums.h>
#include <RTI/Handle.h>
#include <RTI/VariableLengthData.h>

#include <memory>
#include <vector>

class DtTestManager;
class DtConnectionMgr;
class DtLogicalTimeFactory;
class DtObjectMgr;
class DtInteractionMgr;
class DtTimeMgr;
class DtFomClassMgr;
class DtDdmMgr;
class DtFederateHandleSet;
class DtRIDParameters;
class DtRtiAmbassadorBaseImplementor;
class DtStewardLrcClient;

namespace rti1516e {
class LogicalTime;
class RTIambassador;
class FederateAmbassador;
}  // namespace rti1516e

// The federate manager as the connection layer and the ambassador see it: federation services, the joined
// state, the sub-managers and the tick cycle. The federate managers (with and without the dorazad) derive
// from this; each raises the standard exceptions of a service that depend on the federation's state.
class DtFederateMgr {
 public:
  using Creator = DtFederateMgr* (*)(DtRIDParameters*, DtRtiAmbassadorBaseImplementor*, DtConnectionMgr*,
                                     std::shared_ptr<DtStewardLrcClient>);

  virtual ~DtFederateMgr() = default;

  // The user creator (a plug-in's) wins over the internal one (with or without the dorazad); null when
  // neither is installed or the creator fails.
  static DtFederateMgr* create(DtRIDParameters* params, DtRtiAmbassadorBaseImplementor* implementor,
                               DtConnectionMgr* connectMgr, std::shared_ptr<DtStewardLrcClient> client) {
    Creator creator = userCreator() ? userCreator() : internalCreator();
    return creator ? creator(params, implementor, connectMgr, std::move(client)) : nullptr;
  }
  static void setCreatorFunction(Creator creator) { userCreator() = creator; }
  static void setInternalCreatorFunction(Creator creator) { internalCreator() = creator; }

  // Ticks begun since creation.
  virtual unsigned long tickCount() const = 0;
  virtual bool isTicking() const = 0;
  // The latency test manager, or null.
  virtual DtTestManager* testMgr() const = 0;

  // Records the ambassador and hands the federate's ambassador to the connection manager.
  virtual void setTopLevelAmbassador(rti1516e::RTIambassador* ambassador,
                                     rti1516e::FederateAmbassador* federateAmbassador) = 0;

  // Federation services, with narrowed names.
  virtual void createFederationExecution(char const* name, char const* timeName,
                                         std::vector<QORRti::DtString> const& modules, char const* mimModule) = 0;
  virtual void destroyFederationExecution(char const* name) = 0;
  virtual void listFederationExecutions() = 0;
  virtual rti1516e::FederateHandle joinFederationExecution(char const* federateName, char const* federateType,
                                                           char const* federationName,
                                                           std::vector<QORRti::DtString> const& modules) = 0;
  virtual void resignFederationExecution(rti1516e::ResignAction action) = 0;
  virtual void registerFederationSynchronizationPoint(char const* label, rti1516e::VariableLengthData const& tag) = 0;
  virtual void registerFederationSynchronizationPoint(char const* label, rti1516e::VariableLengthData const& tag,
                                                      DtFederateHandleSet const& federates) = 0;
  virtual void synchronizationPointAchieved(char const* label, bool success) = 0;
  // A null time asks for an untimed save.
  virtual void requestFederationSave(char const* label, rti1516e::LogicalTime const* time) = 0;
  virtual void queryFederationSaveStatus() = 0;
  virtual void queryFederationRestoreStatus() = 0;
  virtual void abortFederationSave() = 0;
  virtual void abortFederationRestore() = 0;
  virtual void federateSaveBegun() = 0;
  virtual void federateSaveComplete() = 0;
  virtual void federateSaveNotComplete() = 0;
  virtual void requestFederationRestore(char const* label) = 0;
  virtual void federateRestoreComplete() = 0;
  virtual void federateRestoreNotComplete() = 0;
  // Throws RestoreInProgress or SaveInProgress while one is under way.
  virtual void testSaveProgress() = 0;
  virtual rti1516e::ResignAction getAutomaticResignDirective() = 0;
  virtual void setAutomaticResignDirective(rti1516e::ResignAction action) = 0;
  virtual unsigned long getFederateHandleFromName(QORRti::DtString const& name) = 0;
  virtual QORRti::DtString getFederateNameFromHandle(unsigned long federate) = 0;
  // Order and transportation codes and names; unknown ones raise the standard's Invalid... exceptions.
  virtual unsigned long getOrderHandle(QORRti::DtString const& name) = 0;
  virtual QORRti::DtString getOrderName(unsigned long code) = 0;
  virtual unsigned long getTransportationHandle(QORRti::DtString const& name) = 0;
  virtual QORRti::DtString getTransportationName(unsigned long code) = 0;

  // State.
  virtual bool isJoined() const = 0;
  // The federate's number within the federation execution.
  virtual unsigned long federateHandle() const = 0;
  virtual unsigned long fedExHandle() const = 0;
  virtual bool forcedToResign() const = 0;
  virtual bool saveInitiated() const = 0;
  virtual bool saveBegun() const = 0;
  virtual bool restoreInitiated() const = 0;
  virtual bool restoreBegun() const = 0;

  // Sub-managers, owned here; never null while joined except the FOM and DDM managers.
  virtual DtObjectMgr* objMgr() const = 0;
  virtual DtInteractionMgr* interMgr() const = 0;
  virtual DtTimeMgr* timeMgr() const = 0;
  virtual DtFomClassMgr* fom() const = 0;
  virtual DtDdmMgr* ddmMgr() const = 0;
  virtual DtConnectionMgr* connectMgr() const = 0;
  virtual DtLogicalTimeFactory* timeFactory() const = 0;

  // The tick cycle the evoke services and the receive thread drive.
  virtual void pretick() = 0;
  virtual bool tick() = 0;
  virtual void posttick() = 0;

 private:
  static Creator& userCreator() {
    static Creator creator = nullptr;
    return creator;
  }
  static Creator& internalCreator() {
    static Creator creator = nullptr;
    return creator;
  }
};
