/*
 * Creates the federate's MOM object as if it had been discovered, ties it to a state record that
 * knows its attributes, and sends those attributes in sets through forceUpdate. The constructor
 * either completes this set-up or leaves the pointers null, and the other methods test them before
 * use. The clock drives the periodic set through tick, the engine's change reports drive single
 * attributes through updateOne, and the destructor announces the removal.
 */
#include "federatePub.h"
#include "lrcGeneration.h"

#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include <QOR/rtisupport/bitMask.h>
#include <RTI/Exception.h>

#include <string>

#include "attributeHandleSet.h"
#include "connectMgr.h"
#include "federateSR.h"
#include "fomClassMgr.h"
#include "objectClassInfo.h"
#include "objectMgr.h"
#include "rtiMsgs.h"
#include "rtiObject.h"

namespace {
char const* const theFederateClass = "HLAmanager.HLAfederate";
}

DtMomFederatePublisher::DtMomFederatePublisher(DtConnectionMgr* connection, DtFomClassMgr* fom, DtObjectMgr* objects,
                                               DtMomInspector* inspector, unsigned long federateHandle, int interval)
    : DtMomPublisher(connection, fom, objects),
      // A negative interval would push the first periodic update beyond any run; it counts as none.
      updateInterval(interval > 0 ? static_cast<std::uint64_t>(interval) : 0),
      nextUpdateTime(clock.absRealTime() + static_cast<double>(updateInterval)) {
  // Returning here leaves the object and both record pointers null, which makes tick, the updates
  // and the destructor do nothing.
  if (!fomClassMgr || !objectMgr) return;
  std::string const name = "HLA_Federate" + std::to_string(federateHandle);
  DtObjectClassInfo* cls = nullptr;
  try {
    // An unknown class is signalled by an exception; turning it into null lets one test below
    // cover both ways of not finding it.
    cls = fomClassMgr->classByName(theFederateClass);
  } catch (QORApi::NameNotFound const&) {
    cls = nullptr;
  }
  if (!cls) {
#if defined(QOR_LRC_13)
    QORRti::DtVerbose("Unable to create Manager.Federate: name not found in FOM\n");
#else
    QORRti::DtVerbose("Unable to create HLAmanager.HLAfederate: name not found in FOM\n");
#endif
    return;
  }
  momObject.reset(
      DtRtiObject::createDiscoveredObject(objectMgr->uniqueHandle(), name.c_str(), cls, cls, DtUpdateMomFederate));
  DtRIDParameters* rid = connectionMgr ? connectionMgr->params() : nullptr;
  // Without RID parameters the general limit sizes the mask. A limit of 0 or less still gives one
  // bit, as the cast would turn a negative one into a huge size.
  int const bits = rid ? rid->maxNumFederates() : DtRIDParameters::maxNumFederatesLimit();
  DtBitMask everyone(static_cast<unsigned int>(bits > 0 ? bits : 1));
  everyone.reset(true);
  momObject->overrideDestinations(everyone);
  auto record = std::make_unique<DtMomFederateSR>(fomClassMgr, inspector, momObject.get());
  // The typed pointer is taken before the move empties record. It owns nothing, so
  // stateRecordDropped has to clear it when the base lets the record go.
  federateSR = record.get();
  stateRecord = std::move(record);
  // What the class has beyond the record's attributes: with handles 1 to 5 in the class and 1 to 3
  // bound, 4 and 5 remain.
  DtAttributeHandleSet const extra = cls->allAttrs().removeSetIntersection(stateRecord->fullAttributes());
  momObject->giveToRti(stateRecord->fullAttributes());
  if (!extra.isEmpty()) {
    // Attributes that FOM modules added to the class: this LRC manages them for the federate.
    momObject->giveToLrc(extra);
    objectMgr->addLrcManagedObj(momObject.get());
  }
  objectMgr->addAllObj(momObject.get());
}

DtMomFederatePublisher::~DtMomFederatePublisher() {
  if (!momObject || !connectionMgr) return;
  auto* message = static_cast<DtDeleteRoMsg*>(connectionMgr->create(DtDeleteRoMsgKind));
  if (!message) return;
  QORApi::VariableLengthData const noTag;
  // The id is read in the destructor's body, while the base still holds the object.
  message->set(momObject->id(), noTag);
  connectionMgr->sendStampedAnonymousAndDelete(message, connectionMgr->internalTransportType(),
                                               QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4));
}

void DtMomFederatePublisher::tick() {
  if (updateInterval == 0 || !stateRecord) return;
  double const now = clock.absRealTime();
  if (now <= nextUpdateTime) return;
  // Counted from now and not from the missed due time, so a late tick causes no burst: with
  // interval 5 and 105 due, a tick at 112 sends once and the next is due at 117.
  nextUpdateTime = now + static_cast<double>(updateInterval);
  forceUpdate(stateRecord->periodicAttributes());
}

void DtMomFederatePublisher::setTiming(unsigned long seconds) {
  updateInterval = seconds;
  // Any later clock reading is now past due. With 0 seconds tick returns before it compares, so
  // nothing is sent.
  nextUpdateTime = clock.absRealTime();
}

void DtMomFederatePublisher::updateReportInterval(int seconds) {
  // With 160 due, a change from 60 to 5 seconds at 110 still waits until 160; the 5 seconds count
  // from the update after that.
  updateInterval = seconds > 0 ? static_cast<std::uint64_t>(seconds) : 0;
}

void DtMomFederatePublisher::updateInitial() {
  if (!federateSR || !objectMgr) return;
  DtAttributeHandleSet set = federateSR->staticAttributes();
  if (unsigned long const state = federateSR->attribute(DtMomFederateStateElement)) set.add(state);
  // Has to come before forceUpdate, or the echo could arrive before it is expected.
  objectMgr->ignoreNextUpdate(federateSR->objectInstanceHandle());
  forceUpdate(set);
}

void DtMomFederatePublisher::updateOne(int element) {
  if (!federateSR) return;
  DtAttributeHandleSet set;
  // Handle 0 means that the FOM did not bind the element, so it is left out.
  if (unsigned long const h = federateSR->attribute(static_cast<DtMomElement>(element))) set.add(h);
  forceUpdate(set);
}

// These seven name the conditional elements. Where a build's table lacks one, as HLA 1.3 lacks the
// convey switches, updateOne adds no handle for it.
void DtMomFederatePublisher::updateTimeConstrained() { updateOne(DtMomTimeConstrainedElement); }
void DtMomFederatePublisher::updateTimeRegulating() { updateOne(DtMomTimeRegulatingElement); }
void DtMomFederatePublisher::updateAsynchronousDelivery() { updateOne(DtMomAsynchronousDeliveryElement); }
void DtMomFederatePublisher::updateFederateState() { updateOne(DtMomFederateStateElement); }
void DtMomFederatePublisher::updateTimeState() { updateOne(DtMomTimeManagerStateElement); }
void DtMomFederatePublisher::updateConveyRegion() { updateOne(DtMomConveyRegionsElement); }
void DtMomFederatePublisher::updateConveyProducingFederate() { updateOne(DtMomConveyProducingFederateElement); }
