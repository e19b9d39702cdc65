/*
 * Keeps a two-way table between attribute handles and MOM elements, and turns a set of handles
 * into one update of the object. A subclass fills the table through bindAll, which calls
 * putElement for each entry; forceUpdate then asks the subclass to encode each handle and passes
 * the result to the object manager. For a federate object the same values may also be fed back
 * into this federate's own message handling. The class handle is fixed at construction, before any
 * attribute is bound, because putElement looks names up in that class.
 */
#include "momSR.h"

#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/Exception.h>

#include <memory>
#include <vector>

#include "ahvps.h"
#include "connectMgr.h"
#include "fedTimeFactory.h"
#include "fomClassMgr.h"
#include "managerHost.h"
#include "momInspector.h"
#include "momNetParam.h"
#include "objectClassInfo.h"
#include "objectMgr.h"
#include "rtiObject.h"
#include "updateWriter.h"

DtMomSR::DtMomSR(DtFomClassMgr* fom, DtMomInspector* inspector, DtRtiObject* object)
    : fomClassMgr(fom), myLocalService(inspector), momObject(object) {
  // An object without an actual class leaves classHandle at 0.
  if (momObject && momObject->actualClass())
    classHandle = static_cast<unsigned long>(momObject->actualClass()->handle());
  DtManagerHost* federate = myLocalService ? myLocalService->fedMgr() : nullptr;
  DtConnectionMgr* connection = federate ? federate->connectMgr() : nullptr;
  // Any missing link on the way to the factory leaves both scratch values null, so code that
  // encodes times has to test them first.
  if (DtLogicalTimeFactory* factory = connection ? connection->logicalTimeFactory(0) : nullptr) {
    scratchTime = factory->makeInitial();
    scratchInterval = factory->makeZero();
  }
  bindPrivilege();
}

// With a null object and inspector, forceUpdate on a copy returns before it sends anything.
DtMomSR::DtMomSR(DtMomSR const&) : fomClassMgr(nullptr), myLocalService(nullptr), momObject(nullptr) {}

// Assignment changes nothing: the target keeps its own bindings and references.
DtMomSR& DtMomSR::operator=(DtMomSR const&) { return *this; }

DtMomSR::~DtMomSR() = default;

char const* const DtMomSR::theMissingAttributesWarning = "Not all Manager.Federate attributes found in fom\n";

void DtMomSR::bindPrivilege() {
  if (!fomClassMgr) return;
  try {
    unsigned long const root = fomClassMgr->classHandle("HLAobjectRoot", true);
    // The handle goes into the full set only, so an update of updateAttributes() does not name it.
    // A FOM without the name costs a warning, and construction goes on.
    myFullAttributes.add(fomClassMgr->attrHandle("HLAprivilegeToDeleteObject", root, true));
  } catch (QORApi::NameNotFound const&) {
    QORRti::DtWarn("%s", theMissingAttributesWarning);
  }
}

unsigned long DtMomSR::objectInstanceHandle() const {
  return momObject ? static_cast<unsigned long>(momObject->objHandle()) : 0;
}

void DtMomSR::bindAll(Binding const* begin, Binding const* end, char const* missingWarning) {
  try {
    // The try block encloses the whole loop, so the first unknown name ends it: if the second of
    // three names is missing, the first stays bound and the third is never looked up.
    for (Binding const* b = begin; b != end; ++b) putElement(b->name, b->element, b->kind);
  } catch (QORApi::NameNotFound const&) {
    QORRti::DtWarn("%s", missingWarning);
  }
}

void DtMomSR::putElement(char const* name, DtMomElement element, DtMomUpdateType kind) {
  // The lookup comes before any change, so a name that throws leaves the maps and sets as they
  // were.
  unsigned long const handle = fomClassMgr->attrHandle(name, classHandle, true);
  elementByHandle[handle] = element;
  handleByElement[element] = handle;
  myUpdateAttributes.add(handle);
  myFullAttributes.add(handle);
  switch (kind) {
    case DtMomConditional:
      myConditionalAttributes.add(handle);
      break;
    case DtMomPeriodic:
      myPeriodicAttributes.add(handle);
      break;
    case DtMomStatic:
      myStaticAttributes.add(handle);
      break;
  }
}

DtMomElement DtMomSR::element(unsigned long attributeHandle) const {
  auto const found = elementByHandle.find(attributeHandle);
  return found == elementByHandle.end() ? DtMomNoElement : found->second;
}

// Since 0 stands for an unbound element, a caller should test the result before using it as a
// handle.
unsigned long DtMomSR::attribute(DtMomElement element) const {
  auto const found = handleByElement.find(element);
  return found == handleByElement.end() ? 0 : found->second;
}

void DtMomSR::add(DtAhvps* set, unsigned long attributeHandle, DtMomNetParameter const& value) {
  set->add(attributeHandle, value.bytes(), static_cast<unsigned>(value.length()));
}

void DtMomSR::forceUpdate(DtAttributeHandleSet const& set) {
  if (!momObject || !myLocalService || !myLocalService->objMgr()) return;
  QORApi::AttributeHandleValueMap values;
  DtAhvps update(&values);
  // Counts down with an unsigned index: a set of three visits 2, 1, 0, and an empty set skips the
  // body because the test reads the index before decrementing it.
  for (unsigned long i = set.size(); i-- > 0;) {
    unsigned long const handle = set.getHandle(i);
    if (handle == skippedHandle) continue;
    encodeAttribute(&update, handle);
  }
  QORApi::VariableLengthData const noTag;
  myLocalService->objMgr()->sendUpdate(momObject, update, nullptr, noTag);
  if (momObject->updateType() == DtUpdateMomFederate) receiveOwnUpdate(update);
}

void DtMomSR::receiveOwnUpdate(DtAhvps const& update) {
  DtManagerHost* federate = myLocalService->fedMgr();
  DtConnectionMgr* connection = federate ? federate->connectMgr() : nullptr;
  DtRIDParameters* rid = connection ? connection->params() : nullptr;
  // The dorazad brings an update back to every federate but its sender, so a federate subscribing its own
  // federate object would lose its values, which it reflects without the dorazad (multicast brings them back).
  if (!rid || !rid->useDorAzad() || update.size() == 0) return;
  // The entries carry pointers obtained from the update, which the caller keeps alive until this
  // method returns.
  std::vector<DtMsgValueRef> values;
  values.reserve(update.size());
  for (unsigned i = 0; i < update.size(); ++i) {
    unsigned length = 0;
    char const* data = update.getValuePointer(i, length);
    values.push_back({static_cast<unsigned long>(update.getHandle(i)), data, length});
  }
  QORApi::VariableLengthData const noTag;
  std::unique_ptr<DtUpdateMsg> message(DtUpdateWriter::make(values.data(), values.size(), 0, momObject->objHandle(),
                                                            nullptr, momObject->actualClassHandle(), 0, nullptr, noTag,
                                                            0));
  // Anonymous, as the others receive it.
  message->setFederateHandle(0);
  // The message takes the connection's current sequence number, which is then advanced before the
  // message is handled, so anything sent during handling does not start from the same number.
  message->setSequenceNumber(connection->sequenceNumber());
  connection->incrementSequenceNumber();
  connection->handleMsg(*message);
}
