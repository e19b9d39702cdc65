import hla.rti1516.AttributeHandle;
import hla.rti1516.AttributeHandleSet;
import hla.rti1516.AttributeHandleValueMap;
import hla.rti1516.FederatesCurrentlyJoined;
import hla.rti1516.FederationExecutionAlreadyExists;
import hla.rti1516.FederationExecutionDoesNotExist;
import hla.rti1516.InteractionClassHandle;
import hla.rti1516.MobileFederateServices;
import hla.rti1516.ObjectClassHandle;
import hla.rti1516.ObjectInstanceHandle;
import hla.rti1516.OrderType;
import hla.rti1516.ParameterHandle;
import hla.rti1516.ParameterHandleValueMap;
import hla.rti1516.RTIambassador;
import hla.rti1516.RTIexception;
import hla.rti1516.RegionHandleSet;
import hla.rti1516.ResignAction;
import hla.rti1516.TransportationType;
import hla.rti1516.jlc.NullFederateAmbassador;
import hla.rti1516.jlc.RtiFactory;
import hla.rti1516.jlc.RtiFactoryFactory;
import java.io.File;
import java.nio.ByteBuffer;
import java.nio.charset.StandardCharsets;

/**
 * The benchmark federate pair written only to the IEEE 1516-2000 Java API: the protocol and figures of the
 * 1516-2010 Java pair (PairProtocol) between two federates of this generation, on the same object model. The API
 * has no encoders: integers and doubles cross big-endian, as HLAinteger32BE and HLAfloat64BE lay them out. The RID
 * file is the one RTI_RID_FILE names.
 *
 * <p>Options: --role sender|receiver, --fom FILE, --burst N, --pings N.
 */
public final class JavaFederatePair2000 extends NullFederateAmbassador implements PairProtocol.Link {
  private static final String FEDERATION = "BenchmarkFederatePair2000";

  private final PairProtocol myProtocol;
  private RtiFactory myFactory;
  private RTIambassador myRti;
  private final ObjectClassHandle[] mySampleClass = new ObjectClassHandle[2];
  private final AttributeHandle[] myPayload = new AttributeHandle[2];
  private final ObjectInstanceHandle[] mySample = new ObjectInstanceHandle[2];
  private AttributeHandleValueMap myValues;
  private InteractionClassHandle myPing, myPong, myReady, myBurstDone, myBurstReport, myStop;
  private ParameterHandle myPingSerial, myPongSerial, myBurstSent, myReportReceived, myReportSeconds,
      myReportDisorder;

  private JavaFederatePair2000(String role) {
    myProtocol = new PairProtocol(this, role, "java 1516-2000 federate pair", 0);
  }

  private static byte[] integer(int value) {
    return ByteBuffer.allocate(4).putInt(value).array();
  }

  private static int integer(byte[] bytes) {
    return bytes != null && bytes.length >= 4 ? ByteBuffer.wrap(bytes).getInt() : -1;
  }

  private static double real(byte[] bytes) {
    return bytes != null && bytes.length >= 8 ? ByteBuffer.wrap(bytes).getDouble() : -1;
  }

  private void find() throws RTIexception {
    String[] classes = {"BestEffortSample", "ReliableSample"};
    for (int mode = 0; mode < 2; ++mode) {
      mySampleClass[mode] = myRti.getObjectClassHandle(classes[mode]);
      myPayload[mode] = myRti.getAttributeHandle(mySampleClass[mode], "payload");
    }
    myPing = myRti.getInteractionClassHandle("Ping");
    myPingSerial = myRti.getParameterHandle(myPing, "serial");
    myPong = myRti.getInteractionClassHandle("Pong");
    myPongSerial = myRti.getParameterHandle(myPong, "serial");
    myReady = myRti.getInteractionClassHandle("Ready");
    myBurstDone = myRti.getInteractionClassHandle("BurstDone");
    myBurstSent = myRti.getParameterHandle(myBurstDone, "sent");
    myBurstReport = myRti.getInteractionClassHandle("BurstReport");
    myReportReceived = myRti.getParameterHandle(myBurstReport, "received");
    myReportSeconds = myRti.getParameterHandle(myBurstReport, "seconds");
    myReportDisorder = myRti.getParameterHandle(myBurstReport, "disorder");
    myStop = myRti.getInteractionClassHandle("Stop");
  }

