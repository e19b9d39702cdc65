// The ownership management services of both 1516 implementors: each checks and converts its arguments, traces them and
// calls one operation of the joined federate's object manager, which runs the ownership protocol.
#include <QOR/qzutil/qzPrint.h>
#include "lrcGeneration.h"

#include <string>
#include <utility>
#include <vector>

#include "DtToWString.h"
#include "ambImpShared.h"
#include "attributeHandleSet.h"
#include "fedMgr.h"
#include "fomClassMgr.h"
#include "handleHelper.h"
#include "objectClassInfo.h"
#include "objectMgr.h"
#include "rtiMsgs.h"
#include "rtiObject.h"

namespace {

DtObjectMgr* objectsOf(DtFederateMgr* fm) {
  DtObjectMgr* objects = fm->objMgr();
  if (!objects) throw QORApi::RTIinternalError(L"The joined federate has no object manager.");
  return objects;
}

DtAttributeHandleSet engineSet(QORApi::AttributeHandleSet const& handles) {
  DtAttributeHandleSet set(handles, 0);
  if (set.hasOutOfRangeHandle()) throw QORApi::AttributeNotDefined(L"");
  return set;
}

// The checked and converted object handle and attribute set of a service.
std::pair<unsigned long, DtAttributeHandleSet> arguments(char const* service, QORApi::ObjectInstanceHandle theObject,
                                                         QORApi::AttributeHandleSet const& theAttributes) {
  if (!theObject.isValid())
    throw QORApi::ObjectInstanceNotKnown(DtAmbTexts::invalidHandle(service));
  unsigned long const object = QORApi::makeObjectInstanceHandleImpl(theObject);
  return {object, engineSet(theAttributes)};
}

// The tag shown as text up to its first zero byte.
std::string tagText(QORApi::VariableLengthData const& tag) {
  char const* bytes = static_cast<char const*>(tag.data());
  std::string text;
  for (std::size_t i = 0; bytes && i < tag.size() && bytes[i] != '\0'; ++i) text += bytes[i];
  return text;
}

void trace(unsigned long object, DtAttributeHandleSet const& set) {
  if (QORRti::DtNotifyLevel <= 2) return;
  QORRti::DtVerbose("RTI=>\t%lu\n", object);
  set.print();
}

void trace(unsigned long object, DtAttributeHandleSet const& set, QORApi::VariableLengthData const& tag) {
  if (QORRti::DtNotifyLevel <= 2) return;
  QORRti::DtVerbose("RTI=>\t%lu\t%s\n", object, tagText(tag).c_str());
  set.print();
}

void traceDivested(DtAttributeHandleSet const& divested) {
  if (QORRti::DtNotifyLevel <= 2) return;
  QORRti::DtVerbose("RTI=> divested attributes: \n");
  divested.print();
}

}  // namespace

// 1516-2000 checks the handle before its entry line, which it writes with the handle at notify level 3, and checks
// for a save after the trace; 1516-2010 traces at entry and checks for a save first.
#if defined(QOR_LRC_1516)
#define DT_OWNERSHIP_ENTRY(service, objectArg, attributesArg)              \
  unsigned long count = 0;                                                 \
  DtFederateMgr* fm = joinedAndCounted(service, count);                    \
  auto const [object, set] = arguments(service, objectArg, attributesArg); \
  if (QORRti::DtNotifyLevel > 2) traceEntryLine(service, count, fm)
#define DT_OWNERSHIP_SAVE(fm) (fm)->testSaveProgress()
#else
#define DT_OWNERSHIP_ENTRY(service, objectArg, attributesArg) \
  DtFederateMgr* fm = prologue(service, true);                \
  fm->testSaveProgress();                                     \
  auto const [object, set] = arguments(service, objectArg, attributesArg)
#define DT_OWNERSHIP_SAVE(fm) (void)(fm)
#endif

void DtRtiAmbassadorImplementor::unconditionalAttributeOwnershipDivestiture(
    QORApi::ObjectInstanceHandle theObject, QORApi::AttributeHandleSet const& theAttributes) {
  DT_OWNERSHIP_ENTRY("unconditionalAttributeOwnershipDivestiture", theObject, theAttributes);
  trace(object, set);
  DT_OWNERSHIP_SAVE(fm);
  DtAttributeHandleSet divested;
  objectsOf(fm)->divestOwnership(object, set, DtObjectMgr::DtUnconditional, divested, DtRtiMsg::theDefaultTag);
  traceDivested(divested);
}

void DtRtiAmbassadorImplementor::negotiatedAttributeOwnershipDivestiture(
    QORApi::ObjectInstanceHandle theObject, QORApi::AttributeHandleSet const& theAttributes,
    QORApi::VariableLengthData const& theUserSuppliedTag) {
  DT_OWNERSHIP_ENTRY("negotiatedAttributeOwnershipDivestiture", theObject, theAttributes);
  trace(object, set, theUserSuppliedTag);
  DT_OWNERSHIP_SAVE(fm);
  DtAttributeHandleSet divested;
  objectsOf(fm)->divestOwnership(object, set, DtObjectMgr::DtNegotiated, divested, theUserSuppliedTag);
  traceDivested(divested);
}

void DtRtiAmbassadorImplementor::confirmDivestiture(QORApi::ObjectInstanceHandle theObject,
                                                    QORApi::AttributeHandleSet const& confirmedAttributes,
                                                    QORApi::VariableLengthData const& theUserSuppliedTag) {
  DT_OWNERSHIP_ENTRY("confirmDivestiture", theObject, confirmedAttributes);
  trace(object, set, theUserSuppliedTag);
  DT_OWNERSHIP_SAVE(fm);
  objectsOf(fm)->confirmDivestiture(object, set, theUserSuppliedTag);
}

