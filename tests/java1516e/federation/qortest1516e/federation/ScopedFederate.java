package qortest1516e.federation;

import hla.rti1516e.AttributeHandle;
import hla.rti1516e.AttributeHandleSet;
import hla.rti1516e.AttributeHandleValueMap;
import hla.rti1516e.AttributeRegionAssociation;
import hla.rti1516e.AttributeSetRegionSetPairList;
import hla.rti1516e.CallbackModel;
import hla.rti1516e.DimensionHandle;
import hla.rti1516e.DimensionHandleSet;
import hla.rti1516e.FederateHandle;
import hla.rti1516e.InteractionClassHandle;
import hla.rti1516e.LogicalTime;
import hla.rti1516e.MessageRetractionHandle;
import hla.rti1516e.ObjectClassHandle;
import hla.rti1516e.ObjectInstanceHandle;
import hla.rti1516e.OrderType;
import hla.rti1516e.ParameterHandle;
import hla.rti1516e.ParameterHandleValueMap;
import hla.rti1516e.RangeBounds;
import hla.rti1516e.RegionHandle;
import hla.rti1516e.RegionHandleSet;
import hla.rti1516e.RtiFactoryFactory;
import hla.rti1516e.TransportationTypeHandle;
import hla.rti1516e.encoding.DecoderException;
import hla.rti1516e.encoding.EncoderFactory;
import hla.rti1516e.encoding.HLAinteger32BE;
import hla.rti1516e.encoding.HLAunicodeString;
import hla.rti1516e.exceptions.FederationExecutionAlreadyExists;
import java.net.URL;
import java.nio.charset.StandardCharsets;
import java.util.HashMap;
import java.util.Map;

/**
 * Region-scoped updates, requested updates and the MOM, between a publisher and a subscriber written only to
 * the standard API. The subscriber subscribes to the vehicle's position in the region [2, 7) of the dimension
 * Range and says so with a Fire interaction "subscribed"; the publisher updates its vehicle's position with 1
 * while its update region is [8, 9), moves the region to [3, 4) and updates with 2. The subscriber asks for the
 * position again; the publisher provides 3. Then the subscriber reads the federates' HLAmanager.HLAfederate
 * objects, asks the MOM for the publisher's publications and prints the report, and ends both with "done". The
 * subscriber speaks first once the publisher subscribes to Fire.
 *
 * <p>Arguments: scoped, HLA_EVOKED|HLA_IMMEDIATE, the settings file, the FDD, the federation name,
 * publisher|subscriber, the federate name.
 */
@SuppressWarnings("rawtypes")
final class ScopedFederate extends RecordingFederate {
  private static final String MANAGER = "HLAmanager.HLAfederate";

  private final EncoderFactory myEncoders;
  private ObjectClassHandle myVehicle;
  private ObjectClassHandle myMomFederate;
  private AttributeHandle myPosition;
  private AttributeHandle myMomName;
  private AttributeHandle myMomHandle;
  private ParameterHandle myTarget;
  private InteractionClassHandle myFire;
  private InteractionClassHandle myReport;
  // The class of every object discovered, and the MOM objects' names and handles as reflected.
  private final Map<ObjectInstanceHandle, ObjectClassHandle> myClasses = new HashMap<>();
  private final Map<String, byte[]> myMomHandles = new HashMap<>();
  private ObjectInstanceHandle myCar;

  private ScopedFederate(boolean evoked) throws Exception {
    super(evoked);
    myEncoders = RtiFactoryFactory.getRtiFactory().getEncoderFactory();
  }

  private String text(byte[] bytes) {
    try {
      HLAunicodeString value = myEncoders.createHLAunicodeString();
      value.decode(bytes);
      return value.getValue();
    } catch (DecoderException | RuntimeException failed) {
      return "?" + TimedFederate.hex(bytes);
    }
  }

  private String integer(byte[] bytes) {
    try {
      HLAinteger32BE value = myEncoders.createHLAinteger32BE();
      value.decode(bytes);
      return Integer.toString(value.getValue());
    } catch (DecoderException | RuntimeException failed) {
      return "?" + TimedFederate.hex(bytes);
    }
  }

