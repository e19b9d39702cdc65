// The MOM wrapper of liblrc13: the HLA 1.3 chain's "MOM Wrapper" reporting to the HLA 1.3 MOM manager; and the
// test manager's link behind it, which reaches the chain the same way.
#include "momWrapper13.h"

#include <RTI.hh>
#include <cstring>
#include <string>

#include "ambassadorFace.h"
#include "ambassadorFace13.h"
#include "fedWrapChain.h"
#include "managerHost.h"
#include "momManager.h"
#include "momObserver13.h"
#include "testMgrFedAmbWrapper.h"

namespace {

bool is(char const* name, char const* callback) { return std::strcmp(name, callback) == 0; }

DtMomNetParameter textValue(std::string const& text) { return DtMomNetParameter(text.c_str()); }

}  // namespace

bool DtMomWrapperCalls13::needObserve(DtMomMgr* mgr) { return mgr && mgr->needObserve(); }

void DtMomWrapperCalls13::observe(DtMomMgr* mgr, char const* name, RTI::Exception* exception,
                                  DtMomNetParameter const& a1, DtMomNetParameter const& a2, DtMomNetParameter const& a3,
                                  DtMomNetParameter const& a4, DtMomNetParameter const& a5,
                                  DtMomNetParameter const& returned) {
  if (!mgr) return;
  std::string const supplied[5] = {a1.text(), a2.text(), a3.text(), a4.text(), a5.text()};
  mgr->observe13(name, exception, supplied, returned.text(), DtMomInitiatorRti);
}

void DtMomWrapperCalls13::processException(DtMomMgr* mgr, RTI::Exception& exception) {
  if (mgr) mgr->processException13(exception);
}

// The notes the federate and federation objects need, given before the federate hears of the change. The
// conditional attributes (federate state, time regulating and constrained, time state, last save) are sent only
// on these notes: without them a MOM monitor of an HLA 1.3 federate would keep the values of the join for good.
void DtMomWrapperCalls13::delivering(DtMomMgr* mgr, char const* name) {
  if (!mgr) return;
  if (is(name, "initiateFederateSave") || is(name, "federationRestoreBegun") || is(name, "federationRestored") ||
      is(name, "federationNotRestored")) {
    mgr->updateFederateState();
  } else if (is(name, "federationSaved") || is(name, "federationNotSaved")) {
    mgr->updateFederateState();
    mgr->updateLastSave();
  } else if (is(name, "timeRegulationEnabled")) {
    mgr->updateTimeRegulating();
  } else if (is(name, "timeConstrainedEnabled")) {
    mgr->updateTimeConstrained();
  } else if (is(name, "timeAdvanceGrant")) {
    mgr->switchToGrantedTime();
    mgr->updateTimeState();
  }
}

DtMomNetParameter DtMomWrapperCalls13::value(char const* text) {
  return textValue(QORHla13::DtMomObserver::text(text));
}
DtMomNetParameter DtMomWrapperCalls13::value(unsigned int handle) {
  return textValue(QORHla13::DtMomObserver::text(handle));
}
DtMomNetParameter DtMomWrapperCalls13::value(RTI::AttributeHandleSet const& set) {
  return textValue(QORHla13::DtMomObserver::text(set));
}
DtMomNetParameter DtMomWrapperCalls13::value(RTI::AttributeHandleValuePairSet const& set) {
  return textValue(QORHla13::DtMomObserver::text(set));
}
DtMomNetParameter DtMomWrapperCalls13::value(RTI::ParameterHandleValuePairSet const& set) {
  return textValue(QORHla13::DtMomObserver::text(set));
}
DtMomNetParameter DtMomWrapperCalls13::value(RTI::FedTime const& time) {
  return textValue(QORHla13::DtMomObserver::text(time));
}
DtMomNetParameter DtMomWrapperCalls13::value(RTI::EventRetractionHandle const& retraction) {
  return textValue(QORHla13::DtMomObserver::text(retraction));
}

QORHla13::DtMomWrapper* DtMomAttachWrapper13(DtMomMgr* mgr, bool attach) {
  DtManagerHost* federates = mgr ? mgr->federateMgr() : nullptr;
  auto* implementor = federates ? dynamic_cast<DtAmbassadorFace13*>(federates->implementor()) : nullptr;
  if (!implementor) return nullptr;
  if (attach) {
    auto* wrapper = new QORHla13::DtMomWrapper(mgr);
    implementor->addFedAmbWrapper13(theMomWrapperName, wrapper);
    return wrapper;
  }
  delete implementor->removeFedAmbWrapper13(theMomWrapperName);
  return nullptr;
}

DtTestMgrFedAmbWrapper* DtTestMgrAttachWrapper13(DtManagerHost* fedMgr, bool attach) {
  auto* implementor = fedMgr ? dynamic_cast<DtAmbassadorFace13*>(fedMgr->implementor()) : nullptr;
  if (!implementor) return nullptr;
  if (attach) {
    // The chain links it to its next ambassador.
    auto* wrapper = new DtTestMgrFedAmbWrapper(fedMgr, nullptr);
    implementor->addFedAmbWrapper13(theTestMgrFedAmbWrapperName, wrapper);
    return wrapper;
  }
  delete implementor->removeFedAmbWrapper13(theTestMgrFedAmbWrapperName);
  return nullptr;
}
