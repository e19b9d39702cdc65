// The hooks whose report is the same in every generation: the handle parameters come by value in the 1516-2000
// build and by reference in the others, as each generation's services pass them; the hooks in which the
// generations differ are their own (momObserver1516e.cpp, momObserver1516.cpp).
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/Exception.h>
#include <RTI/LogicalTime.h>
#include <RTI/LogicalTimeInterval.h>

#include "fomClassMgr.h"
#include "handleHelper.h"
#include "interactionClassInfo.h"
#include "managerHost.h"
#include "momObserver.h"
#include "momObserverForm.h"
#include "objectClassInfo.h"
#include "objectMgr.h"
#include "rtiObject.h"

using namespace QORApi;

#if defined(QOR_ENGINE_VALUES_1516E)
// An alias template is only another spelling of the type, so the definitions below have to match
// the class declaration exactly: DtHandleArg<RegionHandle> is RegionHandle const& in this branch.
// A mismatch would not compile, because a member function cannot be defined without a matching
// declaration.
template <class T>
using DtHandleArg = T const&;
#else
// In this branch the alias is the type itself, so every hook gets its own copy of the handle. The
// lambdas work with either form: they capture by reference, and the parameter lives until the hook
// returns. For the same reason a lambda must not be kept beyond the call.
template <class T>
using DtHandleArg = T;
#endif

// ---- federation management ----------------------------------------------------------------------------------

void DtMomObserver::joinFederationExecution(std::wstring const& type, std::wstring const& federation,
                                            FederateAmbassador& federateAmbassador, DtHandleArg<FederateHandle> result,
                                            Exception* e) {
  // The counts 3 and 1 describe the slots the lambda fills, in[0] to in[2] and out[0]. They must
  // change together with the body, because indexing a vector does not add elements.
  report("joinFederationExecution", theFederation, 3, 1, e, [&](Arguments& in, Arguments& out) {
    in[0] = type;
    in[1] = federation;
    // The ambassador is reported as an argument here, whereas the rti1516e connect hook leaves its
    // ambassador out.
    in[2] = federateAmbassador;
    // Federate handles belong to no object or interaction class, so the federation manager takes
    // the place of a class record.
    out[0].assignVerbose(result, fedMgr(), verboseLevel());
  });
}

// ---- declaration management ---------------------------------------------------------------------------------

void DtMomObserver::publishObjectClassAttributes(DtHandleArg<ObjectClassHandle> cls,
                                                 AttributeHandleSet const& attributes, Exception* e) {
  report("publishObjectClassAttributes", theDeclaration, 2, 0, e, [&](Arguments& in, Arguments&) {
    // The lookup is inside the lambda and is therefore made only when report runs it. One record
    // then serves both the class and the attribute set, whose handles are named through that
    // class.
    DtObjectClassInfo const* record = classRecord(cls);
    in[0].assignVerbose(cls, record, verboseLevel());
    in[1].assignVerbose(attributes, record, verboseLevel());
  });
}

void DtMomObserver::unpublishObjectClass(DtHandleArg<ObjectClassHandle> cls, Exception* e) {
  // The class is the only argument, so the record is passed straight on and needs no variable of
  // its own.
  report("unpublishObjectClass", theDeclaration, 1, 0, e,
         [&](Arguments& in, Arguments&) { in[0].assignVerbose(cls, classRecord(cls), verboseLevel()); });
}

void DtMomObserver::unpublishObjectClassAttributes(DtHandleArg<ObjectClassHandle> cls,
                                                   AttributeHandleSet const& attributes, Exception* e) {
  // The attribute set is what sets this apart from unpublishObjectClass: it adds slot 1 and needs
  // the same class record as slot 0.
  report("unpublishObjectClassAttributes", theDeclaration, 2, 0, e, [&](Arguments& in, Arguments&) {
    DtObjectClassInfo const* record = classRecord(cls);
    in[0].assignVerbose(cls, record, verboseLevel());
    in[1].assignVerbose(attributes, record, verboseLevel());
  });
}

void DtMomObserver::publishInteractionClass(DtHandleArg<InteractionClassHandle> cls, Exception* e) {
  // Interaction classes have a lookup of their own. interactionRecord yields a
  // DtInteractionClassInfo, classRecord a DtObjectClassInfo, and the handle type decides which of
  // the two fits.
  report("publishInteractionClass", theDeclaration, 1, 0, e,
         [&](Arguments& in, Arguments&) { in[0].assignVerbose(cls, interactionRecord(cls), verboseLevel()); });
}

void DtMomObserver::unpublishInteractionClass(DtHandleArg<InteractionClassHandle> cls, Exception* e) {
  report("unpublishInteractionClass", theDeclaration, 1, 0, e,
         [&](Arguments& in, Arguments&) { in[0].assignVerbose(cls, interactionRecord(cls), verboseLevel()); });
}