  // ---- callbacks ----

  @Override
  public void discoverObjectInstance(ObjectInstanceHandle theObject, ObjectClassHandle theObjectClass,
                                     String objectName) {
    synchronized (this) {
      myClasses.put(theObject, theObjectClass);
    }
    if (theObjectClass.equals(myVehicle)) {
      synchronized (this) {
        myCar = theObject;
      }
      event("discover vehicle");
    }
  }

  @Override
  public void discoverObjectInstance(ObjectInstanceHandle theObject, ObjectClassHandle theObjectClass,
                                     String objectName, FederateHandle producingFederate) {
    discoverObjectInstance(theObject, theObjectClass, objectName);
  }

  private void reflected(ObjectInstanceHandle object, AttributeHandleValueMap values, byte[] tag) {
    ObjectClassHandle cls;
    synchronized (this) {
      cls = myClasses.get(object);
    }
    if (cls != null && cls.equals(myMomFederate)) {
      byte[] name = values.get(myMomName);
      byte[] handle = values.get(myMomHandle);
      if (name == null || handle == null) return;
      String federate = text(name);
      boolean first;
      synchronized (this) {
        first = myMomHandles.put(federate, handle) == null;
      }
      if (first) event("mom federate " + federate);
      return;
    }
    byte[] position = values.get(myPosition);
    if (position != null)
      event("reflect position=" + TimedFederate.hex(position) + " decoded=" + integer(position) + " tag="
            + new String(tag, StandardCharsets.UTF_8));
  }

  @Override
  public void reflectAttributeValues(ObjectInstanceHandle theObject, AttributeHandleValueMap theAttributes,
                                     byte[] userSuppliedTag, OrderType sentOrdering,
                                     TransportationTypeHandle theTransport, SupplementalReflectInfo reflectInfo) {
    reflected(theObject, theAttributes, userSuppliedTag);
  }

  @Override
  public void reflectAttributeValues(ObjectInstanceHandle theObject, AttributeHandleValueMap theAttributes,
                                     byte[] userSuppliedTag, OrderType sentOrdering,
                                     TransportationTypeHandle theTransport, LogicalTime theTime,
                                     OrderType receivedOrdering, SupplementalReflectInfo reflectInfo) {
    reflected(theObject, theAttributes, userSuppliedTag);
  }

  @Override
  public void reflectAttributeValues(ObjectInstanceHandle theObject, AttributeHandleValueMap theAttributes,
                                     byte[] userSuppliedTag, OrderType sentOrdering,
                                     TransportationTypeHandle theTransport, LogicalTime theTime,
                                     OrderType receivedOrdering, MessageRetractionHandle retractionHandle,
                                     SupplementalReflectInfo reflectInfo) {
    reflected(theObject, theAttributes, userSuppliedTag);
  }

  private void received(InteractionClassHandle cls, ParameterHandleValueMap values) {
    if (cls.equals(myFire)) {
      event("fire " + text(values.get(myTarget)));
    } else if (cls.equals(myReport)) {
      try {
        ParameterHandle classes = myRti.getParameterHandle(cls, "HLAnumberOfClasses");
        event("mom report HLAreportObjectClassPublication classes=" + integer(values.get(classes)));
      } catch (Exception failed) {
        event("mom report ?" + failed);
      }
    }
  }

  @Override
  public void receiveInteraction(InteractionClassHandle interactionClass, ParameterHandleValueMap theParameters,
                                 byte[] userSuppliedTag, OrderType sentOrdering, TransportationTypeHandle theTransport,
                                 SupplementalReceiveInfo receiveInfo) {
    received(interactionClass, theParameters);
  }

  @Override
  public void receiveInteraction(InteractionClassHandle interactionClass, ParameterHandleValueMap theParameters,
                                 byte[] userSuppliedTag, OrderType sentOrdering, TransportationTypeHandle theTransport,
                                 LogicalTime theTime, OrderType receivedOrdering, SupplementalReceiveInfo receiveInfo) {
    received(interactionClass, theParameters);
  }

