/*
 * Turns service calls made through the rti1516 API into MOM service reports. A method receives the
 * arguments, result and exception of one call and gives report a service name, a group, the
 * numbers of inputs and outputs, and a lambda that fills both argument lists. Inside the lambdas,
 * classRecord, objectRecord and interactionRecord fetch the records that assignVerbose uses to
 * describe handles; at verbosity 0 these are null. Some methods act on report's result afterwards:
 * they count registrations and deletions, pass a sent interaction on to the MOM, or move the time
 * state to advancing.
 */
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/Exception.h>
#include <RTI/LogicalTime.h>
#include <RTI/LogicalTimeInterval.h>

#include "fedMgr.h"
#include "fomClassMgr.h"
#include "handleHelper.h"
#include "interactionClassInfo.h"
#include "momObserver.h"
#include "objectClassInfo.h"
#include "objectMgr.h"
#include "rtiObject.h"

using namespace rti1516;

using Arguments = std::vector<DtMomArgument>;

namespace {

// The service groups of the MIM's HLAnormalizedServiceGroup.
constexpr DtServiceGroup theFederation = 0, theDeclaration = 1, theObject = 2, theOwnership = 3, theTime = 4,
                         theDdm = 5, theSupport = 6;

// Accepts null because objectRecord returns null at verbosity 0; the null then travels on to
// assignVerbose instead of being dereferenced here.
DtObjectClassInfo* classOf(DtRtiObject const* object) { return object ? object->actualClass() : nullptr; }

}  // namespace

// ---- federation management ----------------------------------------------------------------------------------

void DtMomObserver::joinFederationExecution(std::wstring const& type, std::wstring const& federation,
                                            FederateAmbassador& federateAmbassador, FederateHandle result,
                                            Exception* e) {
  // The numbers 3 and 1 are the sizes of the two lists, so they have to cover the highest index
  // the lambda writes, in[2] and out[0]. Vector indexing is unchecked, so a new argument means
  // raising the count together with adding the assignment.
  report("joinFederationExecution", theFederation, 3, 1, e, [&](Arguments& in, Arguments& out) {
    in[0] = type;
    in[1] = federation;
    in[2] = federateAmbassador;
    // For a federate handle the federate manager takes the place of a record. Unlike classRecord,
    // fedMgr() does not look at the verbosity and can be non-null at level 0, so the level passed
    // beside it is what tells assignVerbose how much to write.
    out[0].assignVerbose(result, fedMgr(), verboseLevel());
  });
}

void DtMomObserver::synchronizationPointAchieved(std::wstring const& label, Exception* e) {
  // The output list is left unnamed because the service returns nothing, in step with the output
  // count of 0.
  report("synchronizationPointAchieved", theFederation, 1, 0, e, [&](Arguments& in, Arguments&) { in[0] = label; });
}

// ---- declaration management ---------------------------------------------------------------------------------

void DtMomObserver::publishObjectClassAttributes(ObjectClassHandle cls, AttributeHandleSet const& attributes,
                                                 Exception* e) {
  report("publishObjectClassAttributes", theDeclaration, 2, 0, e, [&](Arguments& in, Arguments&) {
    // One class record serves both arguments, since attribute handles are resolved within their
    // class. Fetching it once saves a second lookup, and fetching it inside the lambda means that
    // no lookup happens unless report runs the lambda.
    DtObjectClassInfo const* record = classRecord(cls);
    in[0].assignVerbose(cls, record, verboseLevel());
    in[1].assignVerbose(attributes, record, verboseLevel());
  });
}

void DtMomObserver::unpublishObjectClass(ObjectClassHandle cls, Exception* e) {
  // The lambda captures by reference, which holds only while this method is running; it must not
  // be stored and run later.
  report("unpublishObjectClass", theDeclaration, 1, 0, e,
         [&](Arguments& in, Arguments&) { in[0].assignVerbose(cls, classRecord(cls), verboseLevel()); });
}

void DtMomObserver::unpublishObjectClassAttributes(ObjectClassHandle cls, AttributeHandleSet const& attributes,
                                                   Exception* e) {
  report("unpublishObjectClassAttributes", theDeclaration, 2, 0, e, [&](Arguments& in, Arguments&) {
    DtObjectClassInfo const* record = classRecord(cls);
    in[0].assignVerbose(cls, record, verboseLevel());
    in[1].assignVerbose(attributes, record, verboseLevel());
  });
}

void DtMomObserver::publishInteractionClass(InteractionClassHandle cls, Exception* e) {
  // Object classes and interaction classes have separate lookups in the FOM manager and separate
  // record types, so interaction handles go through interactionRecord.
  report("publishInteractionClass", theDeclaration, 1, 0, e,
         [&](Arguments& in, Arguments&) { in[0].assignVerbose(cls, interactionRecord(cls), verboseLevel()); });
}

void DtMomObserver::unpublishInteractionClass(InteractionClassHandle cls, Exception* e) {
  report("unpublishInteractionClass", theDeclaration, 1, 0, e,
         [&](Arguments& in, Arguments&) { in[0].assignVerbose(cls, interactionRecord(cls), verboseLevel()); });
}

void DtMomObserver::subscribeObjectClassAttributes(ObjectClassHandle cls, AttributeHandleSet const& attributes,
                                                   bool active, Exception* e) {
  report("subscribeObjectClassAttributes", theDeclaration, 3, 0, e, [&](Arguments& in, Arguments&) {
    DtObjectClassInfo const* record = classRecord(cls);
    in[0].assignVerbose(cls, record, verboseLevel());
    in[1].assignVerbose(attributes, record, verboseLevel());
    // The flag has no record behind it and is assigned without a level. It takes the last slot,
    // which is why this report has one input more than the unsubscribe form.
    in[2] = active;
  });
}