void DtMomObserver::unsubscribeObjectClass(DtHandleArg<ObjectClassHandle> cls, Exception* e) {
  report("unsubscribeObjectClass", theDeclaration, 1, 0, e,
         [&](Arguments& in, Arguments&) { in[0].assignVerbose(cls, classRecord(cls), verboseLevel()); });
}

void DtMomObserver::unsubscribeObjectClassAttributes(DtHandleArg<ObjectClassHandle> cls,
                                                     AttributeHandleSet const& attributes, Exception* e) {
  // The set is reported as the caller gave it. An empty set still takes its slot, so the report
  // has two arguments in that case too.
  report("unsubscribeObjectClassAttributes", theDeclaration, 2, 0, e, [&](Arguments& in, Arguments&) {
    DtObjectClassInfo const* record = classRecord(cls);
    in[0].assignVerbose(cls, record, verboseLevel());
    in[1].assignVerbose(attributes, record, verboseLevel());
  });
}

void DtMomObserver::subscribeInteractionClass(DtHandleArg<InteractionClassHandle> cls, bool active, Exception* e) {
  // The flag is reported in both its states, so a passive subscription appears as the same service
  // with false in slot 1 and not as a service of its own.
  report("subscribeInteractionClass", theDeclaration, 2, 0, e, [&](Arguments& in, Arguments&) {
    in[0].assignVerbose(cls, interactionRecord(cls), verboseLevel());
    in[1] = active;
  });
}

void DtMomObserver::unsubscribeInteractionClass(DtHandleArg<InteractionClassHandle> cls, Exception* e) {
  report("unsubscribeInteractionClass", theDeclaration, 1, 0, e,
         [&](Arguments& in, Arguments&) { in[0].assignVerbose(cls, interactionRecord(cls), verboseLevel()); });
}

// ---- object management --------------------------------------------------------------------------------------

void DtMomObserver::registerObjectInstance(DtHandleArg<ObjectClassHandle> cls, DtHandleArg<ObjectInstanceHandle> result,
                                           Exception* e) {
  // The condition does two jobs: it makes the report and tells whether the registration is to be
  // counted. The increment is atomic, but relaxed order means it promises nothing about when other
  // memory becomes visible to a thread reading the counter.
  if (report("registerObjectInstance", theObject, 1, 1, e, [&](Arguments& in, Arguments& out) {
        in[0].assignVerbose(cls, classRecord(cls), verboseLevel());
        // The new instance's handle is assigned plainly, without an object record. The first
        // overload of registerObjectInstanceWithRegions does look the record up.
        out[0] = result;
      }))
    myRegisterCount.fetch_add(1, std::memory_order_relaxed);
}

void DtMomObserver::registerObjectInstance(DtHandleArg<ObjectClassHandle> cls, std::wstring const& name,
                                           DtHandleArg<ObjectInstanceHandle> result, Exception* e) {
  // Registering under a chosen name adds that name in slot 1 and raises the count to 2. Both
  // overloads add to the same counter, so the total does not tell named and unnamed registrations
  // apart.
  if (report("registerObjectInstance", theObject, 2, 1, e, [&](Arguments& in, Arguments& out) {
        in[0].assignVerbose(cls, classRecord(cls), verboseLevel());
        in[1] = name;
        out[0] = result;
      }))
    myRegisterCount.fetch_add(1, std::memory_order_relaxed);
}

void DtMomObserver::updateAttributeValues(DtHandleArg<ObjectInstanceHandle> object,
                                          AttributeHandleValueMap const& values, VariableLengthData const& tag,
                                          Exception* e) {
  report("updateAttributeValues", theObject, 3, 0, e, [&](Arguments& in, Arguments&) {
    DtRtiObject const* record = objectRecord(object);
    in[0].assignVerbose(object, record, verboseLevel());
    // The value map takes the object record itself, while plain attribute sets are given the
    // object's class through classOf. The two forms are not interchangeable without a matching
    // overload of assignVerbose.
    in[1].assignVerbose(values, record, verboseLevel());
    // A tag belongs to no class or object, so it takes the verbose level alone.
    in[2].assignVerbose(tag, verboseLevel());
  });
}

void DtMomObserver::updateAttributeValues(DtHandleArg<ObjectInstanceHandle> object,
                                          AttributeHandleValueMap const& values, VariableLengthData const& tag,
                                          LogicalTime const& time, DtHandleArg<MessageRetractionHandle> result,
                                          Exception* e) {
  // The timed overload adds one slot on each side: the time as in[3] and the retraction handle as
  // out[0]. The first three slots keep the order of the untimed call, and the service name is the
  // same.
  report("updateAttributeValues", theObject, 4, 1, e, [&](Arguments& in, Arguments& out) {
    DtRtiObject const* record = objectRecord(object);
    in[0].assignVerbose(object, record, verboseLevel());
    in[1].assignVerbose(values, record, verboseLevel());
    in[2].assignVerbose(tag, verboseLevel());
    in[3] = time;
    out[0] = result;
  });
}

