#pragma once

#include "lrcGeneration.h"

// The one read-only window through which the MOM looks at the rest of the engine. Every query goes, when it is
// made, to the manager that owns the value and answers what that manager holds; the inspector keeps only the
// host name and the version text. Every operation and every manager accessor is virtual, so that a derived
// inspector can replace any single one. Owned by the MOM manager; never throws on its own (exceptions of the
// managers it asks pass through).

#include <QOR/qzutil/qzFedTargetTypes.h>
#include <QOR/qzutil/qzString.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "momHandleList.h"
#include "momNetParam.h"

class DtAttributeHandleSet;
class DtDataDistMgr;
class DtManagerHost;
class DtFomClassMgr;
class DtInteractionMgr;
class DtMomMgr;
class DtMomObjectInfo;
class DtMomTallyList;
class DtObjectMgr;
class DtTimeMgr;

namespace QOR_API_NAMESPACE {
class LogicalTime;
class LogicalTimeInterval;
}  // namespace QOR_API_NAMESPACE

// Per-class attribute sets the caller owns; each set carries its class handle (and, for subscriptions,
// whether it is the active or the passive one).
using DtMomPublicationList = std::vector<std::unique_ptr<DtAttributeHandleSet>>;
using DtMomSubscriptionList = std::vector<std::unique_ptr<DtAttributeHandleSet>>;

class DtMomInspector {
 public:
  // The text getRTIversion gives.
  static char const* const theRtiVersion;

  explicit DtMomInspector(DtManagerHost* federateMgr);
  DtMomInspector(DtMomInspector const&) = delete;
  DtMomInspector& operator=(DtMomInspector const&) = delete;
  virtual ~DtMomInspector();

  // Managers, all reached through the federate manager; the time, MOM and DDM managers may be null.
  virtual DtFomClassMgr* fom();
  virtual DtFomClassMgr const* fom() const;
  virtual DtManagerHost* fedMgr();
  virtual DtManagerHost const* fedMgr() const;
  virtual DtObjectMgr* objMgr();
  virtual DtObjectMgr const* objMgr() const;
  virtual DtInteractionMgr* interMgr();
  virtual DtInteractionMgr const* interMgr() const;
  virtual DtMomMgr* momMgr();
  virtual DtMomMgr const* momMgr() const;
  virtual DtTimeMgr* timeMgr();
  virtual DtTimeMgr const* timeMgr() const;
  virtual DtDataDistMgr* ddmMgr();
  virtual DtDataDistMgr const* ddmMgr() const;

  // Identity.
  virtual unsigned long getFederateHandle();
  virtual QORRti::DtString const& getFederateType();
  virtual QORRti::DtString const& getFederateName();
  virtual QORRti::DtString const& getFederateHost();
  virtual QORRti::DtString const& getRTIversion();
  virtual QORRti::DtString const& getFEDid();

  // Time and queue state; without a time manager the flags are false and the states 0.
  virtual bool getTimeConstrained();
  virtual bool getTimeRegulating();
  virtual bool getAsynchronousDelivery();
  virtual DtMomFederateStates getFederateState();
  virtual DtMomTimeManagerStates getTimeManagerState();
  // Whether the time manager holds a defined value; without one false and the argument untouched.
  virtual bool getFederateTime(QORApi::LogicalTime& time);
  virtual bool getLookahead(QORApi::LogicalTimeInterval& interval);
  virtual bool getGALT(QORApi::LogicalTime& time);
  virtual bool getLITS(QORApi::LogicalTime& time);
  virtual unsigned long getROlength();
  virtual unsigned long getTSOlength();

  // Counts per class (classes with a count of 0 left out, ascending handle) and their totals; the transport
  // is 1 for reliable, 0 for best effort.
  virtual void getReflectionsReceived(QORRti::DtTransportType transport, DtMomTallyList& list);
  virtual void getReflectAttributesReceived(QORRti::DtTransportType transport, DtMomTallyList& list);
  virtual unsigned long getTotalReflectionsReceived();
  virtual unsigned long getTotalReflectAttributesReceived();
  virtual void getUpdatesSent(DtMomTallyList& list);
  virtual void getUpdateAttributesSent(QORRti::DtTransportType transport, DtMomTallyList& list);
  virtual unsigned long getTotalUpdatesSent();
  virtual unsigned long getTotalUpdateAttributesSent();
  virtual void getInteractionsReceived(QORRti::DtTransportType transport, DtMomTallyList& list);
  virtual unsigned long getTotalInteractionsReceived();
  virtual void getInteractionsSent(QORRti::DtTransportType transport, DtMomTallyList& list);
  virtual unsigned long getTotalInteractionsSent();

  // Objects by registered class, from the object manager.
  virtual void getObjectsOwned(DtMomTallyList& list);
  virtual unsigned long getTotalObjectsOwned();
  virtual void getObjectsUpdated(DtMomTallyList& list);
  virtual unsigned long getTotalObjectsUpdated();
  virtual void getObjectsReflected(DtMomTallyList& list);
  virtual unsigned long getTotalObjectsReflected();

  // The MOM manager's counts; 0 without one.
  virtual unsigned long getTotalObjectsDeleted();
  virtual unsigned long getTotalObjectsRemoved();
  virtual unsigned long getTotalObjectsRegistered();
  virtual unsigned long getTotalObjectsDiscovered();

  // Milliseconds spent granted (advancing) since the previous read: each read restarts the measure.
  virtual std::uint64_t getGrantedTime();
  virtual std::uint64_t getAdvancingTime();

  // The federation.
  virtual QORRti::DtString const& getFederationName();
  virtual DtMomHandleList getFederatesInFederation() const;
  virtual QORRti::DtString const& getNextSaveName();
  virtual QORRti::DtString const& getLastSaveName();
  virtual bool getNextSaveTime(QORApi::LogicalTime& time);
  virtual bool getLastSaveTime(QORApi::LogicalTime& time);

  // Switches of the FOM.
  virtual bool getAutoProvide();
  virtual bool getConveyRegions();
  virtual bool getConveyProducingFederate();

  // Object model designators.
  virtual QORRti::DtString const& getMIMDesignator();
  virtual std::vector<std::wstring> const& getFederateFOMmoduleDesignatorList();
  virtual std::vector<std::wstring> const& getFederationFOMmoduleDesignatorList();
  virtual QORRti::DtString const& getTimeImplementationName();

  // Declarations: classes are appended in ascending handle; the latency-test class never appears.
  virtual void getInteractionSubscription(DtMomHandleList* list, bool active);
  virtual void getInteractionPublication(DtMomHandleList* list);
  virtual void getObjectPublication(DtMomPublicationList& list);
  virtual void getObjectSubscription(DtMomSubscriptionList& list);

  // False, the information untouched, for an object this federate does not know.
  virtual bool getObjectInformation(DtMomObjectInfo& info, char const* name);
  virtual bool getObjectInformation(DtMomObjectInfo& info, unsigned long handle);

  // Module texts widened byte by byte; false, the text untouched, where the federate manager has none.
  virtual bool getFederateFomModuleData(std::wstring& text, unsigned int index);
  virtual bool getFederationFomModuleData(std::wstring& text, unsigned int index);
  virtual bool getMimData(std::wstring& text);

  DtMomInspector* self() { return this; }

 private:
  DtManagerHost* federateMgr;
  QORRti::DtString federateHost;
  QORRti::DtString rtiVersion;
};