void DtMomObserver::unsubscribeObjectClass(ObjectClassHandle cls, Exception* e) {
  // Carries the class alone; an unsubscribe for chosen attributes goes through
  // unsubscribeObjectClassAttributes, which lists them in a second input.
  report("unsubscribeObjectClass", theDeclaration, 1, 0, e,
         [&](Arguments& in, Arguments&) { in[0].assignVerbose(cls, classRecord(cls), verboseLevel()); });
}

void DtMomObserver::unsubscribeObjectClassAttributes(ObjectClassHandle cls, AttributeHandleSet const& attributes,
                                                     Exception* e) {
  report("unsubscribeObjectClassAttributes", theDeclaration, 2, 0, e, [&](Arguments& in, Arguments&) {
    DtObjectClassInfo const* record = classRecord(cls);
    in[0].assignVerbose(cls, record, verboseLevel());
    in[1].assignVerbose(attributes, record, verboseLevel());
  });
}

void DtMomObserver::subscribeInteractionClass(InteractionClassHandle cls, bool active, Exception* e) {
  report("subscribeInteractionClass", theDeclaration, 2, 0, e, [&](Arguments& in, Arguments&) {
    in[0].assignVerbose(cls, interactionRecord(cls), verboseLevel());
    in[1] = active;
  });
}

void DtMomObserver::unsubscribeInteractionClass(InteractionClassHandle cls, Exception* e) {
  report("unsubscribeInteractionClass", theDeclaration, 1, 0, e,
         [&](Arguments& in, Arguments&) { in[0].assignVerbose(cls, interactionRecord(cls), verboseLevel()); });
}

// ---- object management --------------------------------------------------------------------------------------

void DtMomObserver::registerObjectInstance(ObjectClassHandle cls, ObjectInstanceHandle result, Exception* e) {
  // The registration is counted only if report returns true. The manager is then used without a
  // null test, so a true result from report has to imply that myMomMgr is set.
  if (report("registerObjectInstance", theObject, 1, 1, e, [&](Arguments& in, Arguments& out) {
        in[0].assignVerbose(cls, classRecord(cls), verboseLevel());
        // The new object's handle is assigned bare, without a record lookup, whatever the
        // verbosity.
        out[0] = result;
      }))
    myMomMgr->countObjectRegistered();
}

void DtMomObserver::registerObjectInstance(ObjectClassHandle cls, std::wstring const& name, ObjectInstanceHandle result,
                                           Exception* e) {
  // Shares its service name with the form that takes no object name; the input count, 2 here
  // against 1 there, tells the reports apart. Both forms add to the same registration counter.
  if (report("registerObjectInstance", theObject, 2, 1, e, [&](Arguments& in, Arguments& out) {
        in[0].assignVerbose(cls, classRecord(cls), verboseLevel());
        in[1] = name;
        out[0] = result;
      }))
    myMomMgr->countObjectRegistered();
}

void DtMomObserver::updateAttributeValues(ObjectInstanceHandle object, AttributeHandleValueMap const& values,
                                          VariableLengthData const& tag, Exception* e) {
  report("updateAttributeValues", theObject, 3, 0, e, [&](Arguments& in, Arguments&) {
    DtRtiObject const* record = objectRecord(object);
    in[0].assignVerbose(object, record, verboseLevel());
    // The value map gets the object's record itself, whereas attribute sets in other object
    // services get the class record from classOf.
    in[1].assignVerbose(values, record, verboseLevel());
    // A tag is user data with no record to look up, so only the level goes with it.
    in[2].assignVerbose(tag, verboseLevel());
  });
}

void DtMomObserver::updateAttributeValues(ObjectInstanceHandle object, AttributeHandleValueMap const& values,
                                          VariableLengthData const& tag, LogicalTime const& time,
                                          MessageRetractionHandle result, Exception* e) {
  // The timestamped form keeps the service name and adds the time as a fourth input and the
  // retraction handle as an output, so its counts are 4 and 1 instead of 3 and 0.
  report("updateAttributeValues", theObject, 4, 1, e, [&](Arguments& in, Arguments& out) {
    DtRtiObject const* record = objectRecord(object);
    in[0].assignVerbose(object, record, verboseLevel());
    in[1].assignVerbose(values, record, verboseLevel());
    in[2].assignVerbose(tag, verboseLevel());
    in[3] = time;
    out[0] = result;
  });
}

void DtMomObserver::sendInteraction(InteractionClassHandle cls, ParameterHandleValueMap const& values,
                                    VariableLengthData const& tag, Exception* e) {
  // The result is kept in a variable because the MOM step belongs after the report; the lambda
  // itself only fills arguments.
  bool const sent = report("sendInteraction", theObject, 3, 0, e, [&](Arguments& in, Arguments&) {
    DtInteractionClassInfo const* record = interactionRecord(cls);
    in[0].assignVerbose(cls, record, verboseLevel());
    in[1].assignVerbose(values, record, verboseLevel());
    in[2].assignVerbose(tag, verboseLevel());
  });
  // Comes after report, so the send has been handed over for reporting before the MOM reacts to
  // the interaction. A false result skips the MOM step. No pointer test is needed here because
  // sentInteraction checks myMomMgr itself.
  if (sent) sentInteraction(cls);
}