void DtMomObserver::sendInteraction(DtHandleArg<InteractionClassHandle> cls, ParameterHandleValueMap const& values,
                                    VariableLengthData const& tag, Exception* e) {
  // The outcome is kept in a variable because the follow-up comes after the lambda has ended, and
  // with it the scope of the record.
  bool const sent = report("sendInteraction", theObject, 3, 0, e, [&](Arguments& in, Arguments&) {
    DtInteractionClassInfo const* record = interactionRecord(cls);
    in[0].assignVerbose(cls, record, verboseLevel());
    in[1].assignVerbose(values, record, verboseLevel());
    in[2].assignVerbose(tag, verboseLevel());
  });
  // Takes the handle and not the record, which existed only inside the lambda. If report returns
  // false, the interaction is not passed on here.
  if (sent) sentInteraction(cls);
}

void DtMomObserver::sendInteraction(DtHandleArg<InteractionClassHandle> cls, ParameterHandleValueMap const& values,
                                    VariableLengthData const& tag, LogicalTime const& time,
                                    DtHandleArg<MessageRetractionHandle> result, Exception* e) {
  // Four arguments and one result, against three and none without a time. The class record serves
  // the class handle and the parameter values alike.
  bool const sent = report("sendInteraction", theObject, 4, 1, e, [&](Arguments& in, Arguments& out) {
    DtInteractionClassInfo const* record = interactionRecord(cls);
    in[0].assignVerbose(cls, record, verboseLevel());
    in[1].assignVerbose(values, record, verboseLevel());
    in[2].assignVerbose(tag, verboseLevel());
    in[3] = time;
    out[0] = result;
  });
  // Timed and untimed sends end in the same call, so whatever sentInteraction keeps does not
  // separate the two.
  if (sent) sentInteraction(cls);
}

void DtMomObserver::deleteObjectInstance(DtHandleArg<ObjectInstanceHandle> object, VariableLengthData const& tag,
                                         Exception* e) {
  // Deletions have a counter of their own, raised by one for each call for which report returns
  // true. Registrations are not lowered: the two counters run independently.
  if (report("deleteObjectInstance", theObject, 2, 0, e, [&](Arguments& in, Arguments&) {
        in[0].assignVerbose(object, objectRecord(object), verboseLevel());
        in[1].assignVerbose(tag, verboseLevel());
      }))
    myDeleteCount.fetch_add(1, std::memory_order_relaxed);
}

void DtMomObserver::deleteObjectInstance(DtHandleArg<ObjectInstanceHandle> object, VariableLengthData const& tag,
                                         LogicalTime const& time, DtHandleArg<MessageRetractionHandle> result,
                                         Exception* e) {
  // There is no value map in a deletion, so the time follows the tag directly in slot 2, not in
  // slot 3 as for an update.
  if (report("deleteObjectInstance", theObject, 3, 1, e, [&](Arguments& in, Arguments& out) {
        in[0].assignVerbose(object, objectRecord(object), verboseLevel());
        in[1].assignVerbose(tag, verboseLevel());
        in[2] = time;
        out[0] = result;
      }))
    myDeleteCount.fetch_add(1, std::memory_order_relaxed);
}

void DtMomObserver::localDeleteObjectInstance(DtHandleArg<ObjectInstanceHandle> object, Exception* e) {
  // The value returned by report is dropped: a local delete does not add to myDeleteCount, which
  // the two deleteObjectInstance hooks raise.
  report("localDeleteObjectInstance", theObject, 1, 0, e,
         [&](Arguments& in, Arguments&) { in[0].assignVerbose(object, objectRecord(object), verboseLevel()); });
}

void DtMomObserver::requestAttributeValueUpdate(DtHandleArg<ObjectInstanceHandle> object,
                                                AttributeHandleSet const& attributes, VariableLengthData const& tag,
                                                Exception* e) {
  report("requestAttributeValueUpdate", theObject, 3, 0, e, [&](Arguments& in, Arguments&) {
    DtRtiObject const* record = objectRecord(object);
    in[0].assignVerbose(object, record, verboseLevel());
    // An attribute set is named through a class, so the object's actual class is taken from its
    // record. classOf returns null for a null record, which makes the call valid when the object
    // is not found.
    in[1].assignVerbose(attributes, classOf(record), verboseLevel());
    in[2].assignVerbose(tag, verboseLevel());
  });
}

