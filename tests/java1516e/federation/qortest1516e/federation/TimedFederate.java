package qortest1516e.federation;

import hla.rti1516e.AttributeHandle;
import hla.rti1516e.AttributeHandleSet;
import hla.rti1516e.AttributeHandleValueMap;
import hla.rti1516e.AttributeRegionAssociation;
import hla.rti1516e.AttributeSetRegionSetPairList;
import hla.rti1516e.DimensionHandle;
import hla.rti1516e.DimensionHandleSet;
import hla.rti1516e.CallbackModel;
import hla.rti1516e.FederateHandle;
import hla.rti1516e.InteractionClassHandle;
import hla.rti1516e.LogicalTime;
import hla.rti1516e.LogicalTimeFactory;
import hla.rti1516e.LogicalTimeInterval;
import hla.rti1516e.MessageRetractionHandle;
import hla.rti1516e.MessageRetractionReturn;
import hla.rti1516e.ObjectClassHandle;
import hla.rti1516e.ObjectInstanceHandle;
import hla.rti1516e.OrderType;
import hla.rti1516e.ParameterHandle;
import hla.rti1516e.ParameterHandleValueMap;
import hla.rti1516e.RangeBounds;
import hla.rti1516e.RegionHandle;
import hla.rti1516e.RegionHandleSet;
import hla.rti1516e.RtiFactoryFactory;
import hla.rti1516e.TimeQueryReturn;
import hla.rti1516e.TransportationTypeHandle;
import hla.rti1516e.encoding.DecoderException;
import hla.rti1516e.encoding.EncoderFactory;
import hla.rti1516e.encoding.HLAfixedRecord;
import hla.rti1516e.encoding.HLAfloat64BE;
import hla.rti1516e.encoding.HLAinteger32BE;
import hla.rti1516e.encoding.HLAunicodeString;
import hla.rti1516e.exceptions.FederationExecutionAlreadyExists;
import hla.rti1516e.time.HLAfloat64Time;
import hla.rti1516e.time.HLAfloat64TimeFactory;
import hla.rti1516e.time.HLAinteger64Time;
import hla.rti1516e.time.HLAinteger64TimeFactory;
import java.net.URL;
import java.nio.charset.StandardCharsets;

/**
 * A time-regulating and time-constrained federate written only to the standard API: it registers a vehicle,
 * and in lock-step with its peer updates it and sends an interaction, time-stamped, at each of the times 1 to
 * STEPS, then advances once more. It prints what it sent ("sent k ...") and every object, interaction and
 * time callback ("cb ..."), the values as their encoded bytes and decoded.
 *
 * <p>Arguments: timed, HLA_EVOKED|HLA_IMMEDIATE, the settings file, the FDD, the federation name,
 * HLAfloat64Time|HLAinteger64Time|StepTime, the federate name (StepTime with RTI_JAVA_TIME_CLASS naming
 * StepTimeFactory).
 */
@SuppressWarnings({"rawtypes", "unchecked"})
final class TimedFederate extends RecordingFederate {
  static final int STEPS = 3;

  private final EncoderFactory myEncoders;
  private AttributeHandle mySpeed;
  private AttributeHandle myPosition;
  private ParameterHandle myTarget;
  private boolean myDiscovered;
  // The class of the federation's times as the federate's factory makes them: every time a callback brings
  // must be one.
  private volatile Class<?> myTimeClass;

  private TimedFederate(boolean evoked) throws Exception {
    super(evoked);
    myEncoders = RtiFactoryFactory.getRtiFactory().getEncoderFactory();
  }

  private synchronized boolean discovered() {
    return myDiscovered;
  }

  static String hex(byte[] bytes) {
    if (bytes == null) return "none";
    StringBuilder text = new StringBuilder();
    for (byte b : bytes) text.append(String.format("%02x", b & 0xff));
    return text.toString();
  }

  // The time as a whole number: both implementations carry only whole times here.
  static String time(LogicalTime time) {
    if (time instanceof HLAfloat64Time) return Long.toString((long) ((HLAfloat64Time) time).getValue());
    if (time instanceof HLAinteger64Time) return Long.toString(((HLAinteger64Time) time).getValue());
    if (time instanceof StepTime) return Long.toString(((StepTime) time).steps);
    return "?" + time;
  }

  // The time of a callback as a whole number, after checking it is of the federate's own time class.
  private String stamp(LogicalTime time) {
    if (time == null) return "none";
    Class<?> expected = myTimeClass;
    if (expected != null && !expected.isInstance(time))
      System.out.println("FAILED a callback time of " + time.getClass().getName() + ", not " + expected.getName());
    return time(time);
  }

