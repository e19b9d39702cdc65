import hla.rti1516e.AttributeHandle;
import hla.rti1516e.AttributeHandleSet;
import hla.rti1516e.AttributeHandleValueMap;
import hla.rti1516e.CallbackModel;
import hla.rti1516e.FederateHandle;
import hla.rti1516e.InteractionClassHandle;
import hla.rti1516e.NullFederateAmbassador;
import hla.rti1516e.ObjectClassHandle;
import hla.rti1516e.ObjectInstanceHandle;
import hla.rti1516e.OrderType;
import hla.rti1516e.ParameterHandle;
import hla.rti1516e.ParameterHandleValueMap;
import hla.rti1516e.RTIambassador;
import hla.rti1516e.ResignAction;
import hla.rti1516e.RtiFactoryFactory;
import hla.rti1516e.TransportationTypeHandle;
import hla.rti1516e.encoding.DecoderException;
import hla.rti1516e.encoding.EncoderException;
import hla.rti1516e.encoding.EncoderFactory;
import hla.rti1516e.encoding.HLAfloat64BE;
import hla.rti1516e.encoding.HLAinteger32BE;
import hla.rti1516e.exceptions.ConnectionFailed;
import hla.rti1516e.exceptions.FederatesCurrentlyJoined;
import hla.rti1516e.exceptions.FederationExecutionAlreadyExists;
import hla.rti1516e.exceptions.FederationExecutionDoesNotExist;
import hla.rti1516e.exceptions.RTIexception;
import java.io.File;
import java.net.URL;

/**
 * The benchmark federate pair written only to the IEEE 1516-2010 Java API, speaking the protocol of the C++ pair
 * (bench-federate-pair, see PairProtocol) on its object model, its values encoded with the API's encoders.
 *
 * <p>Options: --role sender|receiver, --rid FILE (or - for none), --fom FILE, --burst N, --pings N, --memory N.
 */
public final class JavaFederatePair extends NullFederateAmbassador implements PairProtocol.Link {
  private static final String FEDERATION = "BenchmarkFederatePair";

  private final RTIambassador myRti;
  private final EncoderFactory myEncoders;
  private final PairProtocol myProtocol;
  private final ObjectClassHandle[] mySampleClass = new ObjectClassHandle[2];
  private final AttributeHandle[] myPayload = new AttributeHandle[2];
  private final ObjectInstanceHandle[] mySample = new ObjectInstanceHandle[2];
  private AttributeHandleValueMap myValues;
  private InteractionClassHandle myPing, myPong, myReady, myBurstDone, myBurstReport, myStop;
  private ParameterHandle myPingSerial, myPongSerial, myReadyFederate, myBurstSent, myReportReceived, myReportSeconds,
      myReportDisorder, myStopReason;

  private JavaFederatePair(String role, long memory) throws Exception {
    myRti = RtiFactoryFactory.getRtiFactory().getRtiAmbassador();
    myEncoders = RtiFactoryFactory.getRtiFactory().getEncoderFactory();
    myProtocol = new PairProtocol(this, role, "java federate pair", memory);
  }

  private byte[] integer(int value) {
    try {
      return myEncoders.createHLAinteger32BE(value).toByteArray();
    } catch (EncoderException never) {
      throw new IllegalStateException(never);
    }
  }

  private int integer(ParameterHandleValueMap values, ParameterHandle handle) {
    byte[] bytes = values.get(handle);
    if (bytes == null) return -1;
    HLAinteger32BE value = myEncoders.createHLAinteger32BE();
    try {
      value.decode(bytes);
    } catch (DecoderException bad) {
      return -1;
    }
    return value.getValue();
  }

  private double real(ParameterHandleValueMap values, ParameterHandle handle) {
    byte[] bytes = values.get(handle);
    if (bytes == null) return -1;
    HLAfloat64BE value = myEncoders.createHLAfloat64BE();
    try {
      value.decode(bytes);
    } catch (DecoderException bad) {
      return -1;
    }
    return value.getValue();
  }

  private void find() throws RTIexception {
    String[] classes = {"HLAobjectRoot.BestEffortSample", "HLAobjectRoot.ReliableSample"};
    for (int mode = 0; mode < 2; ++mode) {
      mySampleClass[mode] = myRti.getObjectClassHandle(classes[mode]);
      myPayload[mode] = myRti.getAttributeHandle(mySampleClass[mode], "payload");
    }
    myPing = myRti.getInteractionClassHandle("HLAinteractionRoot.Ping");
    myPingSerial = myRti.getParameterHandle(myPing, "serial");
    myPong = myRti.getInteractionClassHandle("HLAinteractionRoot.Pong");
    myPongSerial = myRti.getParameterHandle(myPong, "serial");
    myReady = myRti.getInteractionClassHandle("HLAinteractionRoot.Ready");
    myReadyFederate = myRti.getParameterHandle(myReady, "federate");
    myBurstDone = myRti.getInteractionClassHandle("HLAinteractionRoot.BurstDone");
    myBurstSent = myRti.getParameterHandle(myBurstDone, "sent");
    myBurstReport = myRti.getInteractionClassHandle("HLAinteractionRoot.BurstReport");
    myReportReceived = myRti.getParameterHandle(myBurstReport, "received");
    myReportSeconds = myRti.getParameterHandle(myBurstReport, "seconds");
    myReportDisorder = myRti.getParameterHandle(myBurstReport, "disorder");
    myStop = myRti.getInteractionClassHandle("HLAinteractionRoot.Stop");
    myStopReason = myRti.getParameterHandle(myStop, "reason");
  }