void DtMomObserver::requestAttributeValueUpdate(DtHandleArg<ObjectClassHandle> cls,
                                                AttributeHandleSet const& attributes, VariableLengthData const& tag,
                                                Exception* e) {
  // The type of the first parameter selects this overload. Both report under the same service
  // name, so the kind of handle in slot 0 is what tells a request by class from one by object.
  report("requestAttributeValueUpdate", theObject, 3, 0, e, [&](Arguments& in, Arguments&) {
    DtObjectClassInfo const* record = classRecord(cls);
    in[0].assignVerbose(cls, record, verboseLevel());
    // The class was given by the caller, so its record is used directly and no detour through an
    // object and classOf is needed.
    in[1].assignVerbose(attributes, record, verboseLevel());
    in[2].assignVerbose(tag, verboseLevel());
  });
}

void DtMomObserver::changeAttributeTransportationType(DtHandleArg<ObjectInstanceHandle> object,
                                                      AttributeHandleSet const& attributes, TransportationType type,
                                                      Exception* e) {
  report("changeAttributeTransportationType", theObject, 3, 0, e, [&](Arguments& in, Arguments&) {
    DtRtiObject const* record = objectRecord(object);
    in[0].assignVerbose(object, record, verboseLevel());
    // The record is used in two ways: whole for the object handle above and reduced to the actual
    // class for the attributes.
    in[1].assignVerbose(attributes, classOf(record), verboseLevel());
    in[2] = type;
  });
}

void DtMomObserver::changeInteractionTransportationType(DtHandleArg<InteractionClassHandle> cls,
                                                        TransportationType type, Exception* e) {
  // The type is an enumerated value and is assigned plainly; only the class has a record and
  // follows the verbose level.
  report("changeInteractionTransportationType", theObject, 2, 0, e, [&](Arguments& in, Arguments&) {
    in[0].assignVerbose(cls, interactionRecord(cls), verboseLevel());
    in[1] = type;
  });
}

// ---- ownership management -----------------------------------------------------------------------------------

void DtMomObserver::unconditionalAttributeOwnershipDivestiture(DtHandleArg<ObjectInstanceHandle> object,
                                                               AttributeHandleSet const& attributes, Exception* e) {
  // objectAndSets puts the object in slot 0 and each further set in the next slot, so with one set
  // it fills in[0] and in[1]. The declared count must be one more than the number of sets passed.
  report("unconditionalAttributeOwnershipDivestiture", theOwnership, 2, 0, e,
         [&](Arguments& in, Arguments&) { objectAndSets(*this, objectRecord(object), in, object, attributes); });
}

void DtMomObserver::negotiatedAttributeOwnershipDivestiture(DtHandleArg<ObjectInstanceHandle> object,
                                                            AttributeHandleSet const& attributes,
                                                            VariableLengthData const& tag, Exception* e) {
  report("negotiatedAttributeOwnershipDivestiture", theOwnership, 3, 0, e, [&](Arguments& in, Arguments&) {
    objectAndSets(*this, objectRecord(object), in, object, attributes);
    // Slot 2 is the first one objectAndSets leaves free after one set. Passing it a second set
    // would put that set in slot 2 as well, and the tag would then overwrite it.
    in[2].assignVerbose(tag, verboseLevel());
  });
}

void DtMomObserver::confirmDivestiture(DtHandleArg<ObjectInstanceHandle> object, AttributeHandleSet const& attributes,
                                       VariableLengthData const& tag, Exception* e) {
  report("confirmDivestiture", theOwnership, 3, 0, e, [&](Arguments& in, Arguments&) {
    // The object record is looked up once for the whole call; objectAndSets uses it for the handle
    // and derives the class for the attributes from it.
    objectAndSets(*this, objectRecord(object), in, object, attributes);
    in[2].assignVerbose(tag, verboseLevel());
  });
}

void DtMomObserver::attributeOwnershipAcquisition(DtHandleArg<ObjectInstanceHandle> object,
                                                  AttributeHandleSet const& attributes, VariableLengthData const& tag,
                                                  Exception* e) {
  // The slots are object, attributes, tag, as in the divestiture hooks. The IfAvailable form below
  // has no tag and declares two slots.
  report("attributeOwnershipAcquisition", theOwnership, 3, 0, e, [&](Arguments& in, Arguments&) {
    objectAndSets(*this, objectRecord(object), in, object, attributes);
    in[2].assignVerbose(tag, verboseLevel());
  });
}

void DtMomObserver::attributeOwnershipAcquisitionIfAvailable(DtHandleArg<ObjectInstanceHandle> object,
                                                             AttributeHandleSet const& attributes, Exception* e) {
  report("attributeOwnershipAcquisitionIfAvailable", theOwnership, 2, 0, e,
         [&](Arguments& in, Arguments&) { objectAndSets(*this, objectRecord(object), in, object, attributes); });
}

void DtMomObserver::attributeOwnershipDivestitureIfWanted(DtHandleArg<ObjectInstanceHandle> object,
                                                          AttributeHandleSet const& attributes,
                                                          AttributeHandleSet& divested, Exception* e) {
  report("attributeOwnershipDivestitureIfWanted", theOwnership, 3, 0, e, [&](Arguments& in, Arguments&) {
    // Two sets are passed, so the index runs from 1 to 2: the requested attributes land in in[1]
    // and divested in in[2]. The divested set thus counts as the third argument, and the result
    // count stays 0.
    objectAndSets(*this, objectRecord(object), in, object, attributes, divested);
  });
}

