// The HLA 1.3 implementor's core: construction and the replaceable creator, the connection, the three throw
// operations, the frame every service opens with (count, trace, guard), the disabled-service rule and the
// checked conversions of the API's sets and regions into the engine's.
#include "ambImp13.h"

#include <QOR/assistant/assistantPorts.h>
#include <QOR/assistant/stewardLrcClient.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include <QOR/rtisupport/rtiSupport.h>

#include <memory>

#include "DtFedAmbWrapper13.h"
#include "ambObsList.h"
#include "ambObsList13.h"
#include "asyConMgr.h"
#include "attributeHandleSet.h"
#include "connectMgr.h"
#include "ddmMgr.h"
#include "execFedMgr.h"
#include "fedAmbBridge13.h"
#include "fedAmbCatch13.h"
#include "fedAmbPrinter13.h"
#include "fedMgr.h"
#include "fedTimeFactory13.h"
#include "fedWrapChain.h"
#include "fedWrapChain13.h"
#include "handleHelper.h"
#include "multicastDiscoveryMgr.h"
#include "simpleFedMgr.h"
#include "smConMgr.h"
#include "timeMgr.h"
#include "valueSets13.h"

using QORRti::DtString;

DtRtiAmbassadorImplementor::Creator DtRtiAmbassadorImplementor::theCreator = nullptr;

// A failed multicast discovery leaves the implementor unconnected; the next service call tries again.
DtRtiAmbassadorImplementor::DtRtiAmbassadorImplementor(RTI::RTIambassador* ambassador)
    : myAmbassador(ambassador),
      myObservers13(std::make_unique<QORHla13::DtRtiAmbObserverList>()),
      myChain13(std::make_unique<DtFedAmbWrapperChain13>()) {
  setupConnection({}, DtKeepProcessingModel);
  DtString failure;
  if (completeConnection(failure)) myFedMgr->setTopLevelAmbassador(myAmbassador);
  DtConcurrentAccessCheck::checkForConcurrentAccess(myParams->throwExceptionOnConcurrentAccess() != 0);
}

// The connection goes first: its threads may still deliver to the adapter.
DtRtiAmbassadorImplementor::~DtRtiAmbassadorImplementor() {
  myAmbassador = nullptr;
  clearConnection();
  myBridge.reset();
}

void DtRtiAmbassadorImplementor::addFedAmbWrapper13(DtString const& name, QORHla13::DtFedAmbWrapper* wrapper) {
  myChain13->addWrapper(name, wrapper);
  if (myBridge) myBridge->setFederate(myChain13->first());
}

bool DtRtiAmbassadorImplementor::addFedAmbWrapperAtFront13(DtString const& name, QORHla13::DtFedAmbWrapper* wrapper) {
  bool const added = myChain13->addWrapperAtFront(name, wrapper);
  if (myBridge) myBridge->setFederate(myChain13->first());
  return added;
}

QORHla13::DtFedAmbWrapper* DtRtiAmbassadorImplementor::removeFedAmbWrapper13(DtString const& name) {
  QORHla13::DtFedAmbWrapper* wrapper = myChain13->removeWrapper(name);
  if (myBridge) myBridge->setFederate(myChain13->first());
  return wrapper;
}

DtRtiAmbassadorImplementor* DtRtiAmbassadorImplementor::create(RTI::RTIambassador* ambassador) {
  if (theCreator) return theCreator(ambassador);
  return new DtRtiAmbassadorImplementor(ambassador);
}

void DtRtiAmbassadorImplementor::setCreatorFunction(Creator creator) {
  if (creator != &DtRtiAmbassadorImplementor::create) theCreator = creator;
}

// HLA 1.3 has no not-connected exception: an unconnected ambassador reports RTIinternalError.
void DtRtiAmbassadorImplementor::throwInternalError(DtString const& text) const {
  throw RTI::RTIinternalError(text.c_str());
}
void DtRtiAmbassadorImplementor::throwNotConnected(DtString const& text) const {
  throw RTI::RTIinternalError(text.c_str());
}
void DtRtiAmbassadorImplementor::throwNotJoined(DtString const& text) const {
  throw RTI::FederateNotExecutionMember(text.c_str());
}

bool DtRtiAmbassadorImplementor::enterServiceCall(DtString const& serviceName) {
  if (!isConnected()) {
    DtString failure;
    bool completed = false;
    if (myParams) completed = completeConnection(failure);
    if (!completed)
      throwNotConnected(DtString("Connection not established when calling ") + serviceName + " - " + failure);
    // The federate manager made now needs the ambassador as much as one made at construction: without it the
    // MOM's services of this federate would call through a null ambassador.
    myFedMgr->setTopLevelAmbassador(myAmbassador);
  }
  return DtRtiAmbassadorBaseImplementor::enterServiceCall(serviceName);
}

void DtRtiAmbassadorImplementor::exitServiceCall(DtString const& serviceName) {
  if (myConnectMgr) DtRtiAmbassadorBaseImplementor::exitServiceCall(serviceName);
}

// ---- connection --------------------------------------------------------------------------------------------

// The federate's exceptions are caught where the federate's values are: behind the bridge. Model 3 delivers on the
// receive thread, which no exception may reach.
void DtRtiAmbassadorImplementor::federateMgrReady() {
  if ((myParams->catchFedAmbExceptions() != 0 || myParams->processingModel() == 3) &&
      !myChain13->find(theFedAmbCatchName))
    addFedAmbWrapper13(theFedAmbCatchName, new QORHla13::DtFedAmbCatch(myFedMgr.get()));
  if (QORRti::DtNotifyLevel > 2 && !myChain13->find(thePrinterName))
    addFedAmbWrapper13(thePrinterName, new QORHla13::DtFedAmbPrinter(myFedMgr.get()));
}

