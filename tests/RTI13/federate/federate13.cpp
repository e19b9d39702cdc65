// A federate written to the HLA 1.3 API, compiled against include/hla13 alone: it uses every service of the
// ambassador the way federates do, so a service missing from the header or declared with other argument types
// fails this build. It is compiled, not linked: the LRC comes later.
#include <RTI.hh>
#include <fedtime.hh>
#include <memory>

namespace {

class Federate : public NullFederateAmbassador {
 public:
  void announceSynchronizationPoint(char const* label, char const*) override { announced = label; }
  void discoverObjectInstance(RTI::ObjectHandle theObject, RTI::ObjectClassHandle, char const*) override {
    discovered = theObject;
  }
  // Overrides the form that carries a time; updates sent without one arrive through another
  // overload.
  void reflectAttributeValues(RTI::ObjectHandle, RTI::AttributeHandleValuePairSet const& theAttributes,
                              RTI::FedTime const& theTime, char const*, RTI::EventRetractionHandle) override {
    reflected = theAttributes.size();
    // Assigns through the FedTime interface. The member is shared with timeAdvanceGrant, so it
    // holds whichever time came last.
    granted = theTime;
  }
  void receiveInteraction(RTI::InteractionClassHandle, RTI::ParameterHandleValuePairSet const& theParameters,
                          char const*) override {
    received = theParameters.size();
  }
  void timeAdvanceGrant(RTI::FedTime const& theTime) override { granted = theTime; }
  void requestRetraction(RTI::EventRetractionHandle theHandle) override { retracted = theHandle.theSerialNumber; }

  char const* announced = nullptr;
  RTI::ObjectHandle discovered = 0;
  RTI::ULong reflected = 0;
  RTI::ULong received = 0;
  // A concrete time type, because RTI::FedTime is an abstract base and cannot be a member by
  // value.
  RTIfedTime granted;
  RTI::UniqueID retracted = 0;
};

}  // namespace