void DtMomObserver::cancelNegotiatedAttributeOwnershipDivestiture(DtHandleArg<ObjectInstanceHandle> object,
                                                                  AttributeHandleSet const& attributes, Exception* e) {
  // Reported under its own service name with the same two slots as the divestiture it cancels,
  // less the tag. The hook itself does not tie it to an earlier report.
  report("cancelNegotiatedAttributeOwnershipDivestiture", theOwnership, 2, 0, e,
         [&](Arguments& in, Arguments&) { objectAndSets(*this, objectRecord(object), in, object, attributes); });
}

void DtMomObserver::cancelAttributeOwnershipAcquisition(DtHandleArg<ObjectInstanceHandle> object,
                                                        AttributeHandleSet const& attributes, Exception* e) {
  report("cancelAttributeOwnershipAcquisition", theOwnership, 2, 0, e,
         [&](Arguments& in, Arguments&) { objectAndSets(*this, objectRecord(object), in, object, attributes); });
}

void DtMomObserver::queryAttributeOwnership(DtHandleArg<ObjectInstanceHandle> object,
                                            DtHandleArg<AttributeHandle> attribute, Exception* e) {
  // The helper takes a single attribute handle as well as a set, because it asks only that
  // assignVerbose accepts the value together with a class and a level.
  report("queryAttributeOwnership", theOwnership, 2, 0, e,
         [&](Arguments& in, Arguments&) { objectAndSets(*this, objectRecord(object), in, object, attribute); });
}

void DtMomObserver::isAttributeOwnedByFederate(DtHandleArg<ObjectInstanceHandle> object,
                                               DtHandleArg<AttributeHandle> attribute, bool result, Exception* e) {
  report("isAttributeOwnedByFederate", theOwnership, 2, 1, e, [&](Arguments& in, Arguments& out) {
    objectAndSets(*this, objectRecord(object), in, object, attribute);
    // The answer is a result of the call, so false is reported like true and does not mean that
    // the service failed.
    out[0] = result;
  });
}

// ---- time management ----------------------------------------------------------------------------------------

void DtMomObserver::retract(DtHandleArg<MessageRetractionHandle> handle, Exception* e) {
  // The retraction handle is assigned plainly; neither the message nor its class is looked up from
  // it.
  report("retract", theTime, 1, 0, e, [&](Arguments& in, Arguments&) { in[0] = handle; });
}

void DtMomObserver::changeAttributeOrderType(DtHandleArg<ObjectInstanceHandle> object,
                                             AttributeHandleSet const& attributes, OrderType order, Exception* e) {
  // Three slots: the helper fills the first two, and the order type follows by hand. This and the
  // interaction form are reported under theTime, unlike the transportation changes, which go to
  // theObject.
  report("changeAttributeOrderType", theTime, 3, 0, e, [&](Arguments& in, Arguments&) {
    objectAndSets(*this, objectRecord(object), in, object, attributes);
    in[2] = order;
  });
}

void DtMomObserver::changeInteractionOrderType(DtHandleArg<InteractionClassHandle> cls, OrderType order, Exception* e) {
  report("changeInteractionOrderType", theTime, 2, 0, e, [&](Arguments& in, Arguments&) {
    in[0].assignVerbose(cls, interactionRecord(cls), verboseLevel());
    in[1] = order;
  });
}

// ---- data distribution management ---------------------------------------------------------------------------

void DtMomObserver::createRegion(DimensionHandleSet const& dimensions, DtHandleArg<RegionHandle> result, Exception* e) {
  report("createRegion", theDdm, 1, 1, e, [&](Arguments& in, Arguments& out) {
    // Dimensions are named through the FOM manager, since they are not tied to one class record
    // here. The new region's handle in out[0] is assigned plainly.
    in[0].assignVerbose(dimensions, fomMgr(), verboseLevel());
    out[0] = result;
  });
}

void DtMomObserver::deleteRegion(DtHandleArg<RegionHandle> region, Exception* e) {
  report("deleteRegion", theDdm, 1, 0, e, [&](Arguments& in, Arguments&) { in[0] = region; });
}

void DtMomObserver::registerObjectInstanceWithRegions(DtHandleArg<ObjectClassHandle> cls,
                                                      AttributeHandleSetRegionHandleSetPairVector const& pairs,
                                                      DtHandleArg<ObjectInstanceHandle> result, Exception* e) {
  // Counts towards myRegisterCount like a registration without regions, even though the report
  // itself goes to theDdm.
  if (report("registerObjectInstanceWithRegions", theDdm, 2, 1, e, [&](Arguments& in, Arguments& out) {
        DtObjectClassInfo const* record = classRecord(cls);
        in[0].assignVerbose(cls, record, verboseLevel());
        in[1].assignVerbose(pairs, record, verboseLevel());
        // The result is looked up as an object by the handle just returned. The record must come
        // from the result, because no other parameter of this call identifies an instance.
        out[0].assignVerbose(result, objectRecord(result), verboseLevel());
      }))
    myRegisterCount.fetch_add(1, std::memory_order_relaxed);
}