  @Override
  public void receiveInteraction(InteractionClassHandle interactionClass, ParameterHandleValueMap theParameters,
                                 byte[] userSuppliedTag, OrderType sentOrdering, TransportationTypeHandle theTransport,
                                 LogicalTime theTime, OrderType receivedOrdering,
                                 MessageRetractionHandle retractionHandle, SupplementalReceiveInfo receiveInfo) {
    received(interactionClass, theParameters);
  }

  @Override
  public void turnInteractionsOn(InteractionClassHandle theHandle) {
    if (theHandle.equals(myFire)) event("turnInteractionsOn");
  }

  @Override
  public void provideAttributeValueUpdate(ObjectInstanceHandle theObject, AttributeHandleSet theAttributes,
                                          byte[] userSuppliedTag) {
    event("provide " + theAttributes.contains(myPosition) + " " + theObject.equals(myCar) + " "
          + new String(userSuppliedTag, StandardCharsets.UTF_8));
  }

  // ---- the steps ----

  private void fire(String target) throws Exception {
    ParameterHandleValueMap parameters = myRti.getParameterHandleValueMapFactory().create(1);
    parameters.put(myTarget, myEncoders.createHLAunicodeString(target).toByteArray());
    myRti.sendInteraction(myFire, parameters, new byte[0]);
  }

  private void update(int value, String tag) throws Exception {
    AttributeHandleValueMap values = myRti.getAttributeHandleValueMapFactory().create(1);
    values.put(myPosition, myEncoders.createHLAinteger32BE(value).toByteArray());
    myRti.updateAttributeValues(myCar, values, tag.getBytes(StandardCharsets.UTF_8));
    System.out.println("sent position=" + TimedFederate.hex(values.get(myPosition)) + " tag=" + tag);
    System.out.flush();
  }

  private AttributeSetRegionSetPairList positionIn(RegionHandle region) throws Exception {
    AttributeHandleSet position = myRti.getAttributeHandleSetFactory().create();
    position.add(myPosition);
    RegionHandleSet regions = myRti.getRegionHandleSetFactory().create();
    regions.add(region);
    AttributeSetRegionSetPairList pairs = myRti.getAttributeSetRegionSetPairListFactory().create(1);
    pairs.add(new AttributeRegionAssociation(position, regions));
    return pairs;
  }

  private RegionHandle region(DimensionHandle range, long lower, long upper) throws Exception {
    DimensionHandleSet dimensions = myRti.getDimensionHandleSetFactory().create();
    dimensions.add(range);
    RegionHandle region = myRti.createRegion(dimensions);
    bound(region, range, lower, upper);
    return region;
  }

  private void bound(RegionHandle region, DimensionHandle range, long lower, long upper) throws Exception {
    myRti.setRangeBounds(region, range, new RangeBounds(lower, upper));
    RegionHandleSet regions = myRti.getRegionHandleSetFactory().create();
    regions.add(region);
    myRti.commitRegionModifications(regions);
  }

  private void publisher(DimensionHandle range) throws Exception {
    AttributeHandleSet position = myRti.getAttributeHandleSetFactory().create();
    position.add(myPosition);
    myRti.publishObjectClassAttributes(myVehicle, position);
    RegionHandle region = region(range, 8, 9);
    ObjectInstanceHandle car = myRti.registerObjectInstanceWithRegions(myVehicle, positionIn(region));
    synchronized (this) {
      myCar = car;
    }
    awaitEvent("fire subscribed");
    update(1, "outside");
    bound(region, range, 3, 4);
    update(2, "inside");
    await(() -> seenStart("provide "), "the request for the position");
    update(3, "provided");
    awaitEvent("fire done");
  }

