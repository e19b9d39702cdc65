/*
 * Gives DtMomObserver its link to the MOM manager and the lookups its service hooks build on.
 * Everything hangs off myMomMgr, which may be null: counts and verbosity then read 0 and the
 * managers read null. The record lookups go from the federate manager to the FOM or object
 * manager.
 */
#include "momObserver.h"

#include <QOR/rtisupport/RIDparams.h>
#include <RTI/Exception.h>

#include "fedMgr.h"
#include "fomClassMgr.h"
#include "handleHelper.h"
#include "interactionClassInfo.h"
#include "objectClassInfo.h"
#include "objectMgr.h"
#include "rtiObject.h"

// The observer's state and records, shared by both 1516 generations; each generation's hooks are in its layer.

using namespace QORApi;

using Arguments = std::vector<DtMomArgument>;

DtMomArgument const DtMomObserver::theDfltMomArgument;
DtMomArgument const DtMomObserver::theDfltRetVal;

DtMomObserver::DtMomObserver(DtMomMgr* momMgr) : myMomMgr(momMgr) {
  // A missing manager, federate manager or RID parameter set leaves the evoke callback reports
  // switched off.
  DtFederateMgr* federates = momMgr ? momMgr->federateMgr() : nullptr;
  DtRIDParameters* rid = federates ? federates->params() : nullptr;
  myEvokeCallbackEnabled = rid && rid->momEvokeCallbackObserverEnabled() != 0;
}

DtMomObserver::~DtMomObserver() = default;

void DtMomObserver::reset() {
  if (myMomMgr) myMomMgr->resetServiceObjectCounts();
}

std::uint64_t DtMomObserver::objectRegisterCount() const { return myMomMgr ? myMomMgr->objectRegisterCount() : 0; }

std::uint64_t DtMomObserver::objectDeleteCount() const { return myMomMgr ? myMomMgr->objectDeleteCount() : 0; }

int DtMomObserver::verboseLevel() const { return myMomMgr ? myMomMgr->verboseLevel() : 0; }

DtFederateMgr* DtMomObserver::fedMgr() { return myMomMgr ? myMomMgr->federateMgr() : nullptr; }

DtFomClassMgr* DtMomObserver::fomMgr() {
  DtFederateMgr* federates = fedMgr();
  return federates ? federates->fom() : nullptr;
}

DtObjectMgr* DtMomObserver::objMgr() {
  DtFederateMgr* federates = fedMgr();
  return federates ? federates->objMgr() : nullptr;
}

DtRtiObject* DtMomObserver::objectRecord(ObjectInstanceHandle const& handle) {
  // Level 0 skips the lookup, so callers must accept null even for a valid handle; classRecord and
  // interactionRecord do the same.
  if (verboseLevel() == 0) return nullptr;
  DtObjectMgr* objects = objMgr();
  return objects ? objects->allObj(makeObjectInstanceHandleImpl(handle)) : nullptr;
}

DtObjectClassInfo* DtMomObserver::classRecord(ObjectClassHandle const& handle) {
  if (verboseLevel() == 0) return nullptr;
  DtFomClassMgr* fom = fomMgr();
  return fom ? fom->classByHandle(makeObjectClassHandleImpl(handle)) : nullptr;
}

DtInteractionClassInfo* DtMomObserver::interactionRecord(InteractionClassHandle const& handle) {
  if (verboseLevel() == 0) return nullptr;
  DtFomClassMgr* fom = fomMgr();
  return fom ? fom->interactionByHandle(makeInteractionClassHandleImpl(handle)) : nullptr;
}

bool DtMomObserver::report(char const* name, DtServiceGroup group, Exception* exception) {
  // For services reported without arguments: both counts are 0 and the lambda fills nothing.
  return report(name, group, 0, 0, exception, [](Arguments&, Arguments&) {});
}

// The MOM answers some of the requests a federate sends at the moment it sends them.
void DtMomObserver::sentInteraction(InteractionClassHandle const& cls) {
  // Only the class handle is passed on, so the MOM gets neither parameter values nor a time from
  // here.
  if (myMomMgr) myMomMgr->interactionSent(makeInteractionClassHandleImpl(cls));
}