void DtMomObserver::sendInteraction(InteractionClassHandle cls, ParameterHandleValueMap const& values,
                                    VariableLengthData const& tag, LogicalTime const& time,
                                    MessageRetractionHandle result, Exception* e) {
  bool const sent = report("sendInteraction", theObject, 4, 1, e, [&](Arguments& in, Arguments& out) {
    DtInteractionClassInfo const* record = interactionRecord(cls);
    in[0].assignVerbose(cls, record, verboseLevel());
    in[1].assignVerbose(values, record, verboseLevel());
    in[2].assignVerbose(tag, verboseLevel());
    in[3] = time;
    out[0] = result;
  });
  // A timed send reaches the MOM in the same way as an untimed one. The time is not passed on, so
  // the MOM step happens at the send and does not wait for the timestamp.
  if (sent) sentInteraction(cls);
}

void DtMomObserver::deleteObjectInstance(ObjectInstanceHandle object, VariableLengthData const& tag, Exception* e) {
  // Follows the pattern of registerObjectInstance: a true result from report both permits the
  // count and has to imply a manager.
  if (report("deleteObjectInstance", theObject, 2, 0, e, [&](Arguments& in, Arguments&) {
        in[0].assignVerbose(object, objectRecord(object), verboseLevel());
        in[1].assignVerbose(tag, verboseLevel());
      }))
    myMomMgr->countObjectDeleted();
}

void DtMomObserver::deleteObjectInstance(ObjectInstanceHandle object, VariableLengthData const& tag,
                                         LogicalTime const& time, MessageRetractionHandle result, Exception* e) {
  // The deletion is counted when the call is reported, even though its timestamp may lie ahead.
  // With no value map among the arguments, the time takes in[2] rather than in[3].
  if (report("deleteObjectInstance", theObject, 3, 1, e, [&](Arguments& in, Arguments& out) {
        in[0].assignVerbose(object, objectRecord(object), verboseLevel());
        in[1].assignVerbose(tag, verboseLevel());
        in[2] = time;
        out[0] = result;
      }))
    myMomMgr->countObjectDeleted();
}

void DtMomObserver::localDeleteObjectInstance(ObjectInstanceHandle object, Exception* e) {
  // No counter follows here: a local delete is reported but does not add to the count that
  // deleteObjectInstance raises.
  report("localDeleteObjectInstance", theObject, 1, 0, e,
         [&](Arguments& in, Arguments&) { in[0].assignVerbose(object, objectRecord(object), verboseLevel()); });
}

void DtMomObserver::requestAttributeValueUpdate(ObjectInstanceHandle object, AttributeHandleSet const& attributes,
                                                VariableLengthData const& tag, Exception* e) {
  // Two overloads report under this name with the same counts of 3 and 0. They differ in in[0],
  // which is an object here and a class in the other, and that also decides where the record for
  // the attributes comes from.
  report("requestAttributeValueUpdate", theObject, 3, 0, e, [&](Arguments& in, Arguments&) {
    DtRtiObject const* record = objectRecord(object);
    in[0].assignVerbose(object, record, verboseLevel());
    // The attributes are resolved through the object's actual class, not its known class;
    // getKnownObjectClassHandle is the method that reports the known one.
    in[1].assignVerbose(attributes, classOf(record), verboseLevel());
    in[2].assignVerbose(tag, verboseLevel());
  });
}

void DtMomObserver::requestAttributeValueUpdate(ObjectClassHandle cls, AttributeHandleSet const& attributes,
                                                VariableLengthData const& tag, Exception* e) {
  report("requestAttributeValueUpdate", theObject, 3, 0, e, [&](Arguments& in, Arguments&) {
    // With a class as the target, its record serves the class and the attributes directly, so
    // neither objectRecord nor classOf is involved.
    DtObjectClassInfo const* record = classRecord(cls);
    in[0].assignVerbose(cls, record, verboseLevel());
    in[1].assignVerbose(attributes, record, verboseLevel());
    in[2].assignVerbose(tag, verboseLevel());
  });
}

// The three transportation services below are reported plainly and in the support group, unlike their
// sibling requestInteractionTransportationTypeChange.
void DtMomObserver::changeAttributeTransportationType(ObjectInstanceHandle object, AttributeHandleSet const& attributes,
                                                      TransportationType type, Exception* e) {
  report("changeAttributeTransportationType", theObject, 3, 0, e, [&](Arguments& in, Arguments&) {
    DtRtiObject const* record = objectRecord(object);
    in[0].assignVerbose(object, record, verboseLevel());
    in[1].assignVerbose(attributes, classOf(record), verboseLevel());
    in[2] = type;
  });
}

void DtMomObserver::changeInteractionTransportationType(InteractionClassHandle cls, TransportationType type,
                                                        Exception* e) {
  report("changeInteractionTransportationType", theObject, 2, 0, e, [&](Arguments& in, Arguments&) {
    in[0].assignVerbose(cls, interactionRecord(cls), verboseLevel());
    in[1] = type;
  });
}

// ---- ownership management -----------------------------------------------------------------------------------

namespace {

// The object, then its attribute sets named through the object's actual class.
template <class... Sets>
void objectAndSets(DtMomObserver& observer, DtRtiObject const* record, Arguments& in,
                   ObjectInstanceHandle const& object, Sets const&... sets) {
  // The caller must have sized the list to at least one slot more than the number of sets. A null
  // record is accepted: the object is then assigned with null, and classOf yields null for the
  // sets too.
  in[0].assignVerbose(object, record, observer.verboseLevel());
  // Slot 0 holds the object, so the sets start at 1. The fold uses the comma operator, which
  // evaluates left to right, so i++ fills the slots in argument order: for the sets attributes and
  // divested, the first lands in in[1] and the second in in[2].
  std::size_t i = 1;
  ((in[i++].assignVerbose(sets, classOf(record), observer.verboseLevel())), ...);
}

}  // namespace