// ---- the frame of a service --------------------------------------------------------------------------------

void DtRtiAmbassadorImplementor::traceHeader(char const* serviceName, unsigned long count, DtFederateMgr* fm) const {
  // The clocks are read only where the line prints.
  if (!QORRti::DtVerbose.okToPrint()) return;
  QORRti::DtVerbose("RTI=>%s( %lu - %lu , %lf - %lf ):\n", serviceName, count, fm->tickCount(), elapsedRealTime(),
                    absRealTime());
}

DtFederateMgr* DtRtiAmbassadorImplementor::enter(char const* serviceName, bool mustBeJoined) {
  DtFederateMgr* fm = checkedFedMgr(serviceName, mustBeJoined);
  traceHeader(serviceName, incrementServiceCallCount(), fm);
  return fm;
}

bool DtRtiAmbassadorImplementor::disabled(char const* reported, char const* text) {
  if (myParams->throwExceptionForDisabledService()) {
    printDisabledService(reported);
    throwInternalError(text);
  }
  return true;
}

bool DtRtiAmbassadorImplementor::saveRestoreEnabled(char const* serviceName) {
  if (myParams->enableSaveRestoreWhenUsingDorazad() && myParams->useDorAzad()) return true;
  disabled(serviceName, (DtString(serviceName) + " disabled").c_str());
  return false;
}

bool DtRtiAmbassadorImplementor::timeEnabled(bool withNextEvent) {
  if (myParams->timeMgmt() == 0) return false;
  return !withNextEvent || myParams->nextEventRequestAndRetractServiceEnabled();
}

DtTimeMgr* DtRtiAmbassadorImplementor::timeMgr(DtFederateMgr* fm) const {
  DtTimeMgr* manager = fm->timeMgr();
  if (!manager) throwInternalError("The joined federate has no time manager.");
  return manager;
}

bool DtRtiAmbassadorImplementor::ddmEnabled() const { return myParams->dataDistMgmt() != 0; }

DtDataDistMgr* DtRtiAmbassadorImplementor::activeDdm(DtFederateMgr* fm) const {
  DtDataDistMgr* ddm = fm->ddmMgr();
  return ddm && ddm->active() ? ddm : nullptr;
}

DtRegion* DtRtiAmbassadorImplementor::engineRegion(RTI::Region const& region) const {
  return DtRegion13::of(region).regionImpl();
}

DtAttributeHandleSet DtRtiAmbassadorImplementor::engineSet(RTI::AttributeHandleSet const& set) const {
  DtAttributeHandleSet13 const& own = DtAttributeHandleSet13::of(set);
  DtAttributeHandleSet engine;
  for (RTI::ULong i = 0; i < own.size(); ++i) engine.add(own.getHandle(i));
  return engine;
}

QORApi::AttributeHandleValueMap DtRtiAmbassadorImplementor::engineValues(
    RTI::AttributeHandleValuePairSet const& set) const {
  if (dynamic_cast<DtAhvps13 const*>(&set) == nullptr)
    throwInternalError("The attribute value set was not made by RTI::AttributeSetFactory.");
  QORApi::AttributeHandleValueMap values;
  for (RTI::ULong i = set.start(); set.valid(i); i = set.next(i)) {
    RTI::ULong length = 0;
    char const* bytes = set.getValuePointer(i, length);
    values[QORApi::makeAttributeHandle(set.getHandle(i))] = QORApi::VariableLengthData(bytes, length);
  }
  return values;
}

QORApi::ParameterHandleValueMap DtRtiAmbassadorImplementor::engineParameters(
    RTI::ParameterHandleValuePairSet const& set, DtWireOrder<QORApi::ParameterHandleValueMap>::Entries* wire) const {
  if (dynamic_cast<DtPhvps13 const*>(&set) == nullptr)
    throwInternalError("The parameter value set was not made by RTI::ParameterSetFactory.");
  QORApi::ParameterHandleValueMap values;
  for (RTI::ULong i = set.start(); set.valid(i); i = set.next(i)) {
    RTI::ULong length = 0;
    char const* bytes = set.getValuePointer(i, length);
    QORApi::ParameterHandle const handle = QORApi::makeParameterHandle(set.getHandle(i));
    values[handle] = QORApi::VariableLengthData(bytes, length);
    // The set's own bytes, which outlive the send.
    if (wire) {
      wire->emplace_back(handle, QORApi::VariableLengthData());
      wire->back().second.setDataPointer(const_cast<char*>(bytes), length);
    }
  }
  return values;
}

// The engine keeps its own copy, of the federate's time class; the federate keeps its object.
std::unique_ptr<QORApi::LogicalTime> DtRtiAmbassadorImplementor::engineTime(RTI::FedTime const& time) const {
  return std::make_unique<DtFedLogicalTime13>(DtCopyFedTime13(time), std::wstring());
}

std::unique_ptr<QORApi::LogicalTimeInterval> DtRtiAmbassadorImplementor::engineInterval(
    RTI::FedTime const& time) const {
  return std::make_unique<DtFedLogicalTimeInterval13>(DtCopyFedTime13(time), std::wstring());
}

void printTime(char const* label, RTI::FedTime const& time) {
  int const length = time.getPrintableLength();
  std::unique_ptr<char[]> text(new char[length > 0 ? length + 1 : 1]());
  // The API's printable form is not const; it does not change the time.
  const_cast<RTI::FedTime&>(time).getPrintableString(text.get());
  QORRti::DtVerbose << (label ? label : "") << text.get() << "\n";
}
