// The implementor's ownership management services: each checks and converts its arguments, traces them and
// calls one operation of the joined federate's object manager, which runs the ownership protocol.
#include <QOR/qzutil/qzPrint.h>
#include "lrcGeneration.h"

#include <string>
#include <utility>
#include <vector>

#include "DtToWString.h"
#include "ambImp1516.h"
#include "attributeHandleSet.h"
#include "fedMgr.h"
#include "fomClassMgr.h"
#include "handleHelper.h"
#include "objectClassInfo.h"
#include "objectMgr.h"
#include "rtiMsgs.h"
#include "rtiObject.h"

namespace {

// The services call this after their trace, so a joined federate without an object manager still
// sees its arguments traced before it gets RTIinternalError. The pointer returned is not null, and
// the callers use it without a test.
DtObjectMgr* objectsOf(DtFederateMgr* fm) {
  DtObjectMgr* objects = fm->objMgr();
  if (!objects) throw QORApi::RTIinternalError(L"The joined federate has no object manager.");
  return objects;
}

// Converts the API's set into the engine's and refuses it as a whole when a handle lies outside
// the range that the engine's set accepts. The exception comes before the object manager is
// called, so no part of a bad set is acted on.
DtAttributeHandleSet engineSet(QORApi::AttributeHandleSet const& handles) {
  DtAttributeHandleSet set(handles, 0);
  if (set.hasOutOfRangeHandle()) throw QORApi::AttributeNotDefined(L"");
  return set;
}

// The checked and converted object handle and attribute set of a service.
std::pair<unsigned long, DtAttributeHandleSet> arguments(char const* service, QORApi::ObjectInstanceHandle theObject,
                                                         QORApi::AttributeHandleSet const& theAttributes) {
  // The object is checked before the attributes: a call with both wrong reports
  // ObjectInstanceNotKnown, with the service's name as its text. The test also comes before the
  // handle is turned into a number.
  if (!theObject.isValid())
    throw QORApi::ObjectInstanceNotKnown(QORRti::DtToWString(service));
  unsigned long const object = QORApi::makeObjectInstanceHandleImpl(theObject);
  return {object, engineSet(theAttributes)};
}

// The tag shown as text up to its first zero byte.
std::string tagText(QORApi::VariableLengthData const& tag) {
  // The pointer is tested in the loop because a tag without data may have none. The size bounds
  // the copy too, since a tag need not end in a zero byte: the bytes a, b, 0, c give "ab".
  char const* bytes = static_cast<char const*>(tag.data());
  std::string text;
  for (std::size_t i = 0; bytes && i < tag.size() && bytes[i] != '\0'; ++i) text += bytes[i];
  return text;
}

// Lines appear from notify level 3 up. The test stands here because print takes no level of its
// own, and it saves formatting the set in a quiet run.
void trace(unsigned long object, DtAttributeHandleSet const& set) {
  if (QORRti::DtNotifyLevel <= 2) return;
  QORRti::DtVerbose("RTI=>\t%lu\n", object);
  set.print();
}

void trace(unsigned long object, DtAttributeHandleSet const& set, QORApi::VariableLengthData const& tag) {
  if (QORRti::DtNotifyLevel <= 2) return;
  // The string that tagText returns lives until this statement ends, so the pointer from c_str()
  // stays valid while the line is formatted.
  QORRti::DtVerbose("RTI=>\t%lu\t%s\n", object, tagText(tag).c_str());
  set.print();
}

void traceDivested(DtAttributeHandleSet const& divested) {
  if (QORRti::DtNotifyLevel <= 2) return;
  QORRti::DtVerbose("RTI=> divested attributes: \n");
  divested.print();
}

}  // namespace

void DtRtiAmbassadorImplementor::unconditionalAttributeOwnershipDivestiture(
    QORApi::ObjectInstanceHandle theObject, QORApi::AttributeHandleSet const& theAttributes) {
  // The services below keep one order: prologue, save check, argument checks, trace, engine call.
  // An exception from one step stops the later ones, so a wrong handle is neither traced nor given
  // to the object manager.
  DtFederateMgr* fm = prologue("unconditionalAttributeOwnershipDivestiture", true);
  fm->testSaveProgress();
  auto const [object, set] = arguments("unconditionalAttributeOwnershipDivestiture", theObject, theAttributes);
  trace(object, set);
  // Filled by divestOwnership with the attributes given up. This service has no output argument
  // for them, so they serve the trace alone.
  DtAttributeHandleSet divested;
  objectsOf(fm)->divestOwnership(object, set, DtObjectMgr::DtUnconditional, divested, DtRtiMsg::theDefaultTag);
  traceDivested(divested);
}

