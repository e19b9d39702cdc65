/*
 * Chooses and builds the concrete data distribution manager and supplies the base behaviour
 * concrete managers inherit. Two process-wide function pointers hold the registered creators, and
 * create() reads them when it is called, so a creator has to be registered before that. The base
 * class reaches the FOM, the parameters and the sibling managers through the federate manager it
 * was given. The routing space lookups build on that path and turn a failed lookup into an
 * exception.
 */
#include "ddmMgr.h"

#include <QOR/rtisupport/RIDparams.h>
#include <RTI/Exception.h>
#if defined(QOR_LRC_13)
#include <RTIexcept.hh>
#endif

#include "ahvps.h"
#include "attrInfo.h"
#include "fomClassMgr.h"
#include "interactionClassInfo.h"
#include "managerHost.h"
#include "objectClassInfo.h"
#include "rtiMsg.h"

// Returns a reference so that the setter can assign through it. The local static is initialised on
// the first call, so registration also works from another file's static initialisers.
DtDataDistMgr::Creator& DtDataDistMgr::userCreator() {
  static Creator creator = nullptr;
  return creator;
}

DtDataDistMgr::Creator& DtDataDistMgr::internalCreator() {
  static Creator creator = nullptr;
  return creator;
}

DtDataDistMgr* DtDataDistMgr::create(DtManagerHost* federateMgr) {
  if (userCreator()) return userCreator()(federateMgr);
  if (internalCreator()) return internalCreator()(federateMgr);
  return nullptr;
}

void DtDataDistMgr::setCreatorFunction(Creator creator) {
  // Storing create here would make create() call itself without end. A null creator is stored,
  // which clears the earlier one.
  if (creator != &DtDataDistMgr::create) userCreator() = creator;
}

void DtDataDistMgr::setInternalCreatorFunction(Creator creator) {
  if (creator != &DtDataDistMgr::create) internalCreator() = creator;
}

DtDataDistMgr::DtDataDistMgr(DtManagerHost* federateMgr) : myFederateMgr(federateMgr) {
  // Attribute sets and messages made from now on carry no channel or region set unless one is given.
  DtAhvpBase::setDefaultChannel(0);
  DtRtiMsg::setDefaultRegionSet(0);
}

// The federate manager is only pointed to, not owned, so it is not deleted here.
DtDataDistMgr::~DtDataDistMgr() = default;

bool DtDataDistMgr::active() { return params() && params()->dataDistMgmt() != 0; }

unsigned long DtDataDistMgr::getAttributeRoutingSpaceHandle(unsigned long attribute, unsigned long objectClass) {
  // A null FOM is treated like an unknown class, so it ends in the same exception.
  DtObjectClassInfo* cls = fom() ? fom()->classByHandle(objectClass) : nullptr;
#if defined(QOR_LRC_13)
  // The HLA 1.3 API reports the missing class or attribute with its own exception here.
  if (!cls) throw RTI::ObjectClassNotDefined("");
  DtAttrInfo const* attr = cls->attrByHandle(attribute);
  if (!attr) throw RTI::AttributeNotDefined("");
#else
  // One null check covers a missing FOM, class and attribute.
  DtAttrInfo const* attr = cls ? cls->attrByHandle(attribute) : nullptr;
  if (!attr) throw QORApi::RTIinternalError(L"Accessing region");
#endif
  return static_cast<unsigned long>(attr->space());
}

unsigned long DtDataDistMgr::getInteractionRoutingSpaceHandle(unsigned long interactionClass) {
  DtInteractionClassInfo* cls = fom() ? fom()->interactionByHandle(interactionClass) : nullptr;
#if defined(QOR_LRC_13)
  if (!cls) throw RTI::InteractionClassNotDefined("");
#else
  if (!cls) throw QORApi::RTIinternalError(L"Accessing region");
#endif
  return static_cast<unsigned long>(cls->spaceHandle());
}

// This accessor and those below ask the federate manager on every call and cache nothing; without
// a federate manager they give null.
DtRIDParameters* DtDataDistMgr::params() { return myFederateMgr ? myFederateMgr->params() : nullptr; }
DtRIDParameters const* DtDataDistMgr::params() const { return myFederateMgr ? myFederateMgr->params() : nullptr; }
DtFomClassMgr* DtDataDistMgr::fom() { return myFederateMgr ? myFederateMgr->fom() : nullptr; }
DtFomClassMgr const* DtDataDistMgr::fom() const { return myFederateMgr ? myFederateMgr->fom() : nullptr; }
DtConnectionMgr* DtDataDistMgr::connectMgr() { return myFederateMgr ? myFederateMgr->connectMgr() : nullptr; }
DtConnectionMgr const* DtDataDistMgr::connectMgr() const {
  return myFederateMgr ? myFederateMgr->connectMgr() : nullptr;
}
DtObjectMgr* DtDataDistMgr::objMgr() { return myFederateMgr ? myFederateMgr->objMgr() : nullptr; }
DtObjectMgr const* DtDataDistMgr::objMgr() const { return myFederateMgr ? myFederateMgr->objMgr() : nullptr; }
DtInteractionMgr* DtDataDistMgr::interMgr() { return myFederateMgr ? myFederateMgr->interMgr() : nullptr; }
DtInteractionMgr const* DtDataDistMgr::interMgr() const { return myFederateMgr ? myFederateMgr->interMgr() : nullptr; }
