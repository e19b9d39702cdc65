// The two order-type changes of both 1516 implementors: the object manager changes the order of an object's
// attributes, the interaction manager that of a published class; both make their own checks.
#include <QOR/qzutil/qzHashKey.h>
#include "lrcGeneration.h"
#include <QOR/qzutil/qzPrint.h>
#include <RTI/Exception.h>

#include <string>

#include "DtToWString.h"
#include "ambImpShared.h"
#include "attributeHandleSet.h"
#include "fedMgr.h"
#include "handleHelper.h"
#include "interactionMgr.h"
#include "objectMgr.h"

void DtRtiAmbassadorImplementor::changeAttributeOrderType(QORApi::ObjectInstanceHandle theObject,
                                                          QORApi::AttributeHandleSet const& theAttributes,
                                                          QORApi::OrderType theType) {
#if defined(QOR_LRC_1516)
  // The object is traced before the save check.
  DtFederateMgr* fm = timeEntry("changeAttributeOrderType", "changeAttributeOrderType");
  if (QORRti::DtNotifyLevel > 2)
    QORRti::DtVerbose << "RTI=>\tObject: " << QORRti::DtToString(theObject.toString()) << "\n";
  fm->testSaveProgress();
#else
  DtFederateMgr* fm = prologue("changeAttributeOrderType", true, false);
  fm->testSaveProgress();
  if (QORRti::DtNotifyLevel > 2)
    QORRti::DtVerbose << "RTI=>\tObject: " << QORRti::DtToString(theObject.toString()) << "\n";
#endif
  DtAttributeHandleSet const set(theAttributes, 0);
  // A handle beyond the set's capacity has no bit: the set would count it and hand out attribute 0 in its place,
  // whose order would change instead. No class defines such a handle.
  if (set.hasOutOfRangeHandle()) throw QORApi::AttributeNotDefined(L"");
  DtObjectMgr* objects = fm->objMgr();
  if (!objects) throw QORApi::RTIinternalError(L"The joined federate has no object manager.");
  objects->setAttributeOrderType(QORApi::makeObjectInstanceHandleImpl(theObject), set,
                                 QORApi::makeOrderTypeImpl(theType));
}

void DtRtiAmbassadorImplementor::changeInteractionOrderType(QORApi::InteractionClassHandle theClass,
                                                            QORApi::OrderType theType) {
#if defined(QOR_LRC_1516)
  // The class is checked before the trace and the save check.
  unsigned long count = 0;
  DtFederateMgr* fm = joinedAndCounted("changeInteractionOrderType", count);
  if (!theClass.isValid())
    throw QORApi::InteractionClassNotDefined(DtAmbTexts::invalidHandle("changeInteractionOrderType"));
  unsigned long const handle = QORApi::makeInteractionClassHandleImpl(theClass);
  QORRti::DtOrderType const order = QORApi::makeOrderTypeImpl(theType);
  // The values in the order of the format's fields: the class and order numbers in its time fields would be
  // undefined behaviour and print garbage.
  traceHeader("changeInteractionOrderType", count, fm);
  if (QORRti::DtVerbose.okToPrint())
    QORRti::DtVerbose("\nRTI=>\t%lu %lu\n", handle, static_cast<unsigned long>(order));
  fm->testSaveProgress();
#else
  DtFederateMgr* fm = prologue("changeInteractionOrderType", true);
  fm->testSaveProgress();
  unsigned long const handle = QORApi::makeInteractionClassHandleImpl(theClass);
  QORRti::DtOrderType const order = QORApi::makeOrderTypeImpl(theType);
  QORRti::DtVerbose("RTI=>\t%lu %lu\n", handle, static_cast<unsigned long>(order));
  if (!theClass.isValid())
    throw QORApi::InteractionClassNotDefined(DtAmbTexts::invalidHandle("changeInteractionOrderType"));
#endif
  if (QORRti::DtNotifyLevel > 2)
    QORRti::DtVerbose << "RTI=>\tClass: " << QORRti::DtToString(theClass.toString()) << "\n";
  DtInteractionMgr* interactions = fm->interMgr();
  if (!interactions) throw QORApi::RTIinternalError(L"The joined federate has no interaction manager.");
  interactions->setOrder(handle, order);
}