void DtMomObserver::registerObjectInstanceWithRegions(DtHandleArg<ObjectClassHandle> cls,
                                                      AttributeHandleSetRegionHandleSetPairVector const& pairs,
                                                      std::wstring const& name,
                                                      DtHandleArg<ObjectInstanceHandle> result, Exception* e) {
  if (report("registerObjectInstanceWithRegions", theDdm, 3, 1, e, [&](Arguments& in, Arguments& out) {
        DtObjectClassInfo const* record = classRecord(cls);
        in[0].assignVerbose(cls, record, verboseLevel());
        in[1].assignVerbose(pairs, record, verboseLevel());
        in[2] = name;
        // In this overload the instance handle is assigned plainly. The chosen name is already
        // reported as in[2].
        out[0] = result;
      }))
    myRegisterCount.fetch_add(1, std::memory_order_relaxed);
}

void DtMomObserver::associateRegionsForUpdates(DtHandleArg<ObjectInstanceHandle> object,
                                               AttributeHandleSetRegionHandleSetPairVector const& pairs, Exception* e) {
  // The pairs go through the same helper as an attribute set and land in in[1], named through the
  // object's actual class.
  report("associateRegionsForUpdates", theDdm, 2, 0, e,
         [&](Arguments& in, Arguments&) { objectAndSets(*this, objectRecord(object), in, object, pairs); });
}

void DtMomObserver::unassociateRegionsForUpdates(DtHandleArg<ObjectInstanceHandle> object,
                                                 AttributeHandleSetRegionHandleSetPairVector const& pairs,
                                                 Exception* e) {
  // Has the same two slots as the association it undoes, so the two reports differ only in the
  // service name.
  report("unassociateRegionsForUpdates", theDdm, 2, 0, e,
         [&](Arguments& in, Arguments&) { objectAndSets(*this, objectRecord(object), in, object, pairs); });
}

void DtMomObserver::unsubscribeObjectClassAttributesWithRegions(
    DtHandleArg<ObjectClassHandle> cls, AttributeHandleSetRegionHandleSetPairVector const& pairs, Exception* e) {
  report("unsubscribeObjectClassAttributesWithRegions", theDdm, 2, 0, e, [&](Arguments& in, Arguments&) {
    // The pairs refer to attributes of the class, so its record is kept for slot 1 and not looked
    // up a second time.
    DtObjectClassInfo const* record = classRecord(cls);
    in[0].assignVerbose(cls, record, verboseLevel());
    in[1].assignVerbose(pairs, record, verboseLevel());
  });
}

void DtMomObserver::subscribeInteractionClassWithRegions(DtHandleArg<InteractionClassHandle> cls,
                                                         RegionHandleSet const& regions, bool active, Exception* e) {
  report("subscribeInteractionClassWithRegions", theDdm, 3, 0, e, [&](Arguments& in, Arguments&) {
    in[0].assignVerbose(cls, interactionRecord(cls), verboseLevel());
    // Regions have no record or manager passed with them, so the set is assigned plainly. The
    // class in slot 0 is still written with its record.
    in[1] = regions;
    in[2] = active;
  });
}

void DtMomObserver::unsubscribeInteractionClassWithRegions(DtHandleArg<InteractionClassHandle> cls,
                                                           RegionHandleSet const& regions, Exception* e) {
  // No active flag applies to an unsubscription, so there is one slot fewer than for the
  // subscription, and the regions stay in slot 1.
  report("unsubscribeInteractionClassWithRegions", theDdm, 2, 0, e, [&](Arguments& in, Arguments&) {
    in[0].assignVerbose(cls, interactionRecord(cls), verboseLevel());
    in[1] = regions;
  });
}

// Without a time the values are written as at level 0, whatever the level; with one they are named.
void DtMomObserver::sendInteractionWithRegions(DtHandleArg<InteractionClassHandle> cls,
                                               ParameterHandleValueMap const& values, RegionHandleSet const& regions,
                                               VariableLengthData const& tag, Exception* e) {
  bool const sent = report("sendInteractionWithRegions", theDdm, 4, 0, e, [&](Arguments& in, Arguments&) {
    in[0].assignVerbose(cls, interactionRecord(cls), verboseLevel());
    // A plain assignment, which takes neither the class record nor the level. That is also why the
    // record is not kept in a variable, as it is in the timed overload.
    in[1] = values;
    in[2] = regions;
    in[3].assignVerbose(tag, verboseLevel());
  });
  // Sends with regions feed the same follow-up as ordinary sends, under the same condition that
  // report returned true.
  if (sent) sentInteraction(cls);
}