  // The time k and the interval k of the federation's time: a standard one, or the tests' own Java time.
  static LogicalTime timeAt(LogicalTimeFactory factory, int k) {
    if (factory instanceof HLAfloat64TimeFactory) return ((HLAfloat64TimeFactory) factory).makeTime(k);
    if (factory instanceof HLAinteger64TimeFactory) return ((HLAinteger64TimeFactory) factory).makeTime(k);
    return ((StepTimeFactory) factory).makeTime(k);
  }

  static LogicalTimeInterval interval(LogicalTimeFactory factory, int k) {
    if (factory instanceof HLAfloat64TimeFactory) return ((HLAfloat64TimeFactory) factory).makeInterval(k);
    if (factory instanceof HLAinteger64TimeFactory) return ((HLAinteger64TimeFactory) factory).makeInterval(k);
    return ((StepTimeFactory) factory).makeInterval(k);
  }

  // ---- the values of step k: speed 1.5 k, position (k, 0.25 k), target "<name>-k" ----

  private HLAfixedRecord position(int k) {
    HLAfixedRecord record = myEncoders.createHLAfixedRecord();
    record.add(myEncoders.createHLAinteger32BE(k));
    record.add(myEncoders.createHLAfloat64BE(0.25 * k));
    return record;
  }

  // Whole numbers (times four), so that Java and C++ print them alike.
  private String decodedSpeed(byte[] bytes) throws DecoderException {
    HLAfloat64BE speed = myEncoders.createHLAfloat64BE();
    speed.decode(bytes);
    return Long.toString((long) (speed.getValue() * 4));
  }

  private String decodedPosition(byte[] bytes) throws DecoderException {
    HLAfixedRecord position = position(0);
    position.decode(bytes);
    return ((HLAinteger32BE) position.get(0)).getValue() + "/" + (long) (((HLAfloat64BE) position.get(1)).getValue() * 4);
  }

  // ---- callbacks ----

  @Override
  public void discoverObjectInstance(ObjectInstanceHandle theObject, ObjectClassHandle theObjectClass,
                                     String objectName) {
    synchronized (this) {
      myDiscovered = true;
    }
    event("discover " + objectName);
  }

  @Override
  public void discoverObjectInstance(ObjectInstanceHandle theObject, ObjectClassHandle theObjectClass,
                                     String objectName, FederateHandle producingFederate) {
    discoverObjectInstance(theObject, theObjectClass, objectName);
  }

  private interface Decoder {
    String decode(byte[] bytes) throws DecoderException;
  }

  // One line for each attribute reflected: the engine sends attributes of different transportation apart.
  private void reflected(AttributeHandleValueMap values, byte[] tag, OrderType order, LogicalTime time) {
    for (AttributeHandle attribute : values.keySet()) {
      boolean speed = attribute.equals(mySpeed);
      Decoder decoder = speed ? this::decodedSpeed : this::decodedPosition;
      String decoded;
      try {
        decoded = decoder.decode(values.get(attribute));
      } catch (DecoderException | RuntimeException failed) {
        decoded = "?" + failed;
      }
      event("reflect time=" + stamp(time) + " order=" + order + (speed ? " speed=" : " position=")
            + hex(values.get(attribute)) + " decoded=" + decoded + " tag=" + new String(tag, StandardCharsets.UTF_8));
    }
  }

  @Override
  public void reflectAttributeValues(ObjectInstanceHandle theObject, AttributeHandleValueMap theAttributes,
                                     byte[] userSuppliedTag, OrderType sentOrdering,
                                     TransportationTypeHandle theTransport, SupplementalReflectInfo reflectInfo) {
    reflected(theAttributes, userSuppliedTag, sentOrdering, null);
  }

  @Override
  public void reflectAttributeValues(ObjectInstanceHandle theObject, AttributeHandleValueMap theAttributes,
                                     byte[] userSuppliedTag, OrderType sentOrdering,
                                     TransportationTypeHandle theTransport, LogicalTime theTime,
                                     OrderType receivedOrdering, SupplementalReflectInfo reflectInfo) {
    reflected(theAttributes, userSuppliedTag, receivedOrdering, theTime);
  }

  @Override
  public void reflectAttributeValues(ObjectInstanceHandle theObject, AttributeHandleValueMap theAttributes,
                                     byte[] userSuppliedTag, OrderType sentOrdering,
                                     TransportationTypeHandle theTransport, LogicalTime theTime,
                                     OrderType receivedOrdering, MessageRetractionHandle retractionHandle,
                                     SupplementalReflectInfo reflectInfo) {
    reflected(theAttributes, userSuppliedTag, receivedOrdering, theTime);
  }

