/*
 * Registers, updates, saves and restores one MOM object through the object manager. The manager is
 * handed bare pointers to an object owned here, so the object leaves its lists before it is freed
 * or decoded anew. Registration needs the state record as well as the object, while the identity
 * tests and the encoding need the object alone.
 */
#include "momPublisher.h"

#include <QOR/qzutil/qzPrint.h>

#include "attributeHandleSet.h"
#include "fomClassMgr.h"
#include "momSR.h"
#include "objectClassInfo.h"
#include "objectMgr.h"
#include "rtiObject.h"

DtMomPublisher::DtMomPublisher(DtConnectionMgr* connection, DtFomClassMgr* fom, DtObjectMgr* objects)
    : connectionMgr(connection), fomClassMgr(fom), objectMgr(objects) {}

DtMomPublisher::~DtMomPublisher() {
  // The lists must let go of the object before it is freed, and the record, which points to the
  // object without owning it, goes before it.
  if (momObject && objectMgr) objectMgr->removeFromAllLists(momObject.get());
  stateRecord.reset();
  momObject.reset();
}

bool DtMomPublisher::isObject(unsigned long objectHandle) const {
  return momObject && momObject->objHandle() == objectHandle;
}

bool DtMomPublisher::isClass(unsigned long classHandle) const {
  return momObject && momObject->actualClassHandle() == classHandle;
}

// With a MOM region the object's MOM attributes go out in that region, so that a managing federate may
// subscribe to one federate's object alone.
void DtMomPublisher::sendRegister() {
  if (!stateRecord || !momObject || !objectMgr) return;
  if (myRegion)
    objectMgr->registerAssociateRegionForUpdates(*momObject, momObject->rtiOwnedAttrs(), *myRegion);
  else
    objectMgr->sendRegister(momObject.get());
}

void DtMomPublisher::resendRegister() {
  if (!stateRecord || !momObject || !objectMgr) return;
  if (myRegion)
    objectMgr->resendRegister(momObject.get(), nullptr);
  else
    objectMgr->sendRegister(momObject.get());
}

void DtMomPublisher::forceUpdate() {
  if (stateRecord) stateRecord->forceUpdate(stateRecord->updateAttributes());
}

void DtMomPublisher::forceUpdate(DtAttributeHandleSet const& set) {
  if (stateRecord) stateRecord->forceUpdate(set);
}

std::uint32_t DtMomPublisher::encodedLength() const { return momObject ? momObject->encodedLength() : 0; }

void DtMomPublisher::encode(char* buffer) const {
  if (!momObject) {
    QORRti::DtWarn("Attempt to encode a MOM object that does not exist\n");
    return;
  }
  momObject->encode(buffer);
}

bool DtMomPublisher::decode(char const* buffer) {
  if (!momObject) momObject.reset(DtRtiObject::createEmptyObject());
  // Decoding overwrites the object in place, so it is unlisted first and then listed again by its
  // restored state: one that is known but has no owned attributes enters the all and known lists,
  // not the owned one.
  if (objectMgr) objectMgr->removeFromAllLists(momObject.get());
  if (momObject->decode(reinterpret_cast<unsigned char const*>(buffer), fomClassMgr)) {
    if (objectMgr) {
      objectMgr->addAllObj(momObject.get());
      if (momObject->isKnown()) objectMgr->addKnownObj(momObject.get());
      if (!momObject->ownedAttrs().isEmpty()) objectMgr->addOwnedObj(momObject.get());
      if (!momObject->lrcManagedAttrs().isEmpty()) objectMgr->addLrcManagedObj(momObject.get());
    }
    return true;
  }
  // The object is already out of the lists here. The subclass hook runs once the record is gone,
  // so an override may only clear its pointer, not use it.
  stateRecord.reset();
  stateRecordDropped();
  momObject.reset();
  return false;
}