void DtRtiAmbassadorImplementor::attributeOwnershipAcquisition(QORApi::ObjectInstanceHandle theObject,
                                                               QORApi::AttributeHandleSet const& desiredAttributes,
                                                               QORApi::VariableLengthData const& theUserSuppliedTag) {
  DT_OWNERSHIP_ENTRY("attributeOwnershipAcquisition", theObject, desiredAttributes);
  trace(object, set, theUserSuppliedTag);
  DT_OWNERSHIP_SAVE(fm);
  objectsOf(fm)->acquireAttrs(object, set, false, theUserSuppliedTag);
}

void DtRtiAmbassadorImplementor::attributeOwnershipAcquisitionIfAvailable(
    QORApi::ObjectInstanceHandle theObject, QORApi::AttributeHandleSet const& desiredAttributes) {
  DT_OWNERSHIP_ENTRY("attributeOwnershipAcquisitionIfAvailable", theObject, desiredAttributes);
  trace(object, set);
  DT_OWNERSHIP_SAVE(fm);
  objectsOf(fm)->acquireAttrs(object, set, true, DtRtiMsg::theDefaultTag);
}

#if !defined(QOR_LRC_1516)
// A 1516-2010 service only.
void DtRtiAmbassadorImplementor::attributeOwnershipReleaseDenied(QORApi::ObjectInstanceHandle theObject,
                                                                 QORApi::AttributeHandleSet const& theAttributes) {
  DtFederateMgr* fm = prologue("attributeOwnershipReleaseDenied", true);
  fm->testSaveProgress();
  std::wstring const notKnown = L"Unable to process attributeOwnershipReleaseDenied, object instance not known : ";
  if (!theObject.isValid()) throw QORApi::ObjectInstanceNotKnown(notKnown + theObject.toString());
  unsigned long const object = QORApi::makeObjectInstanceHandleImpl(theObject);
  DtAttributeHandleSet const set = engineSet(theAttributes);
  DtObjectMgr* objects = objectsOf(fm);
  DtRtiObject* record = objects->knownObj(object);
  if (!record) throw QORApi::ObjectInstanceNotKnown(notKnown + theObject.toString());
  std::wstring undefined;
  std::vector<unsigned long> notOwned;
  for (unsigned long i = 0; i < set.size(); ++i) {
    unsigned long const a = set.getHandle(i);
    if (!record->knownClass() || !record->knownClass()->allAttrs().isMember(a)) undefined += L" " + std::to_wstring(a);
    if (!record->owned(a)) notOwned.push_back(a);
  }
  if (!undefined.empty())
    throw QORApi::AttributeNotDefined(L"Unable to process attributeOwnershipReleaseDenied, attribute not defined :" +
                                        undefined);
  if (!notOwned.empty()) {
    std::wstring text = L"Unable to process attributeOwnershipReleaseDenied, attribute";
    if (notOwned.size() > 1) text += L"s";
    text += L" not owned :";
    DtObjectClassInfo const* cls = fm->fom() ? fm->fom()->classByHandle(record->knownClassHandle()) : nullptr;
    for (std::size_t i = 0; i < notOwned.size(); ++i) {
      DtAttrInfo const* attr = cls ? cls->attrByHandle(notOwned[i]) : nullptr;
      text += L" " + (attr ? QORRti::DtToWString(attr->name()) : std::wstring()) + L"(" + std::to_wstring(notOwned[i]) +
              L")";
      if (i + 1 < notOwned.size()) text += L",";
    }
    text += L" of " + QORRti::DtToWString(record->objName() ? record->objName() : "") + L"(" +
            std::to_wstring(record->objHandle()) + L")";
    throw QORApi::AttributeNotOwned(text);
  }
  trace(object, set);
  objects->releaseDenied(object, set);
}
#endif

void DtRtiAmbassadorImplementor::attributeOwnershipDivestitureIfWanted(
    QORApi::ObjectInstanceHandle theObject, QORApi::AttributeHandleSet const& theAttributes,
    QORApi::AttributeHandleSet& theDivestedAttributes) {
  DT_OWNERSHIP_ENTRY("attributeOwnershipDivestitureIfWanted", theObject, theAttributes);
  trace(object, set);
  DT_OWNERSHIP_SAVE(fm);
  DtAttributeHandleSet divested;
  objectsOf(fm)->divestOwnership(object, set, DtObjectMgr::DtIfWanted, divested, DtRtiMsg::theDefaultTag);
  traceDivested(divested);
  // The out set is the divested set: what the caller's set held before was not divested.
  theDivestedAttributes.clear();
  divested.fillHandleSet(theDivestedAttributes);
}

void DtRtiAmbassadorImplementor::cancelNegotiatedAttributeOwnershipDivestiture(
    QORApi::ObjectInstanceHandle theObject, QORApi::AttributeHandleSet const& theAttributes) {
  DT_OWNERSHIP_ENTRY("cancelNegotiatedAttributeOwnershipDivestiture", theObject, theAttributes);
  trace(object, set);
  DT_OWNERSHIP_SAVE(fm);
  objectsOf(fm)->cancelDivest(object, set);
}

void DtRtiAmbassadorImplementor::cancelAttributeOwnershipAcquisition(
    QORApi::ObjectInstanceHandle theObject, QORApi::AttributeHandleSet const& theAttributes) {
  DT_OWNERSHIP_ENTRY("cancelAttributeOwnershipAcquisition", theObject, theAttributes);
  trace(object, set);
  DT_OWNERSHIP_SAVE(fm);
  objectsOf(fm)->cancelAcquire(object, set);
}