  private void received(ParameterHandleValueMap values, OrderType order, LogicalTime time) {
    String decoded;
    try {
      HLAunicodeString target = myEncoders.createHLAunicodeString();
      target.decode(values.get(myTarget));
      decoded = target.getValue();
    } catch (DecoderException | RuntimeException failed) {
      decoded = "?" + failed;
    }
    event("receive time=" + stamp(time) + " order=" + order + " target="
          + hex(values.get(myTarget)) + " decoded=" + decoded);
  }

  @Override
  public void receiveInteraction(InteractionClassHandle interactionClass, ParameterHandleValueMap theParameters,
                                 byte[] userSuppliedTag, OrderType sentOrdering, TransportationTypeHandle theTransport,
                                 SupplementalReceiveInfo receiveInfo) {
    received(theParameters, sentOrdering, null);
  }

  @Override
  public void receiveInteraction(InteractionClassHandle interactionClass, ParameterHandleValueMap theParameters,
                                 byte[] userSuppliedTag, OrderType sentOrdering, TransportationTypeHandle theTransport,
                                 LogicalTime theTime, OrderType receivedOrdering, SupplementalReceiveInfo receiveInfo) {
    received(theParameters, receivedOrdering, theTime);
  }

  @Override
  public void receiveInteraction(InteractionClassHandle interactionClass, ParameterHandleValueMap theParameters,
                                 byte[] userSuppliedTag, OrderType sentOrdering, TransportationTypeHandle theTransport,
                                 LogicalTime theTime, OrderType receivedOrdering,
                                 MessageRetractionHandle retractionHandle, SupplementalReceiveInfo receiveInfo) {
    received(theParameters, receivedOrdering, theTime);
  }

  @Override
  public void attributeOwnershipAcquisitionNotification(ObjectInstanceHandle theObject,
                                                        AttributeHandleSet securedAttributes, byte[] userSuppliedTag) {
    event("attributeOwnershipAcquisitionNotification " + securedAttributes.size());
  }

  @Override
  public void objectInstanceNameReservationSucceeded(String objectName) {
    event("objectInstanceNameReservationSucceeded " + objectName);
  }

  @Override
  public void timeRegulationEnabled(LogicalTime time) {
    event("timeRegulationEnabled " + time(time));
  }

  @Override
  public void timeConstrainedEnabled(LogicalTime time) {
    event("timeConstrainedEnabled " + time(time));
  }

  @Override
  public void timeAdvanceGrant(LogicalTime theTime) {
    event("grant " + stamp(theTime));
  }

  // ---- the steps ----