  private void subscriber(DimensionHandle range) throws Exception {
    myRti.subscribeObjectClassAttributesWithRegions(myVehicle, positionIn(region(range, 2, 7)));
    awaitEvent("turnInteractionsOn");
    fire("subscribed");
    await(() -> seenStart("reflect position=00000002 "), "the update inside the region");
    AttributeHandleSet position = myRti.getAttributeHandleSetFactory().create();
    position.add(myPosition);
    ObjectInstanceHandle car;
    synchronized (this) {
      car = myCar;
    }
    myRti.requestAttributeValueUpdate(car, position, "again".getBytes(StandardCharsets.UTF_8));
    awaitEvent("reflect position=00000003 decoded=3 tag=provided");

    // The MOM: every federate's object with its name and handle, and a report asked of the publisher.
    AttributeHandleSet mom = myRti.getAttributeHandleSetFactory().create();
    mom.add(myMomName);
    mom.add(myMomHandle);
    myRti.subscribeObjectClassAttributes(myMomFederate, mom);
    myRti.requestAttributeValueUpdate(myMomFederate, mom, new byte[0]);
    await(() -> {
      synchronized (this) {
        return myMomHandles.size() >= 2;
      }
    }, "the federates' MOM objects");
    String peer;
    byte[] peerHandle = null;
    synchronized (this) {
      peer = myMomHandles.keySet().stream().filter(n -> !n.equals(myName)).findFirst().orElse("");
      peerHandle = myMomHandles.get(peer);
    }
    myReport = myRti.getInteractionClassHandle(MANAGER + ".HLAreport.HLAreportObjectClassPublication");
    myRti.subscribeInteractionClass(myReport);
    InteractionClassHandle request = myRti.getInteractionClassHandle(MANAGER + ".HLArequest.HLArequestPublications");
    myRti.publishInteractionClass(request);
    ParameterHandleValueMap parameters = myRti.getParameterHandleValueMapFactory().create(1);
    parameters.put(myRti.getParameterHandle(request, "HLAfederate"), peerHandle);
    myRti.sendInteraction(request, parameters, new byte[0]);
    await(() -> seenStart("mom report "), "the MOM's report of " + peer);
    fire("done");
  }

  private String myName;

  private void run(String settings, URL fdd, String federation, String role, String name) throws Exception {
    myName = name;
    myRti = RtiFactoryFactory.getRtiFactory().getRtiAmbassador();
    myRti.connect(this, evoked() ? CallbackModel.HLA_EVOKED : CallbackModel.HLA_IMMEDIATE, settings);
    try {
      myRti.createFederationExecution(federation, new URL[] {fdd});
    } catch (FederationExecutionAlreadyExists exists) {
      System.out.println("federation exists already");
    }
    myRti.joinFederationExecution(name, "scoped", federation);
    System.out.println("joined " + name);
    System.out.flush();
    myVehicle = myRti.getObjectClassHandle("Vehicle");
    myPosition = myRti.getAttributeHandle(myVehicle, "position");
    myMomFederate = myRti.getObjectClassHandle(MANAGER);
    myMomName = myRti.getAttributeHandle(myMomFederate, "HLAfederateName");
    myMomHandle = myRti.getAttributeHandle(myMomFederate, "HLAfederateHandle");
    myFire = myRti.getInteractionClassHandle("Fire");
    myTarget = myRti.getParameterHandle(myFire, "target");
    // The subscriber speaks through Fire once the publisher listens; the publisher only listens.
    if (role.equals("publisher")) {
      myRti.subscribeInteractionClass(myFire);
    } else {
      myRti.publishInteractionClass(myFire);
    }
    DimensionHandle range = myRti.getDimensionHandle("Range");
    if (role.equals("publisher")) {
      publisher(range);
    } else {
      subscriber(range);
    }
    // The publisher leaves on the subscriber's last word: the subscriber, last, destroys.
    leave(federation, !role.equals("publisher"), name);
  }

  static void main(String[] args) {
    RecordingFederate.main(args, 7, "federation publisher|subscriber name",
                           (evoked, settings, fdd, rest)
                               -> new ScopedFederate(evoked).run(settings, fdd, rest[0], rest[1], rest[2]));
  }
}
