/*
 * Decides for each HLA 1.3 callback whether it ends at the test manager or goes on to the next
 * ambassador. Advisories are judged by class alone, receptions by class and then by the test
 * manager's answer. Nothing is cached between calls, and a missing host, test manager or next
 * ambassador is tolerated.
 */
#include "managerHost.h"
#include "pHandValSet.h"
#include "testManager.h"
#include "testMgrFedAmbWrapper.h"

bool DtTestMgrFedAmbWrapper::isTestClass(RTI::InteractionClassHandle handle) const {
  DtTestManager* mgr = myFedMgr ? myFedMgr->testMgr() : nullptr;
  return mgr && mgr->isTestInteractionClassHandle(handle);
}

// The set here holds the API's values: the test manager reads the engine's set, which points at them for the
// call. That set is built only for the test class, the one the manager takes: not for every interaction received.
bool DtTestMgrFedAmbWrapper::takenByTestMgr(RTI::InteractionClassHandle handle,
                                            RTI::ParameterHandleValuePairSet const& values) const {
  DtTestManager* mgr = myFedMgr ? myFedMgr->testMgr() : nullptr;
  // Leaves before anything is built, so ordinary interactions cost only this check.
  if (!mgr || !mgr->isTestInteractionClassHandle(handle)) return false;
  DtPhvps::Map map;
  // The set works on the map, so the map is declared first and is destroyed last.
  DtPhvps set(&map);
  for (RTI::ULong i = values.start(); values.valid(i); i = values.next(i)) {
    RTI::ULong length = 0;
    char const* value = values.getValuePointer(i, length);
    // Only the pointer and length are handed over; the values stay in the caller's set, which
    // outlives this call.
    set.addPointer(values.getHandle(i), value, length);
  }
  // False here lets the caller forward an interaction even though it is of the test class.
  return mgr->receiveInteraction(handle, set);
}

void DtTestMgrFedAmbWrapper::turnInteractionsOn(RTI::InteractionClassHandle theHandle) {
  if (isTestClass(theHandle)) return;
  if (fedAmb()) fedAmb()->turnInteractionsOn(theHandle);
}

void DtTestMgrFedAmbWrapper::turnInteractionsOff(RTI::InteractionClassHandle theHandle) {
  if (isTestClass(theHandle)) return;
  if (fedAmb()) fedAmb()->turnInteractionsOff(theHandle);
}

void DtTestMgrFedAmbWrapper::receiveInteraction(RTI::InteractionClassHandle theInteraction,
                                                RTI::ParameterHandleValuePairSet const& theParameters,
                                                RTI::FedTime const& theTime, char const* theTag,
                                                RTI::EventRetractionHandle theHandle) {
  // The original parameter set, not the temporary one, is forwarded below.
  if (takenByTestMgr(theInteraction, theParameters)) return;
  if (fedAmb()) fedAmb()->receiveInteraction(theInteraction, theParameters, theTime, theTag, theHandle);
}

void DtTestMgrFedAmbWrapper::receiveInteraction(RTI::InteractionClassHandle theInteraction,
                                                RTI::ParameterHandleValuePairSet const& theParameters,
                                                char const* theTag) {
  if (takenByTestMgr(theInteraction, theParameters)) return;
  if (fedAmb()) fedAmb()->receiveInteraction(theInteraction, theParameters, theTag);
}