void DtMomObserver::sendInteractionWithRegions(DtHandleArg<InteractionClassHandle> cls,
                                               ParameterHandleValueMap const& values, RegionHandleSet const& regions,
                                               VariableLengthData const& tag, LogicalTime const& time,
                                               DtHandleArg<MessageRetractionHandle> result, Exception* e) {
  // The regions take slot 2 and so push the tag to 3 and the time to 4: five arguments, where the
  // timed send without regions has four.
  bool const sent = report("sendInteractionWithRegions", theDdm, 5, 1, e, [&](Arguments& in, Arguments& out) {
    DtInteractionClassInfo const* record = interactionRecord(cls);
    in[0].assignVerbose(cls, record, verboseLevel());
    in[1].assignVerbose(values, record, verboseLevel());
    in[2] = regions;
    in[3].assignVerbose(tag, verboseLevel());
    in[4] = time;
    out[0] = result;
  });
  if (sent) sentInteraction(cls);
}

void DtMomObserver::requestAttributeValueUpdateWithRegions(DtHandleArg<ObjectClassHandle> cls,
                                                           AttributeHandleSetRegionHandleSetPairVector const& pairs,
                                                           VariableLengthData const& tag, Exception* e) {
  // The regions come inside the pairs, so they need no slot of their own: class, pairs and tag
  // make three, as in the request without regions.
  report("requestAttributeValueUpdateWithRegions", theDdm, 3, 0, e, [&](Arguments& in, Arguments&) {
    DtObjectClassInfo const* record = classRecord(cls);
    in[0].assignVerbose(cls, record, verboseLevel());
    in[1].assignVerbose(pairs, record, verboseLevel());
    in[2].assignVerbose(tag, verboseLevel());
  });
}

// ---- support services ---------------------------------------------------------------------------------------

void DtMomObserver::getObjectClassHandle(std::wstring const& name, DtHandleArg<ObjectClassHandle> result,
                                         Exception* e) {
  report("getObjectClassHandle", theSupport, 1, 1, e, [&](Arguments& in, Arguments& out) {
    in[0] = name;
    // The name is what the caller asked with, so only the returned handle needs a record, and the
    // lookup therefore starts from the result.
    out[0].assignVerbose(result, classRecord(result), verboseLevel());
  });
}

void DtMomObserver::getKnownObjectClassHandle(DtHandleArg<ObjectInstanceHandle> object,
                                              DtHandleArg<ObjectClassHandle> result, Exception* e) {
  report("getKnownObjectClassHandle", theSupport, 1, 1, e, [&](Arguments& in, Arguments& out) {
    DtRtiObject const* record = objectRecord(object);
    in[0].assignVerbose(object, record, verboseLevel());
    // The result is described through the object's known class, not through actualClass, which
    // classOf would give, and not through a lookup of the handle. If the object has no record,
    // null is passed and the member call is avoided.
    out[0].assignVerbose(result, record ? record->knownClass() : nullptr, verboseLevel());
  });
}

void DtMomObserver::getObjectInstanceHandle(std::wstring const& name, DtHandleArg<ObjectInstanceHandle> result,
                                            Exception* e) {
  report("getObjectInstanceHandle", theSupport, 1, 1, e, [&](Arguments& in, Arguments& out) {
    in[0] = name;
    // The instance handle is left plain here, while the handles returned by the class lookups on
    // either side of this hook are given a record.
    out[0] = result;
  });
}

void DtMomObserver::getAttributeHandle(DtHandleArg<ObjectClassHandle> cls, std::wstring const& name,
                                       DtHandleArg<AttributeHandle> result, Exception* e) {
  report("getAttributeHandle", theSupport, 2, 1, e, [&](Arguments& in, Arguments& out) {
    DtObjectClassInfo const* record = classRecord(cls);
    in[0].assignVerbose(cls, record, verboseLevel());
    in[1] = name;
    // An attribute handle is described through its class, so the record of the class that was
    // asked about serves the result as well. No lookup by the result is needed.
    out[0].assignVerbose(result, record, verboseLevel());
  });
}

void DtMomObserver::getInteractionClassHandle(std::wstring const& name, DtHandleArg<InteractionClassHandle> result,
                                              Exception* e) {
  report("getInteractionClassHandle", theSupport, 1, 1, e, [&](Arguments& in, Arguments& out) {
    in[0] = name;
    // Uses the interaction lookup with the returned handle, the counterpart of classRecord(result)
    // in getObjectClassHandle.
    out[0].assignVerbose(result, interactionRecord(result), verboseLevel());
  });
}