void DtMomObserver::unconditionalAttributeOwnershipDivestiture(ObjectInstanceHandle object,
                                                               AttributeHandleSet const& attributes, Exception* e) {
  // The helper is a free function, so it gets the observer to ask for the verbosity. The object
  // record is looked up once and serves both the object and the attributes.
  report("unconditionalAttributeOwnershipDivestiture", theOwnership, 2, 0, e,
         [&](Arguments& in, Arguments&) { objectAndSets(*this, objectRecord(object), in, object, attributes); });
}

void DtMomObserver::negotiatedAttributeOwnershipDivestiture(ObjectInstanceHandle object,
                                                            AttributeHandleSet const& attributes,
                                                            VariableLengthData const& tag, Exception* e) {
  report("negotiatedAttributeOwnershipDivestiture", theOwnership, 3, 0, e, [&](Arguments& in, Arguments&) {
    objectAndSets(*this, objectRecord(object), in, object, attributes);
    // With a single set the helper fills slots 0 and 1, which leaves slot 2 for the tag. Passing
    // the helper another set would write into this slot first, so the tag's index and the input
    // count would have to move along.
    in[2].assignVerbose(tag, verboseLevel());
  });
}

void DtMomObserver::confirmDivestiture(ObjectInstanceHandle object, AttributeHandleSet const& attributes,
                                       VariableLengthData const& tag, Exception* e) {
  report("confirmDivestiture", theOwnership, 3, 0, e, [&](Arguments& in, Arguments&) {
    objectAndSets(*this, objectRecord(object), in, object, attributes);
    in[2].assignVerbose(tag, verboseLevel());
  });
}

void DtMomObserver::attributeOwnershipAcquisition(ObjectInstanceHandle object, AttributeHandleSet const& attributes,
                                                  VariableLengthData const& tag, Exception* e) {
  // This form carries a tag and so has 3 inputs; attributeOwnershipAcquisitionIfAvailable takes no
  // tag and has 2.
  report("attributeOwnershipAcquisition", theOwnership, 3, 0, e, [&](Arguments& in, Arguments&) {
    objectAndSets(*this, objectRecord(object), in, object, attributes);
    in[2].assignVerbose(tag, verboseLevel());
  });
}

void DtMomObserver::attributeOwnershipAcquisitionIfAvailable(ObjectInstanceHandle object,
                                                             AttributeHandleSet const& attributes, Exception* e) {
  report("attributeOwnershipAcquisitionIfAvailable", theOwnership, 2, 0, e,
         [&](Arguments& in, Arguments&) { objectAndSets(*this, objectRecord(object), in, object, attributes); });
}

void DtMomObserver::attributeOwnershipDivestitureIfWanted(ObjectInstanceHandle object,
                                                          AttributeHandleSet const& attributes,
                                                          AttributeHandleSet& divested, Exception* e) {
  report("attributeOwnershipDivestitureIfWanted", theOwnership, 3, 0, e, [&](Arguments& in, Arguments&) {
    // Both sets are resolved through the same actual class. The helper takes them by const
    // reference, so the caller's divested set is only read here although the method receives it as
    // modifiable.
    objectAndSets(*this, objectRecord(object), in, object, attributes, divested);
  });
}

void DtMomObserver::cancelNegotiatedAttributeOwnershipDivestiture(ObjectInstanceHandle object,
                                                                  AttributeHandleSet const& attributes, Exception* e) {
  report("cancelNegotiatedAttributeOwnershipDivestiture", theOwnership, 2, 0, e,
         [&](Arguments& in, Arguments&) { objectAndSets(*this, objectRecord(object), in, object, attributes); });
}

void DtMomObserver::cancelAttributeOwnershipAcquisition(ObjectInstanceHandle object,
                                                        AttributeHandleSet const& attributes, Exception* e) {
  report("cancelAttributeOwnershipAcquisition", theOwnership, 2, 0, e,
         [&](Arguments& in, Arguments&) { objectAndSets(*this, objectRecord(object), in, object, attributes); });
}

void DtMomObserver::queryAttributeOwnership(ObjectInstanceHandle object, AttributeHandle attribute, Exception* e) {
  // A single attribute handle fits the same helper, because the template accepts any argument type
  // for which assignVerbose has a matching overload with a class record. The slots stay the same:
  // object in in[0], attribute in in[1].
  report("queryAttributeOwnership", theOwnership, 2, 0, e,
         [&](Arguments& in, Arguments&) { objectAndSets(*this, objectRecord(object), in, object, attribute); });
}

void DtMomObserver::isAttributeOwnedByFederate(ObjectInstanceHandle object, AttributeHandle attribute, bool result,
                                               Exception* e) {
  report("isAttributeOwnedByFederate", theOwnership, 2, 1, e, [&](Arguments& in, Arguments& out) {
    objectAndSets(*this, objectRecord(object), in, object, attribute);
    // False is an ordinary answer to the query and is reported as the output; a failed call is
    // told apart by the exception passed in e.
    out[0] = result;
  });
}

// ---- time management ----------------------------------------------------------------------------------------

namespace {

// A time advancement request that went through: the federate now waits for its grant.
void advancing(DtMomMgr* mom) {
  // The switch comes first, so updateTimeState runs with the change to advancing already made. The
  // pointer is not tested, so callers must have a manager.
  mom->switchToAdvancingTime();
  mom->updateTimeState();
}

}  // namespace

