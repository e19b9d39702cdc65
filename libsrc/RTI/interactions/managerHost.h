#pragma once

#include <QOR/qzutil/qzString.h>
#include <RTI/Enums.h>
#include <RTI/VariableLengthData.h>

#include <string>
#include <utility>
#include <vector>

#include "lrcGeneration.h"

// What the managers (and their observers, the statistics and the MOM) reach of the federate that owns them: the
// other managers, the federate's identity and state, its save and restore progress, and the few federation
// services the MOM carries out for others. The federate manager implements it and hands itself to each manager it
// makes, so that no manager includes the federate manager. A manager above another in the layering still needs
// that one's header to use what it gets here: the pointers only name the managers.

class DtConnectionMgr;
class DtInteractionGate;
class DtMessageClock;
class DtTimeOrderedObjects;
class DtDataDistMgr;
class DtFederateHandleSet;
class DtFomClassMgr;
class DtInteractionMgr;
class DtLogicalTimeFactory;
class DtMomMgr;
class DtObjectMgr;
class DtRIDParameters;
class DtRtiAmbObserverList;
class DtAmbassadorFace;
class DtStewardLrcClient;
class DtTestManager;
class DtTimeMgr;
#if defined(QOR_LRC_13)
namespace RTI {
class RTIambassador;
}  // namespace RTI
#endif
class DtLatencyReportMsg;
class DtTestMgrStatusMsg;

namespace QOR_API_NAMESPACE {
class LogicalTime;
class RTIambassador;
}  // namespace QOR_API_NAMESPACE

class DtManagerHost {
 public:
  // ---- the managers and what they share; each null while the federate has none ----
  virtual DtObjectMgr* objMgr() const = 0;
  virtual DtInteractionMgr* interMgr() const = 0;
  virtual DtTimeMgr* timeMgr() const = 0;
  virtual DtFomClassMgr* fom() const = 0;
  virtual DtDataDistMgr* ddmMgr() const = 0;
  virtual DtMomMgr* momMgr() const = 0;
  virtual DtConnectionMgr* connectMgr() const = 0;
  virtual DtLogicalTimeFactory* timeFactory() const = 0;
  virtual DtRIDParameters* params() const = 0;
  virtual DtTestManager* testMgr() const = 0;
  virtual DtStewardLrcClient* assistantClient() const = 0;
  // The same managers as the managers below them see them: the time manager as the clock of the messages sent and
  // delivered, the MOM manager as the gate of interactions during a save or restore, the object manager as the
  // holder of time-stamped deletions.
  virtual DtMessageClock* messageClock() const = 0;
  virtual DtInteractionGate const* interactionGate() const = 0;
  virtual DtTimeOrderedObjects* timeOrderedObjects() const = 0;
  // The ambassador's service observer list, the generation's implementor and the ambassador the federate calls.
  virtual DtRtiAmbObserverList* observers() const = 0;
  virtual DtAmbassadorFace* implementor() const = 0;
  virtual QORApi::RTIambassador* rtiAmb() const = 0;
#if defined(QOR_LRC_13)
  // The HLA 1.3 ambassador that the implementor handed over, which the HLA 1.3 MOM calls; null before.
  virtual RTI::RTIambassador* rtiAmb13() const = 0;
#endif

  // ---- identity and state ----
  virtual bool isJoined() const = 0;
  virtual unsigned long federateHandle() const = 0;
  virtual unsigned long fedExHandle() const = 0;
  virtual bool isJoinedFederate(unsigned long handle) const = 0;
  virtual QORRti::DtString getFederateNameFromHandle(unsigned long federate) = 0;
  virtual QORRti::DtString const& fedType() const = 0;
  virtual QORRti::DtString const& fedName() const = 0;
  virtual QORRti::DtString const& fedExName() const = 0;
  virtual QORApi::ResignAction getAutomaticResignDirective() = 0;

  // ---- the object model documents and time implementation the MOM reports ----
  virtual QORRti::DtString const& currentFedFileName() const = 0;
  virtual QORRti::DtString const& mimName() const = 0;
  virtual QORRti::DtString const& currentTimeImplName() const = 0;
  virtual std::vector<std::wstring> const& joinFomModuleNames() const = 0;
  virtual std::vector<std::wstring> const& fomModuleNames() const = 0;
  virtual char const* fomModuleData(unsigned index) const = 0;
  virtual char const* joinFomModuleData(unsigned index) const = 0;
  virtual char const* mimData() const = 0;

  // ---- save and restore ----
  virtual bool saveInitiated() const = 0;
  virtual bool saveBegun() const = 0;
  virtual bool restoreBegun() const = 0;
  virtual QORRti::DtString const& saveLabel() const = 0;
  virtual void setSaveLabel(QORRti::DtString const& label) = 0;
  virtual QORRti::DtString const& lastSaveLabel() const = 0;
  virtual void initiateSave() = 0;
  virtual void initiateTimedSave(QORApi::LogicalTime const& time) = 0;

  // ---- federation services the MOM carries out on the federate's behalf ----
  virtual void resignFederationExecution(QORApi::ResignAction action) = 0;
  virtual void synchronizationPointAchieved(char const* label, bool success) = 0;
  virtual void federateSaveBegun() = 0;
  virtual void federateSaveComplete() = 0;
  virtual void federateSaveNotComplete() = 0;
  virtual void federateRestoreComplete() = 0;
  virtual void federateRestoreNotComplete() = 0;
  // Brackets a resignation the MOM's resign service asks for.
  virtual void setMomResign() = 0;
  virtual void resetMomResign() = 0;
  virtual bool momResign() const = 0;

  // ---- the latency test's reports, and functions run at the end of every post-tick ----
  virtual void reportLatencyTestResults(DtLatencyReportMsg const& message) = 0;
  virtual void reportLatencyTestStatus(DtTestMgrStatusMsg const& message) = 0;
  using PostTickCallback = std::pair<void (*)(void*), void*>;
  virtual void addPostTickCallback(QORRti::DtString const& name, PostTickCallback const& callback) = 0;
  virtual void removePostTickCallback(QORRti::DtString const& name) = 0;

 protected:
  ~DtManagerHost() = default;
};