void DtRtiAmbassadorImplementor::negotiatedAttributeOwnershipDivestiture(
    QORApi::ObjectInstanceHandle theObject, QORApi::AttributeHandleSet const& theAttributes,
    QORApi::VariableLengthData const& theUserSuppliedTag) {
  DtFederateMgr* fm = prologue("negotiatedAttributeOwnershipDivestiture", true);
  fm->testSaveProgress();
  auto const [object, set] = arguments("negotiatedAttributeOwnershipDivestiture", theObject, theAttributes);
  trace(object, set, theUserSuppliedTag);
  DtAttributeHandleSet divested;
  // The same operation as for the unconditional form, told apart by the mode; here the caller's
  // own tag travels in place of the default one.
  objectsOf(fm)->divestOwnership(object, set, DtObjectMgr::DtNegotiated, divested, theUserSuppliedTag);
  traceDivested(divested);
}

void DtRtiAmbassadorImplementor::confirmDivestiture(QORApi::ObjectInstanceHandle theObject,
                                                    QORApi::AttributeHandleSet const& confirmedAttributes,
                                                    QORApi::VariableLengthData const& theUserSuppliedTag) {
  DtFederateMgr* fm = prologue("confirmDivestiture", true);
  fm->testSaveProgress();
  auto const [object, set] = arguments("confirmDivestiture", theObject, confirmedAttributes);
  trace(object, set, theUserSuppliedTag);
  objectsOf(fm)->confirmDivestiture(object, set, theUserSuppliedTag);
}

void DtRtiAmbassadorImplementor::attributeOwnershipAcquisition(QORApi::ObjectInstanceHandle theObject,
                                                               QORApi::AttributeHandleSet const& desiredAttributes,
                                                               QORApi::VariableLengthData const& theUserSuppliedTag) {
  DtFederateMgr* fm = prologue("attributeOwnershipAcquisition", true);
  fm->testSaveProgress();
  auto const [object, set] = arguments("attributeOwnershipAcquisition", theObject, desiredAttributes);
  trace(object, set, theUserSuppliedTag);
  // The false asks for the plain acquisition; attributeOwnershipAcquisitionIfAvailable calls the
  // same operation with true and the default tag.
  objectsOf(fm)->acquireAttrs(object, set, false, theUserSuppliedTag);
}

void DtRtiAmbassadorImplementor::attributeOwnershipAcquisitionIfAvailable(
    QORApi::ObjectInstanceHandle theObject, QORApi::AttributeHandleSet const& desiredAttributes) {
  DtFederateMgr* fm = prologue("attributeOwnershipAcquisitionIfAvailable", true);
  fm->testSaveProgress();
  auto const [object, set] = arguments("attributeOwnershipAcquisitionIfAvailable", theObject, desiredAttributes);
  trace(object, set);
  objectsOf(fm)->acquireAttrs(object, set, true, DtRtiMsg::theDefaultTag);
}

void DtRtiAmbassadorImplementor::attributeOwnershipDivestitureIfWanted(
    QORApi::ObjectInstanceHandle theObject, QORApi::AttributeHandleSet const& theAttributes,
    QORApi::AttributeHandleSet& theDivestedAttributes) {
  DtFederateMgr* fm = prologue("attributeOwnershipDivestitureIfWanted", true);
  fm->testSaveProgress();
  auto const [object, set] = arguments("attributeOwnershipDivestitureIfWanted", theObject, theAttributes);
  trace(object, set);
  DtAttributeHandleSet divested;
  objectsOf(fm)->divestOwnership(object, set, DtObjectMgr::DtIfWanted, divested, DtRtiMsg::theDefaultTag);
  traceDivested(divested);
  // The caller's set is filled last, from the engine's answer, so an exception from an earlier
  // step leaves theDivestedAttributes as it was passed in.
  divested.fillHandleSet(theDivestedAttributes);
}

void DtRtiAmbassadorImplementor::cancelNegotiatedAttributeOwnershipDivestiture(
    QORApi::ObjectInstanceHandle theObject, QORApi::AttributeHandleSet const& theAttributes) {
  DtFederateMgr* fm = prologue("cancelNegotiatedAttributeOwnershipDivestiture", true);
  fm->testSaveProgress();
  auto const [object, set] = arguments("cancelNegotiatedAttributeOwnershipDivestiture", theObject, theAttributes);
  trace(object, set);
  objectsOf(fm)->cancelDivest(object, set);
}

void DtRtiAmbassadorImplementor::cancelAttributeOwnershipAcquisition(
    QORApi::ObjectInstanceHandle theObject, QORApi::AttributeHandleSet const& theAttributes) {
  DtFederateMgr* fm = prologue("cancelAttributeOwnershipAcquisition", true);
  fm->testSaveProgress();
  auto const [object, set] = arguments("cancelAttributeOwnershipAcquisition", theObject, theAttributes);
  trace(object, set);
  // Counterpart of cancelDivest: that call withdraws an offer to give attributes up, this one a
  // request to obtain them.
  objectsOf(fm)->cancelAcquire(object, set);
}