// Reported without its time.
void DtMomObserver::timeAdvanceRequest(LogicalTime const&, Exception* e) {
  // Uses the short form of report, which has no inputs and no outputs. The time state moves only
  // on a true result, so a request that report turns down does not leave the federate marked as
  // waiting for a grant. That result must also imply a manager, since advancing dereferences it.
  if (report("timeAdvanceRequest", theTime, e)) advancing(myMomMgr);
}

void DtMomObserver::retract(MessageRetractionHandle handle, Exception* e) {
  // No record is looked up for a retraction handle, so it is assigned bare.
  report("retract", theTime, 1, 0, e, [&](Arguments& in, Arguments&) { in[0] = handle; });
}

void DtMomObserver::changeAttributeOrderType(ObjectInstanceHandle object, AttributeHandleSet const& attributes,
                                             OrderType order, Exception* e) {
  report("changeAttributeOrderType", theTime, 3, 0, e, [&](Arguments& in, Arguments&) {
    // The helper is not tied to ownership services: it fills the object and its attributes here as
    // well, while the group passed to report is theTime. The order type then takes the slot after
    // the one set.
    objectAndSets(*this, objectRecord(object), in, object, attributes);
    in[2] = order;
  });
}

void DtMomObserver::changeInteractionOrderType(InteractionClassHandle cls, OrderType order, Exception* e) {
  report("changeInteractionOrderType", theTime, 2, 0, e, [&](Arguments& in, Arguments&) {
    in[0].assignVerbose(cls, interactionRecord(cls), verboseLevel());
    in[1] = order;
  });
}

// ---- data distribution management ---------------------------------------------------------------------------

void DtMomObserver::createRegion(DimensionHandleSet const& dimensions, RegionHandle result, Exception* e) {
  report("createRegion", theDdm, 1, 1, e, [&](Arguments& in, Arguments& out) {
    // Dimensions are looked up in the FOM as a whole, not in one class, so the FOM manager itself
    // is passed. It does not depend on the verbosity and is null only if the MOM manager, the
    // federate manager or the FOM is missing.
    in[0].assignVerbose(dimensions, fomMgr(), verboseLevel());
    // The region handle is assigned without a record, as are the single region handles in the
    // other region services.
    out[0] = result;
  });
}

void DtMomObserver::deleteRegion(RegionHandle region, Exception* e) {
  report("deleteRegion", theDdm, 1, 0, e, [&](Arguments& in, Arguments&) { in[0] = region; });
}

void DtMomObserver::registerObjectInstanceWithRegions(ObjectClassHandle cls,
                                                      AttributeHandleSetRegionHandleSetPairVector const& pairs,
                                                      ObjectInstanceHandle result, Exception* e) {
  // Filed under data distribution, yet the new object counts like one registered without regions.
  // Without that step the count would miss objects created through this service.
  if (report("registerObjectInstanceWithRegions", theDdm, 2, 1, e, [&](Arguments& in, Arguments& out) {
        DtObjectClassInfo const* record = classRecord(cls);
        in[0].assignVerbose(cls, record, verboseLevel());
        in[1].assignVerbose(pairs, record, verboseLevel());
        // Here the result is looked up as an object, so at a non-zero level its record goes along
        // with the handle. The overload that takes a name assigns the bare handle instead.
        out[0].assignVerbose(result, objectRecord(result), verboseLevel());
      }))
    myMomMgr->countObjectRegistered();
}

void DtMomObserver::registerObjectInstanceWithRegions(ObjectClassHandle cls,
                                                      AttributeHandleSetRegionHandleSetPairVector const& pairs,
                                                      std::wstring const& name, ObjectInstanceHandle result,
                                                      Exception* e) {
  if (report("registerObjectInstanceWithRegions", theDdm, 3, 1, e, [&](Arguments& in, Arguments& out) {
        DtObjectClassInfo const* record = classRecord(cls);
        in[0].assignVerbose(cls, record, verboseLevel());
        in[1].assignVerbose(pairs, record, verboseLevel());
        // The name follows the pairs and so takes in[2], whereas in the named
        // registerObjectInstance it takes in[1]. The slots follow the order of the method's own
        // parameters.
        in[2] = name;
        out[0] = result;
      }))
    myMomMgr->countObjectRegistered();
}

void DtMomObserver::associateRegionsForUpdates(ObjectInstanceHandle object,
                                               AttributeHandleSetRegionHandleSetPairVector const& pairs, Exception* e) {
  // The vector of attribute and region pairs takes the place of a plain attribute set in the
  // helper and is resolved through the object's actual class in the same way.
  report("associateRegionsForUpdates", theDdm, 2, 0, e,
         [&](Arguments& in, Arguments&) { objectAndSets(*this, objectRecord(object), in, object, pairs); });
}

void DtMomObserver::unassociateRegionsForUpdates(ObjectInstanceHandle object,
                                                 AttributeHandleSetRegionHandleSetPairVector const& pairs,
                                                 Exception* e) {
  report("unassociateRegionsForUpdates", theDdm, 2, 0, e,
         [&](Arguments& in, Arguments&) { objectAndSets(*this, objectRecord(object), in, object, pairs); });
}

