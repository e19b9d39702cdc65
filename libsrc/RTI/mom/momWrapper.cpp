/*
 * Every query goes through the MOM manager, which is held but not owned; the wrapper stores no
 * counts itself, so copies sharing a manager see the same counts and a reset through one shows in
 * all. Without a manager the numbers read 0 and the pointers null.
 */
#include "momWrapper.h"

#include "fedMgr.h"

// The wrapper's state and counts, shared by both 1516 generations; each generation's callbacks are in its layer.

DtMomArgument const DtMomWrapper::theDfltMomArgument;
DtMomArgument const DtMomWrapper::theDfltRetVal;

DtMomWrapper::DtMomWrapper(DtMomMgr* momMgr) : DtFedAmbWrapper(nullptr), myMomMgr(momMgr) {}

// The copy shares the manager but starts without a next ambassador.
DtMomWrapper::DtMomWrapper(DtMomWrapper const& other) : DtFedAmbWrapper(nullptr), myMomMgr(other.myMomMgr) {}

DtMomWrapper& DtMomWrapper::operator=(DtMomWrapper const& other) {
  // Only the manager is taken over; the base part, with its link in the chain, stays as it is.
  if (this != &other) myMomMgr = other.myMomMgr;
  return *this;
}

DtMomWrapper::~DtMomWrapper() { myMomMgr = nullptr; }

void DtMomWrapper::reset() {
  if (myMomMgr) myMomMgr->resetCallbackObjectCounts();
}

int DtMomWrapper::verboseLevel() const { return myMomMgr ? myMomMgr->verboseLevel() : 0; }

DtFederateMgr* DtMomWrapper::fedMgr() { return myMomMgr ? myMomMgr->federateMgr() : nullptr; }

DtFomClassMgr* DtMomWrapper::fomMgr() {
  DtFederateMgr* federates = fedMgr();
  return federates ? federates->fom() : nullptr;
}

DtObjectMgr* DtMomWrapper::objMgr() {
  DtFederateMgr* federates = fedMgr();
  return federates ? federates->objMgr() : nullptr;
}

std::uint64_t DtMomWrapper::objectRemoveCount() const { return myMomMgr ? myMomMgr->objectRemoveCount() : 0; }

std::uint64_t DtMomWrapper::objectDiscoverCount() const { return myMomMgr ? myMomMgr->objectDiscoverCount() : 0; }