  private AttributeHandleSet payload(int mode) throws RTIexception {
    AttributeHandleSet set = myRti.getAttributeHandleSetFactory().create();
    set.add(myPayload[mode]);
    return set;
  }

  private void send(InteractionClassHandle interaction, ParameterHandle parameter, byte[] value) throws RTIexception {
    ParameterHandleValueMap values = myRti.getParameterHandleValueMapFactory().create(1);
    values.put(parameter, value);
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
    ParameterHandleValueMap ready = myRti.getParameterHandleValueMapFactory().create(1);
    ready.put(myReadyFederate, myEncoders.createHLAunicodeString("receiver").toByteArray());
    myRti.sendInteraction(myReady, ready, "ready".getBytes());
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
    report.put(myReportSeconds, myEncoders.createHLAfloat64BE(seconds).toByteArray());
    report.put(myReportDisorder, integer(disorder));
    myRti.sendInteraction(myBurstReport, report, new byte[0]);
  }

  @Override
  public void sendStop() throws RTIexception {
    send(myStop, myStopReason, myEncoders.createHLAunicodeString("done").toByteArray());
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
  public void discoverObjectInstance(ObjectInstanceHandle theObject, ObjectClassHandle theObjectClass,
                                     String objectName, FederateHandle producingFederate) {
    discoverObjectInstance(theObject, theObjectClass, objectName);
  }

  @Override
  public void reflectAttributeValues(ObjectInstanceHandle theObject, AttributeHandleValueMap theAttributes,
                                     byte[] userSuppliedTag, OrderType sentOrdering,
                                     TransportationTypeHandle theTransport, SupplementalReflectInfo reflectInfo) {
    for (int mode = 0; mode < 2; ++mode)
      if (theObject.equals(mySample[mode])) myProtocol.reflected(mode, theAttributes.get(myPayload[mode]));
  }

  @Override
  public void receiveInteraction(InteractionClassHandle interactionClass, ParameterHandleValueMap theParameters,
                                 byte[] userSuppliedTag, OrderType sentOrdering, TransportationTypeHandle theTransport,
                                 SupplementalReceiveInfo receiveInfo) {
    if (interactionClass.equals(myPing)) {
      myProtocol.pinged(integer(theParameters, myPingSerial));
    } else if (interactionClass.equals(myBurstDone)) {
      myProtocol.burstDone(integer(theParameters, myBurstSent));
    } else if (interactionClass.equals(myStop)) {
      myProtocol.stopped();
    } else if (interactionClass.equals(myReady)) {
      myProtocol.ready();
    } else if (interactionClass.equals(myPong)) {
      myProtocol.ponged(integer(theParameters, myPongSerial));
    } else if (interactionClass.equals(myBurstReport)) {
      myProtocol.reported(integer(theParameters, myReportReceived), real(theParameters, myReportSeconds),
                          integer(theParameters, myReportDisorder));
    }
  }

  // ---- the life of a federate ----

  private void run(String role, String rid, String fom, long burst, long pings) throws Exception {
    String settings = rid.equals("-") ? "" : "RTI_RID_FILE " + rid;
    long start = System.nanoTime();
    for (int attempt = 1;; ++attempt) {
      try {
        myRti.connect(this, CallbackModel.HLA_EVOKED, settings);
        break;
      } catch (ConnectionFailed failed) {
        if (attempt >= 20) throw failed;
        Thread.sleep(250);
      }
    }
    double connectMs = (System.nanoTime() - start) / 1e6;
    long created = System.nanoTime();
    try {
      myRti.createFederationExecution(FEDERATION, new URL[] {new File(fom).toURI().toURL()});
    } catch (FederationExecutionAlreadyExists exists) {
    }
    double createMs = (System.nanoTime() - created) / 1e6;
    long joined = System.nanoTime();
    myRti.joinFederationExecution("java-" + role, "JavaBench", FEDERATION);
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
    myRti.disconnect();
  }

  public static void main(String[] args) throws Exception {
    PairProtocol.Options o = PairProtocol.Options.parse(args, "JavaFederatePair", "benchFom.xml", true, true);
    if (o == null) System.exit(2);
    JavaFederatePair federate = new JavaFederatePair(o.role, o.memory);
    PairProtocol.main(o.role, () -> federate.run(o.role, o.rid, o.fom, o.memory > 0 ? o.memory : o.burst, o.pings));
  }
}