  private AttributeHandleSet payload(int mode) throws RTIexception {
    AttributeHandleSet set = myRti.getAttributeHandleSetFactory().create();
    set.add(myPayload[mode]);
    return set;
  }

  // An interaction with one parameter, or none for a null handle.
  private void send(InteractionClassHandle interaction, ParameterHandle parameter, byte[] value) throws RTIexception {
    ParameterHandleValueMap values = myRti.getParameterHandleValueMapFactory().create(1);
    if (parameter != null) values.put(parameter, value);
    myRti.sendInteraction(interaction, values, new byte[0]);
  }

  // ---- the protocol's services ----

  @Override
  public void evoke() throws RTIexception {
    myRti.evokeMultipleCallbacks(0.0, 0.001);
  }

  @Override
  public void subscribeAsReceiver() throws RTIexception {
    for (int mode = 0; mode < 2; ++mode) myRti.subscribeObjectClassAttributes(mySampleClass[mode], payload(mode));
    myRti.subscribeInteractionClass(myPing);
    myRti.subscribeInteractionClass(myBurstDone);
    myRti.subscribeInteractionClass(myStop);
    myRti.publishInteractionClass(myPong);
    myRti.publishInteractionClass(myReady);
    myRti.publishInteractionClass(myBurstReport);
  }

  @Override
  public void publishAsSender() throws RTIexception {
    for (int mode = 0; mode < 2; ++mode) myRti.publishObjectClassAttributes(mySampleClass[mode], payload(mode));
    myRti.publishInteractionClass(myPing);
    myRti.publishInteractionClass(myBurstDone);
    myRti.publishInteractionClass(myStop);
    myRti.subscribeInteractionClass(myPong);
    myRti.subscribeInteractionClass(myReady);
    myRti.subscribeInteractionClass(myBurstReport);
  }

  @Override
  public void registerSamples() throws RTIexception {
    for (int mode = 0; mode < 2; ++mode) mySample[mode] = myRti.registerObjectInstance(mySampleClass[mode]);
    myValues = myRti.getAttributeHandleValueMapFactory().create(1);
  }

  @Override
  public void update(int mode, byte[] payload) throws RTIexception {
    myValues.clear();
    myValues.put(myPayload[mode], payload);
    myRti.updateAttributeValues(mySample[mode], myValues, new byte[0]);
  }

  @Override
  public void sendReady() throws RTIexception {
    myRti.sendInteraction(myReady, myRti.getParameterHandleValueMapFactory().create(0),
                          "ready".getBytes(StandardCharsets.US_ASCII));
  }

  @Override
  public void sendPing(int serial) throws RTIexception {
    send(myPing, myPingSerial, integer(serial));
  }

  @Override
  public void sendPong(int serial) throws RTIexception {
    send(myPong, myPongSerial, integer(serial));
  }

  @Override
  public void sendBurstDone(int sent) throws RTIexception {
    send(myBurstDone, myBurstSent, integer(sent));
  }

  @Override
  public void sendReport(int received, double seconds, int disorder) throws RTIexception {
    ParameterHandleValueMap report = myRti.getParameterHandleValueMapFactory().create(3);
    report.put(myReportReceived, integer(received));
    report.put(myReportSeconds, ByteBuffer.allocate(8).putDouble(seconds).array());
    report.put(myReportDisorder, integer(disorder));
    myRti.sendInteraction(myBurstReport, report, new byte[0]);
  }

  @Override
  public void sendStop() throws RTIexception {
    send(myStop, null, null);
  }

  // ---- callbacks ----

  @Override
  public void discoverObjectInstance(ObjectInstanceHandle theObject, ObjectClassHandle theObjectClass,
                                     String objectName) {
    for (int mode = 0; mode < 2; ++mode)
      if (theObjectClass.equals(mySampleClass[mode])) mySample[mode] = theObject;
    myProtocol.heard();
  }