void DtMomObserver::subscribeObjectClassAttributesWithRegions(ObjectClassHandle cls,
                                                              AttributeHandleSetRegionHandleSetPairVector const& pairs,
                                                              bool active, Exception* e) {
  report("subscribeObjectClassAttributesWithRegions", theDdm, 3, 0, e, [&](Arguments& in, Arguments&) {
    // The class record is needed for the attribute halves of the pairs as well as for the class,
    // so it is fetched once and shared.
    DtObjectClassInfo const* record = classRecord(cls);
    in[0].assignVerbose(cls, record, verboseLevel());
    in[1].assignVerbose(pairs, record, verboseLevel());
    in[2] = active;
  });
}

void DtMomObserver::unsubscribeObjectClassAttributesWithRegions(
    ObjectClassHandle cls, AttributeHandleSetRegionHandleSetPairVector const& pairs, Exception* e) {
  // Mirrors the subscribe form without the active flag, which lowers the input count from 3 to 2.
  report("unsubscribeObjectClassAttributesWithRegions", theDdm, 2, 0, e, [&](Arguments& in, Arguments&) {
    DtObjectClassInfo const* record = classRecord(cls);
    in[0].assignVerbose(cls, record, verboseLevel());
    in[1].assignVerbose(pairs, record, verboseLevel());
  });
}

void DtMomObserver::subscribeInteractionClassWithRegions(InteractionClassHandle cls, RegionHandleSet const& regions,
                                                         bool active, Exception* e) {
  report("subscribeInteractionClassWithRegions", theDdm, 3, 0, e, [&](Arguments& in, Arguments&) {
    in[0].assignVerbose(cls, interactionRecord(cls), verboseLevel());
    // The region set is assigned without record or level, so the verbosity bears on the class in
    // in[0] but not on this argument.
    in[1] = regions;
    in[2] = active;
  });
}

void DtMomObserver::unsubscribeInteractionClassWithRegions(InteractionClassHandle cls, RegionHandleSet const& regions,
                                                           Exception* e) {
  report("unsubscribeInteractionClassWithRegions", theDdm, 2, 0, e, [&](Arguments& in, Arguments&) {
    in[0].assignVerbose(cls, interactionRecord(cls), verboseLevel());
    in[1] = regions;
  });
}

// Without a time the values are written as at level 0, whatever the level; with one they are named.
void DtMomObserver::sendInteractionWithRegions(InteractionClassHandle cls, ParameterHandleValueMap const& values,
                                               RegionHandleSet const& regions, VariableLengthData const& tag,
                                               Exception* e) {
  bool const sent = report("sendInteractionWithRegions", theDdm, 4, 0, e, [&](Arguments& in, Arguments&) {
    in[0].assignVerbose(cls, interactionRecord(cls), verboseLevel());
    in[1] = values;
    in[2] = regions;
    // Unlike the values in in[1], the tag still receives the level.
    in[3].assignVerbose(tag, verboseLevel());
  });
  // A send with regions leads to the same MOM step as a plain sendInteraction. Without it, a MOM
  // request sent this way would be reported but not passed on for an answer.
  if (sent) sentInteraction(cls);
}

