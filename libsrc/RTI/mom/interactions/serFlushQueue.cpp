#include "serFlushQueue.h"

#include "momInterForm.h"

char const* const DtFlushQueueRequestInteraction::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAservice.HLAflushQueueRequest";

DtFlushQueueRequestInteraction::DtFlushQueueRequestInteraction() : DtMomTimeRequestService(theInteractionName) {}

DtFlushQueueRequestInteraction::DtFlushQueueRequestInteraction(DtFlushQueueRequestInteraction const& other)
    : DtFlushQueueRequestInteraction() {
  *this = other;
}

DtFlushQueueRequestInteraction& DtFlushQueueRequestInteraction::operator=(DtFlushQueueRequestInteraction const& other) {
  DtMomTimeRequestService::operator=(other);
  return *this;
}

DtFlushQueueRequestInteraction::~DtFlushQueueRequestInteraction() {}

DtMomInteraction* DtFlushQueueRequestInteraction::create() { return new DtFlushQueueRequestInteraction(); }

void DtFlushQueueRequestInteraction::addCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::addCallback(manager, func, usr);
}

void DtFlushQueueRequestInteraction::removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::removeCallback(manager, func, usr);
}