  @Override
  public void reflectAttributeValues(ObjectInstanceHandle theObject, AttributeHandleValueMap theAttributes,
                                     byte[] userSuppliedTag, OrderType sentOrdering, TransportationType theTransport) {
    for (int mode = 0; mode < 2; ++mode)
      if (theObject.equals(mySample[mode])) myProtocol.reflected(mode, theAttributes.get(myPayload[mode]));
  }

  @Override
  public void reflectAttributeValues(ObjectInstanceHandle theObject, AttributeHandleValueMap theAttributes,
                                     byte[] userSuppliedTag, OrderType sentOrdering, TransportationType theTransport,
                                     RegionHandleSet sentRegions) {
    reflectAttributeValues(theObject, theAttributes, userSuppliedTag, sentOrdering, theTransport);
  }

  @Override
  public void receiveInteraction(InteractionClassHandle interactionClass, ParameterHandleValueMap theParameters,
                                 byte[] userSuppliedTag, OrderType sentOrdering, TransportationType theTransport) {
    if (interactionClass.equals(myPing)) {
      myProtocol.pinged(integer(theParameters.get(myPingSerial)));
    } else if (interactionClass.equals(myBurstDone)) {
      myProtocol.burstDone(integer(theParameters.get(myBurstSent)));
    } else if (interactionClass.equals(myStop)) {
      myProtocol.stopped();
    } else if (interactionClass.equals(myReady)) {
      myProtocol.ready();
    } else if (interactionClass.equals(myPong)) {
      myProtocol.ponged(integer(theParameters.get(myPongSerial)));
    } else if (interactionClass.equals(myBurstReport)) {
      myProtocol.reported(integer(theParameters.get(myReportReceived)), real(theParameters.get(myReportSeconds)),
                          integer(theParameters.get(myReportDisorder)));
    }
  }

  @Override
  public void receiveInteraction(InteractionClassHandle interactionClass, ParameterHandleValueMap theParameters,
                                 byte[] userSuppliedTag, OrderType sentOrdering, TransportationType theTransport,
                                 RegionHandleSet sentRegions) {
    receiveInteraction(interactionClass, theParameters, userSuppliedTag, sentOrdering, theTransport);
  }

  // ---- the life of a federate ----

  private void run(String role, String fom, long burst, long pings) throws Exception {
    myFactory = RtiFactoryFactory.getRtiFactory();
    long start = System.nanoTime();
    myRti = myFactory.createRtiAmbassador();
    double connectMs = (System.nanoTime() - start) / 1e6;
    long created = System.nanoTime();
    try {
      myRti.createFederationExecution(FEDERATION, new File(fom).toURI().toURL());
    } catch (FederationExecutionAlreadyExists exists) {
    }
    double createMs = (System.nanoTime() - created) / 1e6;
    long joined = System.nanoTime();
    myRti.joinFederationExecution("JavaBench", FEDERATION, this,
        new MobileFederateServices(myFactory.getLogicalTimeFactory(), myFactory.getLogicalTimeIntervalFactory()));
    double joinMs = (System.nanoTime() - joined) / 1e6;
    myProtocol.say(String.format("JOINED connect_ms=%.2f create_ms=%.2f join_ms=%.2f", connectMs, createMs, joinMs));
    find();
    if (role.equals("sender")) {
      myProtocol.send(burst, pings);
    } else {
      myProtocol.receive();
    }
    myRti.resignFederationExecution(ResignAction.DELETE_OBJECTS_THEN_DIVEST);
    try {
      myRti.destroyFederationExecution(FEDERATION);
    } catch (FederatesCurrentlyJoined | FederationExecutionDoesNotExist notLast) {
    }
  }

  public static void main(String[] args) {
    PairProtocol.Options o = PairProtocol.Options.parse(args, "JavaFederatePair2000", "benchFom.xml", false, false);
    if (o == null) System.exit(2);
    PairProtocol.main(o.role, () -> new JavaFederatePair2000(o.role).run(o.role, o.fom, o.burst, o.pings));
  }
}