void DtMomObserver::sendInteractionWithRegions(InteractionClassHandle cls, ParameterHandleValueMap const& values,
                                               RegionHandleSet const& regions, VariableLengthData const& tag,
                                               LogicalTime const& time, MessageRetractionHandle result, Exception* e) {
  // The regions sit between the values and the tag, so the tag moves to in[3] and the time to
  // in[4], one slot later than in the timed sendInteraction.
  bool const sent = report("sendInteractionWithRegions", theDdm, 5, 1, e, [&](Arguments& in, Arguments& out) {
    // Held in a local because, unlike the untimed form, this one resolves the values through the
    // record as well as the class.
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

void DtMomObserver::requestAttributeValueUpdateWithRegions(ObjectClassHandle cls,
                                                           AttributeHandleSetRegionHandleSetPairVector const& pairs,
                                                           VariableLengthData const& tag, Exception* e) {
  // Matches the class form of requestAttributeValueUpdate slot for slot, with the pairs in place
  // of the attribute set, but reports under theDdm instead of theObject.
  report("requestAttributeValueUpdateWithRegions", theDdm, 3, 0, e, [&](Arguments& in, Arguments&) {
    DtObjectClassInfo const* record = classRecord(cls);
    in[0].assignVerbose(cls, record, verboseLevel());
    in[1].assignVerbose(pairs, record, verboseLevel());
    in[2].assignVerbose(tag, verboseLevel());
  });
}

// ---- support services ---------------------------------------------------------------------------------------

void DtMomObserver::getObjectClassHandle(std::wstring const& name, ObjectClassHandle result, Exception* e) {
  report("getObjectClassHandle", theSupport, 1, 1, e, [&](Arguments& in, Arguments& out) {
    in[0] = name;
    // The input is only a name, so the class record has to be looked up from the handle that the
    // service returned.
    out[0].assignVerbose(result, classRecord(result), verboseLevel());
  });
}

void DtMomObserver::getObjectClassName(ObjectClassHandle handle, std::wstring result, Exception* e) {
  report("getObjectClassName", theSupport, 1, 1, e, [&](Arguments& in, Arguments& out) {
    // The record is fetched from the input handle; the class name in out[0] is written from the
    // service's own result and so does not depend on that lookup.
    in[0].assignVerbose(handle, classRecord(handle), verboseLevel());
    out[0] = result;
  });
}

void DtMomObserver::getKnownObjectClassHandle(ObjectInstanceHandle object, ObjectClassHandle result, Exception* e) {
  report("getKnownObjectClassHandle", theSupport, 1, 1, e, [&](Arguments& in, Arguments& out) {
    DtRtiObject const* record = objectRecord(object);
    in[0].assignVerbose(object, record, verboseLevel());
    // The known class comes straight from the object's record, with no second lookup by handle.
    // The null test matters because objectRecord returns null at level 0, for example, and
    // knownClass() could not be called then.
    out[0].assignVerbose(result, record ? record->knownClass() : nullptr, verboseLevel());
  });
}

void DtMomObserver::getObjectInstanceHandle(std::wstring const& name, ObjectInstanceHandle result, Exception* e) {
  report("getObjectInstanceHandle", theSupport, 1, 1, e, [&](Arguments& in, Arguments& out) {
    in[0] = name;
    // Assigned bare, so this report needs no object lookup at any level.
    out[0] = result;
  });
}

void DtMomObserver::getObjectInstanceName(ObjectInstanceHandle handle, std::wstring result, Exception* e) {
  report("getObjectInstanceName", theSupport, 1, 1, e, [&](Arguments& in, Arguments& out) {
    // The handle is written without a record here; the object's name still appears in the report,
    // as the output.
    in[0] = handle;
    out[0] = result;
  });
}

void DtMomObserver::getAttributeHandle(ObjectClassHandle cls, std::wstring const& name, AttributeHandle result,
                                       Exception* e) {
  report("getAttributeHandle", theSupport, 2, 1, e, [&](Arguments& in, Arguments& out) {
    // One record covers both directions: it describes the class passed in and resolves the
    // attribute handle that came back, since attribute handles are looked up within a class.
    DtObjectClassInfo const* record = classRecord(cls);
    in[0].assignVerbose(cls, record, verboseLevel());
    in[1] = name;
    out[0].assignVerbose(result, record, verboseLevel());
  });
}

void DtMomObserver::getAttributeName(ObjectClassHandle cls, AttributeHandle handle, std::wstring result, Exception* e) {
  report("getAttributeName", theSupport, 2, 1, e, [&](Arguments& in, Arguments& out) {
    DtObjectClassInfo const* record = classRecord(cls);
    in[0].assignVerbose(cls, record, verboseLevel());
    // The attribute is resolved in the class given by the caller, so the class record must be the
    // one fetched from cls and not from any object.
    in[1].assignVerbose(handle, record, verboseLevel());
    out[0] = result;
  });
}

// The attribute is not reported.
void DtMomObserver::getInteractionClassHandle(std::wstring const& name, InteractionClassHandle result, Exception* e) {
  report("getInteractionClassHandle", theSupport, 1, 1, e, [&](Arguments& in, Arguments& out) {
    in[0] = name;
    // As in getObjectClassHandle, the record comes from the returned handle, here through the
    // interaction lookup.
    out[0].assignVerbose(result, interactionRecord(result), verboseLevel());
  });
}

void DtMomObserver::getInteractionClassName(InteractionClassHandle handle, std::wstring result, Exception* e) {
  report("getInteractionClassName", theSupport, 1, 1, e, [&](Arguments& in, Arguments& out) {
    in[0].assignVerbose(handle, interactionRecord(handle), verboseLevel());
    out[0] = result;
  });
}

void DtMomObserver::getParameterHandle(InteractionClassHandle cls, std::wstring const& name, ParameterHandle result,
                                       Exception* e) {
  report("getParameterHandle", theSupport, 2, 1, e, [&](Arguments& in, Arguments& out) {
    in[0].assignVerbose(cls, interactionRecord(cls), verboseLevel());
    in[1] = name;
    // The parameter handle is assigned bare, unlike the attribute handle in getAttributeHandle;
    // only the class goes through a record. getParameterName treats its parameter handle in the
    // same way.
    out[0] = result;
  });
}

void DtMomObserver::getParameterName(InteractionClassHandle cls, ParameterHandle handle, std::wstring result,
                                     Exception* e) {
  report("getParameterName", theSupport, 2, 1, e, [&](Arguments& in, Arguments& out) {
    in[0].assignVerbose(cls, interactionRecord(cls), verboseLevel());
    in[1] = handle;
    out[0] = result;
  });
}

void DtMomObserver::getOrderName(OrderType type, std::wstring result, Exception* e) {
  // The order type and its name need no record and are assigned without a level, so nothing in
  // this lambda depends on the verbosity.
  report("getOrderName", theSupport, 1, 1, e, [&](Arguments& in, Arguments& out) {
    in[0] = type;
    out[0] = result;
  });
}

void DtMomObserver::getTransportationName(TransportationType type, std::wstring result, Exception* e) {
  report("getTransportationName", theSupport, 1, 1, e, [&](Arguments& in, Arguments& out) {
    in[0] = type;
    out[0] = result;
  });
}

void DtMomObserver::getAvailableDimensionsForClassAttribute(ObjectClassHandle cls, AttributeHandle attribute,
                                                            DimensionHandleSet result, Exception* e) {
  report("getAvailableDimensionsForClassAttribute", theSupport, 2, 1, e, [&](Arguments& in, Arguments& out) {
    DtObjectClassInfo const* record = classRecord(cls);
    in[0].assignVerbose(cls, record, verboseLevel());
    in[1].assignVerbose(attribute, record, verboseLevel());
    // Two sources are used in one report: the class record resolves the class and the attribute,
    // and the FOM manager resolves the dimensions.
    out[0].assignVerbose(result, fomMgr(), verboseLevel());
  });
}

void DtMomObserver::getAvailableDimensionsForInteractionClass(InteractionClassHandle cls, DimensionHandleSet result,
                                                              Exception* e) {
  report("getAvailableDimensionsForInteractionClass", theSupport, 1, 1, e, [&](Arguments& in, Arguments& out) {
    in[0].assignVerbose(cls, interactionRecord(cls), verboseLevel());
    // The dimension set is the output here, but it is resolved through the FOM manager just as the
    // input set of createRegion is.
    out[0].assignVerbose(result, fomMgr(), verboseLevel());
  });
}

void DtMomObserver::getDimensionHandle(std::wstring const& name, DimensionHandle result, Exception* e) {
  report("getDimensionHandle", theSupport, 1, 1, e, [&](Arguments& in, Arguments& out) {
    in[0] = name;
    // The dimension handle is assigned bare, with its name already in in[0]; getDimensionName
    // likewise leaves its handle bare because the name is the output.
    out[0] = result;
  });
}

void DtMomObserver::getDimensionName(DimensionHandle handle, std::wstring result, Exception* e) {
  report("getDimensionName", theSupport, 1, 1, e, [&](Arguments& in, Arguments& out) {
    in[0] = handle;
    out[0] = result;
  });
}

void DtMomObserver::getDimensionUpperBound(DimensionHandle handle, unsigned long result, Exception* e) {
  report("getDimensionUpperBound", theSupport, 1, 1, e, [&](Arguments& in, Arguments& out) {
    // No dimension name is among the service's own arguments, so the handle is passed with the FOM
    // manager and the level.
    in[0].assignVerbose(handle, fomMgr(), verboseLevel());
    out[0] = result;
  });
}

void DtMomObserver::getDimensionHandleSet(RegionHandle region, DimensionHandleSet result, Exception* e) {
  report("getDimensionHandleSet", theSupport, 1, 1, e, [&](Arguments& in, Arguments& out) {
    in[0] = region;
    // The region goes in bare while its dimensions are resolved through the FOM manager, the same
    // split as in createRegion with input and output exchanged.
    out[0].assignVerbose(result, fomMgr(), verboseLevel());
  });
}

void DtMomObserver::getRangeBounds(RegionHandle region, DimensionHandle dimension, RangeBounds result, Exception* e) {
  report("getRangeBounds", theSupport, 2, 1, e, [&](Arguments& in, Arguments& out) {
    in[0] = region;
    in[1].assignVerbose(dimension, fomMgr(), verboseLevel());
    // The bounds are the output here, whereas setRangeBounds takes them as its third input and has
    // no output; the region and dimension slots are the same in both.
    out[0] = result;
  });
}

void DtMomObserver::setRangeBounds(RegionHandle region, DimensionHandle dimension, RangeBounds const& bounds,
                                   Exception* e) {
  report("setRangeBounds", theSupport, 3, 0, e, [&](Arguments& in, Arguments&) {
    in[0] = region;
    in[1].assignVerbose(dimension, fomMgr(), verboseLevel());
    in[2] = bounds;
  });
}

void DtMomObserver::normalizeFederateHandle(FederateHandle federate, unsigned long result, Exception* e) {
  report("normalizeFederateHandle", theSupport, 1, 1, e, [&](Arguments& in, Arguments& out) {
    // The federate manager takes the place of a record, as for the result of
    // joinFederationExecution.
    in[0].assignVerbose(federate, fedMgr(), verboseLevel());
    out[0] = result;
  });
}

void DtMomObserver::normalizeServiceGroup(ServiceGroupIndicator group, unsigned long result, Exception* e) {
  report("normalizeServiceGroup", theSupport, 1, 1, e, [&](Arguments& in, Arguments& out) {
    // The caller's service group is an argument of the report; it is separate from theSupport, the
    // group under which this service itself is reported.
    in[0] = group;
    out[0] = result;
  });
}

void DtMomObserver::evokeMultipleCallbacks(double minimum, double maximum, bool result, Exception* e) {
  // The flag is read from the RID parameters when the observer is constructed. While it is false
  // the method ends before report, so even a call that failed with an exception leaves no trace
  // here.
  if (!myEvokeCallbackEnabled) return;
  // The report names the service without its final letter.
  report("evokeMultipleCallback", theSupport, 2, 1, e, [&](Arguments& in, Arguments& out) {
    in[0] = minimum;
    in[1] = maximum;
    // The boolean is the service's return value and says nothing about whether the call failed;
    // that is carried by e.
    out[0] = result;
  });
}

// Decoding a handle is never reported.
void DtMomObserver::decodeFederateHandle(VariableLengthData const&, FederateHandle, Exception*) const {}
// The empty bodies ignore the exception too, so a failed decode is no more visible here than a
// successful one. They touch no member, which is what allows them to be const, unlike the
// reporting methods.
void DtMomObserver::decodeObjectClassHandle(VariableLengthData const&, ObjectClassHandle, Exception*) const {}
void DtMomObserver::decodeInteractionClassHandle(VariableLengthData const&, InteractionClassHandle, Exception*) const {}
void DtMomObserver::decodeObjectInstanceHandle(VariableLengthData const&, ObjectInstanceHandle, Exception*) const {}
void DtMomObserver::decodeAttributeHandle(VariableLengthData const&, AttributeHandle, Exception*) const {}
void DtMomObserver::decodeParameterHandle(VariableLengthData const&, ParameterHandle, Exception*) const {}
void DtMomObserver::decodeDimensionHandle(VariableLengthData const&, DimensionHandle, Exception*) const {}
void DtMomObserver::decodeMessageRetractionHandle(VariableLengthData const&, MessageRetractionHandle,
                                                  Exception*) const {}
void DtMomObserver::decodeRegionHandle(VariableLengthData const&, RegionHandle, Exception*) const {}