  private void run(String settings, URL fdd, String federation, String timeName, String name) throws Exception {
    myRti = RtiFactoryFactory.getRtiFactory().getRtiAmbassador();
    myRti.connect(this, evoked() ? CallbackModel.HLA_EVOKED : CallbackModel.HLA_IMMEDIATE, settings);
    try {
      myRti.createFederationExecution(federation, new URL[] {fdd}, timeName);
    } catch (FederationExecutionAlreadyExists exists) {
      System.out.println("federation exists already");
    }
    myRti.joinFederationExecution(name, "java", federation);
    System.out.println("joined " + name);
    System.out.flush();

    ObjectClassHandle vehicle = myRti.getObjectClassHandle("Vehicle");
    mySpeed = myRti.getAttributeHandle(vehicle, "speed");
    myPosition = myRti.getAttributeHandle(vehicle, "position");
    InteractionClassHandle fire = myRti.getInteractionClassHandle("Fire");
    myTarget = myRti.getParameterHandle(fire, "target");
    AttributeHandleSet attributes = myRti.getAttributeHandleSetFactory().create();
    attributes.add(mySpeed);
    attributes.add(myPosition);
    myRti.publishObjectClassAttributes(vehicle, attributes);
    myRti.subscribeObjectClassAttributes(vehicle, attributes);
    myRti.publishInteractionClass(fire);
    myRti.subscribeInteractionClass(fire);

    LogicalTimeFactory factory = myRti.getTimeFactory();
    System.out.println("time factory " + factory.getName());
    myTimeClass = factory.makeInitial().getClass();
    LogicalTimeInterval lookahead = interval(factory, 1);
    myRti.enableTimeRegulation(lookahead);
    awaitEvent("timeRegulationEnabled 0");
    myRti.enableTimeConstrained();
    awaitEvent("timeConstrainedEnabled 0");
    System.out.println("lookahead " + myRti.queryLookahead() + " time " + time(myRti.queryLogicalTime()));

    myRti.reserveObjectInstanceName(name + "-car");
    awaitEvent("objectInstanceNameReservationSucceeded " + name + "-car");
    ObjectInstanceHandle car = myRti.registerObjectInstance(vehicle, name + "-car");
    myRti.changeAttributeOrderType(car, attributes, OrderType.TIMESTAMP);
    myRti.changeInteractionOrderType(fire, OrderType.TIMESTAMP);
    System.out.println("owned " + myRti.isAttributeOwnedByFederate(car, mySpeed));
    // The peer is regulating once its vehicle is known: only then does either advance.
    await(this::discovered, "the peer's vehicle");

    for (int k = 1; k <= STEPS + 1; ++k) {
      LogicalTime at = timeAt(factory, k);
      if (k <= STEPS) {
        AttributeHandleValueMap values = myRti.getAttributeHandleValueMapFactory().create(2);
        values.put(mySpeed, myEncoders.createHLAfloat64BE(1.5 * k).toByteArray());
        values.put(myPosition, position(k).toByteArray());
        MessageRetractionReturn update =
            myRti.updateAttributeValues(car, values, ("u" + k).getBytes(StandardCharsets.UTF_8), at);
        ParameterHandleValueMap parameters = myRti.getParameterHandleValueMapFactory().create(1);
        parameters.put(myTarget, myEncoders.createHLAunicodeString(name + "-" + k).toByteArray());
        MessageRetractionReturn sent = myRti.sendInteraction(fire, parameters, new byte[0], at);
        System.out.println("sent " + k + " speed=" + hex(values.get(mySpeed)) + " position="
                           + hex(values.get(myPosition)) + " target=" + hex(parameters.get(myTarget))
                           + " retractable=" + update.retractionHandleIsValid + "/" + sent.retractionHandleIsValid);
      }
      myRti.timeAdvanceRequest(at);
      awaitEvent("grant " + k);
    }
    // Ownership of the own vehicle's position: given up, then taken back while no one else holds it.
    AttributeHandleSet position = myRti.getAttributeHandleSetFactory().create();
    position.add(myPosition);
    myRti.unconditionalAttributeOwnershipDivestiture(car, position);
    System.out.println("owned after divestiture " + myRti.isAttributeOwnedByFederate(car, myPosition));
    myRti.attributeOwnershipAcquisitionIfAvailable(car, position);
    awaitEvent("attributeOwnershipAcquisitionNotification " + position.size());
    System.out.println("owned after acquisition " + myRti.isAttributeOwnedByFederate(car, myPosition));
    // A region over the position's dimension, associated with the vehicle's position for its updates.
    DimensionHandle range = myRti.getDimensionHandle("Range");
    DimensionHandleSet dimensions = myRti.getDimensionHandleSetFactory().create();
    dimensions.add(range);
    RegionHandle region = myRti.createRegion(dimensions);
    myRti.setRangeBounds(region, range, new RangeBounds(2, 7));
    RegionHandleSet regions = myRti.getRegionHandleSetFactory().create();
    regions.add(region);
    myRti.commitRegionModifications(regions);
    RangeBounds bounds = myRti.getRangeBounds(region, range);
    AttributeSetRegionSetPairList pairs = myRti.getAttributeSetRegionSetPairListFactory().create(1);
    pairs.add(new AttributeRegionAssociation(position, regions));
    myRti.associateRegionsForUpdates(car, pairs);
    myRti.unassociateRegionsForUpdates(car, pairs);
    System.out.println("region " + bounds.lower + " " + bounds.upper + " " + myRti.getDimensionHandleSet(region).equals(dimensions)
                       + " " + myRti.getDimensionName(range));
    myRti.deleteRegion(region);
    TimeQueryReturn galt = myRti.queryGALT();
    System.out.println("time " + time(myRti.queryLogicalTime()) + " galt " + galt.timeIsValid);
    // What the time library raises while the answer's time is made reaches the caller as it was raised.
    if (factory.getName().equals(StepTime.NAME)) {
      StepTimeFactory.refuseNextInitialOn(Thread.currentThread());
      try {
        myRti.queryLogicalTime();
        System.out.println("FAILED the refused time made an answer");
      } catch (RuntimeException e) {
        System.out.println("refused query: " + e);
      }
    }

    // The last of the two to resign destroys the federation.
    leave(federation, false, name);
  }

  static void main(String[] args) {
    RecordingFederate.main(args, 7, "federation HLAfloat64Time|HLAinteger64Time name",
                           (evoked, settings, fdd, rest)
                               -> new TimedFederate(evoked).run(settings, fdd, rest[0], rest[1], rest[2]));
  }
}