// Not called: the calls exist to be compiled.
void runHla13Federate() {
  // Declared before the RTI ambassador and so destroyed after it: the join below passes its
  // address, and callbacks go to it.
  Federate federate;
  RTI::RTIambassador rti;
  try {
    // Every federate may try to create the federation; the exception only says that another was
    // first, so it is ignored.
    rti.createFederationExecution("Demo", "Demo.fed");
  } catch (RTI::FederationExecutionAlreadyExists&) {
  }
  RTI::FederateHandle self = rti.joinFederationExecution("federate", "Demo", &federate);
  (void)self;

  rti.registerFederationSynchronizationPoint("ready", "");
  // The factory returns a heap object the caller must delete. The 2 is the room asked for, not the
  // number of handles: the set stays empty until add.
  std::unique_ptr<RTI::FederateHandleSet> syncSet(RTI::FederateHandleSetFactory::create(2));
  syncSet->add(1);
  // With a set, the point concerns only the federates named in it; the form above concerns the
  // whole federation.
  rti.registerFederationSynchronizationPoint("ready", "", *syncSet);
  rti.synchronizationPointAchieved("ready");
  // Saves come in two forms, one scheduled for a logical time and one without a time.
  rti.requestFederationSave("save", RTIfedTime(10.0));
  rti.requestFederationSave("save");
  rti.federateSaveBegun();
  rti.federateSaveComplete();
  rti.federateSaveNotComplete();
  rti.requestFederationRestore("save");
  rti.federateRestoreComplete();
  rti.federateRestoreNotComplete();

  RTI::ObjectClassHandle klass = rti.getObjectClassHandle("ObjectRoot.Thing");
  RTI::AttributeHandle attribute = rti.getAttributeHandle("position", klass);
  RTI::InteractionClassHandle interaction = rti.getInteractionClassHandle("InteractionRoot.Ping");
  RTI::ParameterHandle parameter = rti.getParameterHandle("count", interaction);
  // The name services return a new character array that the caller must release with delete[].
  delete[] rti.getObjectClassName(klass);
  delete[] rti.getAttributeName(attribute, klass);
  delete[] rti.getInteractionClassName(interaction);
  delete[] rti.getParameterName(parameter, interaction);

  std::unique_ptr<RTI::AttributeHandleSet> attributes(RTI::AttributeHandleSetFactory::create(1));
  attributes->add(attribute);
  rti.publishObjectClass(klass, *attributes);
  rti.subscribeObjectClassAttributes(klass, *attributes);
  // The last argument makes the subscription passive; left out, it is active.
  rti.subscribeObjectClassAttributes(klass, *attributes, RTI::RTI_FALSE);
  rti.publishInteractionClass(interaction);
  rti.subscribeInteractionClass(interaction);
  rti.subscribeInteractionClass(interaction, RTI::RTI_FALSE);

  RTI::ObjectHandle object = rti.registerObjectInstance(klass, "thing-1");
  // Without a name, the RTI chooses one for the instance.
  RTI::ObjectHandle unnamed = rti.registerObjectInstance(klass);
  delete[] rti.getObjectInstanceName(object);
  object = rti.getObjectInstanceHandle("thing-1");
  klass = rti.getObjectClass(object);

  std::unique_ptr<RTI::AttributeHandleValuePairSet> values(RTI::AttributeSetFactory::create(1));
  double position = 1.5;
  // Values are plain bytes with a length: the double goes out in this machine's own
  // representation, and any conversion is up to the federates.
  values->add(attribute, reinterpret_cast<char const*>(&position), sizeof position);
  // Only the form with a time returns a retraction handle, which retract needs further down; the
  // form without one returns nothing.
  RTI::EventRetractionHandle update = rti.updateAttributeValues(object, *values, RTIfedTime(2.0), "tag");
  rti.updateAttributeValues(object, *values, "tag");
  std::unique_ptr<RTI::ParameterHandleValuePairSet> parameters(RTI::ParameterSetFactory::create(1));
  // The length 2 counts the digit and its terminating zero, so a receiver can read the value as a
  // C string.
  parameters->add(parameter, "1", 2);
  RTI::EventRetractionHandle sent = rti.sendInteraction(interaction, *parameters, RTIfedTime(2.0), "tag");
  rti.sendInteraction(interaction, *parameters, "tag");
  rti.retract(update);
  rti.retract(sent);

  // Transport and order types are passed as handles, looked up from their names.
  rti.changeAttributeTransportationType(object, *attributes, rti.getTransportationHandle("reliable"));
  rti.changeInteractionTransportationType(interaction, rti.getTransportationHandle("best_effort"));
  rti.changeAttributeOrderType(object, *attributes, rti.getOrderingHandle("timestamp"));
  rti.changeInteractionOrderType(interaction, rti.getOrderingHandle("receive"));
  delete[] rti.getTransportationName(1);
  delete[] rti.getOrderingName(1);
  rti.requestObjectAttributeValueUpdate(object, *attributes);
  rti.requestClassAttributeValueUpdate(klass, *attributes);

  rti.unconditionalAttributeOwnershipDivestiture(object, *attributes);
  rti.negotiatedAttributeOwnershipDivestiture(object, *attributes, "tag");
  rti.attributeOwnershipAcquisition(object, *attributes, "tag");
  rti.attributeOwnershipAcquisitionIfAvailable(object, *attributes);
  // The returned set of released attributes belongs to the caller. It is a single object, hence
  // delete and not delete[].
  delete rti.attributeOwnershipReleaseResponse(object, *attributes);
  rti.cancelNegotiatedAttributeOwnershipDivestiture(object, *attributes);
  rti.cancelAttributeOwnershipAcquisition(object, *attributes);
  rti.queryAttributeOwnership(object, attribute);
  RTI::Boolean owned = rti.isAttributeOwnedByFederate(object, attribute);
  (void)owned;

  // Named variables, because the queries below write their answers through a non-const
  // RTI::FedTime reference; the requests only read the time and accept temporaries.
  RTIfedTime now(0.0), lookahead(1.0);
  rti.enableTimeRegulation(now, lookahead);
  rti.enableTimeConstrained();
  rti.enableAsynchronousDelivery();
  rti.timeAdvanceRequest(RTIfedTime(1.0));
  rti.timeAdvanceRequestAvailable(RTIfedTime(1.0));
  rti.nextEventRequest(RTIfedTime(2.0));
  rti.nextEventRequestAvailable(RTIfedTime(2.0));
  rti.flushQueueRequest(RTIfedTime(3.0));
  rti.queryLBTS(now);
  rti.queryFederateTime(now);
  rti.queryMinNextEventTime(now);
  rti.modifyLookahead(lookahead);
  rti.queryLookahead(lookahead);
  rti.disableAsynchronousDelivery();
  rti.disableTimeConstrained();
  rti.disableTimeRegulation();
  // The result says whether more work is waiting, so the loop runs until the queue is drained.
  while (rti.tick()) {
  }
  // This form takes a minimum and a maximum duration in seconds.
  rti.tick(0.0, 0.0);
  rti.tick(0.1, 1.0);

  RTI::SpaceHandle space = rti.getRoutingSpaceHandle("Geo");
  RTI::DimensionHandle dimension = rti.getDimensionHandle("X", space);
  delete[] rti.getRoutingSpaceName(space);
  delete[] rti.getDimensionName(dimension, space);
  space = rti.getAttributeRoutingSpaceHandle(attribute, klass);
  space = rti.getInteractionRoutingSpaceHandle(interaction);
  // The 1 is the number of extents, so the only valid extent index below is 0.
  RTI::Region* region = rti.createRegion(space, 1);
  // Sets extent 0 to run from 10 to 20 on this dimension. The new bounds count for the RTI only
  // after notifyAboutRegionModification.
  region->setRangeLowerBound(0, dimension, 10);
  region->setRangeUpperBound(0, dimension, 20);
  rti.notifyAboutRegionModification(*region);
  RTI::RegionToken token = rti.getRegionToken(region);
  delete rti.getRegion(token);
  // Parallel arrays: the attribute at an index is tied to the region at the same index, and the
  // last argument of the calls gives their common length, here 1.
  RTI::AttributeHandle handles[1] = {attribute};
  RTI::Region* regions[1] = {region};
  rti.registerObjectInstanceWithRegion(klass, "thing-2", handles, regions, 1);
  rti.registerObjectInstanceWithRegion(klass, handles, regions, 1);
  rti.associateRegionForUpdates(*region, object, *attributes);
  rti.unassociateRegionForUpdates(*region, object);
  rti.subscribeObjectClassAttributesWithRegion(klass, *region, *attributes);
  rti.unsubscribeObjectClassWithRegion(klass, *region);
  rti.subscribeInteractionClassWithRegion(interaction, *region);
  rti.unsubscribeInteractionClassWithRegion(interaction, *region);
  rti.sendInteractionWithRegion(interaction, *parameters, RTIfedTime(4.0), "tag", *region);
  rti.sendInteractionWithRegion(interaction, *parameters, "tag", *region);
  rti.requestClassAttributeValueUpdateWithRegion(klass, *attributes, *region);
  // The region was created by the RTI and goes back through this service, after the last call that
  // uses it.
  rti.deleteRegion(region);

  rti.enableClassRelevanceAdvisorySwitch();
  rti.disableClassRelevanceAdvisorySwitch();
  rti.enableAttributeRelevanceAdvisorySwitch();
  rti.disableAttributeRelevanceAdvisorySwitch();
  rti.enableAttributeScopeAdvisorySwitch();
  rti.disableAttributeScopeAdvisorySwitch();
  rti.enableInteractionRelevanceAdvisorySwitch();
  rti.disableInteractionRelevanceAdvisorySwitch();

  // Deletion too has a form with a time and one without.
  rti.deleteObjectInstance(object, RTIfedTime(5.0), "tag");
  rti.deleteObjectInstance(unnamed, "tag");
  rti.localDeleteObjectInstance(object);
  rti.unsubscribeInteractionClass(interaction);
  rti.unpublishInteractionClass(interaction);
  rti.unsubscribeObjectClass(klass);
  rti.unpublishObjectClass(klass);
  // The action tells the RTI what to do with the objects and attributes this federate still owns.
  rti.resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
  try {
    // Comes after the resignation, since a federation with joined members cannot be destroyed;
    // other federates may still be in it, which the first handler covers.
    rti.destroyFederationExecution("Demo");
  } catch (RTI::FederatesCurrentlyJoined& e) {
    // cloneSelf returns a heap copy owned by the caller. This handler must stand before the one
    // for RTI::Exception, which would otherwise catch the derived type as well.
    RTI::Exception* copy = e.cloneSelf();
    delete copy;
  } catch (RTI::Exception& e) {
    // throwSelf is virtual and throws the exception as its actual type, where throwing e by value
    // would cut it down to the base class.
    e.throwSelf();
  }
}