void DtMomObserver::getParameterHandle(DtHandleArg<InteractionClassHandle> cls, std::wstring const& name,
                                       DtHandleArg<ParameterHandle> result, Exception* e) {
  report("getParameterHandle", theSupport, 2, 1, e, [&](Arguments& in, Arguments& out) {
    in[0].assignVerbose(cls, interactionRecord(cls), verboseLevel());
    in[1] = name;
    // The parameter handle is assigned plainly even though its class record could be had from slot
    // 0. getAttributeHandle treats its result differently.
    out[0] = result;
  });
}

void DtMomObserver::getAvailableDimensionsForClassAttribute(DtHandleArg<ObjectClassHandle> cls,
                                                            DtHandleArg<AttributeHandle> attribute,
                                                            DimensionHandleSet result, Exception* e) {
  report("getAvailableDimensionsForClassAttribute", theSupport, 2, 1, e, [&](Arguments& in, Arguments& out) {
    DtObjectClassInfo const* record = classRecord(cls);
    in[0].assignVerbose(cls, record, verboseLevel());
    in[1].assignVerbose(attribute, record, verboseLevel());
    // A set of dimensions takes the FOM manager, not the class record used for the two arguments.
    // The set arrives by value in either build, because it is not wrapped in DtHandleArg.
    out[0].assignVerbose(result, fomMgr(), verboseLevel());
  });
}

void DtMomObserver::getAvailableDimensionsForInteractionClass(DtHandleArg<InteractionClassHandle> cls,
                                                              DimensionHandleSet result, Exception* e) {
  // An interaction class has its dimensions as a whole, so one argument is enough here, where the
  // attribute form needs the class and the attribute.
  report("getAvailableDimensionsForInteractionClass", theSupport, 1, 1, e, [&](Arguments& in, Arguments& out) {
    in[0].assignVerbose(cls, interactionRecord(cls), verboseLevel());
    out[0].assignVerbose(result, fomMgr(), verboseLevel());
  });
}

void DtMomObserver::getDimensionHandle(std::wstring const& name, DtHandleArg<DimensionHandle> result, Exception* e) {
  report("getDimensionHandle", theSupport, 1, 1, e, [&](Arguments& in, Arguments& out) {
    in[0] = name;
    // The returned dimension handle is assigned plainly; getDimensionUpperBound below passes the
    // FOM manager when the handle is its argument.
    out[0] = result;
  });
}

void DtMomObserver::getDimensionUpperBound(DtHandleArg<DimensionHandle> handle, unsigned long result, Exception* e) {
  report("getDimensionUpperBound", theSupport, 1, 1, e, [&](Arguments& in, Arguments& out) {
    // The manager goes with the handle only. The bound in out[0] is a plain number and is not
    // affected by the verbose level.
    in[0].assignVerbose(handle, fomMgr(), verboseLevel());
    out[0] = result;
  });
}

void DtMomObserver::getDimensionHandleSet(DtHandleArg<RegionHandle> region, DtHandleArg<DimensionHandleSet> result,
                                          Exception* e) {
  // DtHandleArg wraps the result set as well, so the set is copied in one build and referred to in
  // the other. The region is assigned plainly, the dimensions through the FOM manager.
  report("getDimensionHandleSet", theSupport, 1, 1, e, [&](Arguments& in, Arguments& out) {
    in[0] = region;
    out[0].assignVerbose(result, fomMgr(), verboseLevel());
  });
}

void DtMomObserver::getRangeBounds(DtHandleArg<RegionHandle> region, DtHandleArg<DimensionHandle> dimension,
                                   DtHandleArg<RangeBounds> result, Exception* e) {
  // A range belongs to one dimension of one region, so both are needed as arguments. Only the
  // dimension is assigned through the FOM manager.
  report("getRangeBounds", theSupport, 2, 1, e, [&](Arguments& in, Arguments& out) {
    in[0] = region;
    in[1].assignVerbose(dimension, fomMgr(), verboseLevel());
    out[0] = result;
  });
}

void DtMomObserver::setRangeBounds(DtHandleArg<RegionHandle> region, DtHandleArg<DimensionHandle> dimension,
                                   RangeBounds const& bounds, Exception* e) {
  report("setRangeBounds", theSupport, 3, 0, e, [&](Arguments& in, Arguments&) {
    in[0] = region;
    in[1].assignVerbose(dimension, fomMgr(), verboseLevel());
    // The bounds are an argument when set and a result when read, so this slot corresponds to
    // out[0] of getRangeBounds. They are taken by const reference in both builds.
    in[2] = bounds;
  });
}

void DtMomObserver::normalizeFederateHandle(DtHandleArg<FederateHandle> federate, unsigned long result, Exception* e) {
  report("normalizeFederateHandle", theSupport, 1, 1, e, [&](Arguments& in, Arguments& out) {
    // The handle goes through the federation manager, as the join result does. The normalized
    // number in out[0] is plain and stands beside the handle it came from.
    in[0].assignVerbose(federate, fedMgr(), verboseLevel());
    out[0] = result;
  });
}
