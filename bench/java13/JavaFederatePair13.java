import hla.rti.ArrayIndexOutOfBounds;
import hla.rti.AttributeHandleSet;
import hla.rti.FederatesCurrentlyJoined;
import hla.rti.FederationExecutionAlreadyExists;
import hla.rti.FederationExecutionDoesNotExist;
import hla.rti.RTIexception;
import hla.rti.ReceivedInteraction;
import hla.rti.ReflectedAttributes;
import hla.rti.ResignAction;
import hla.rti.SuppliedAttributes;
import hla.rti.SuppliedParameters;
import hla.rti.jlc.NullFederateAmbassador;
import hla.rti.jlc.RTIambassadorEx;
import hla.rti.jlc.RtiFactory;
import hla.rti.jlc.RtiFactoryFactory;
import java.io.File;
import java.nio.ByteBuffer;
import java.nio.charset.StandardCharsets;

/**
 * The benchmark federate pair written only to the HLA 1.3 Java API: the protocol and figures of the 1516-2010 Java
 * pair (PairProtocol) between two federates of this generation, on the same object model in a FED file. Integers
 * and doubles cross big-endian; the RID file is the one RTI_RID_FILE names.
 *
 * <p>Options: --role sender|receiver, --fom FILE (the FED file), --burst N, --pings N.
 */
public final class JavaFederatePair13 extends NullFederateAmbassador implements PairProtocol.Link {
  private static final String FEDERATION = "BenchmarkFederatePair13";

  private final PairProtocol myProtocol;
  private RtiFactory myFactory;
  private RTIambassadorEx myRti;
  private final int[] mySampleClass = new int[2];
  private final int[] myPayload = new int[2];
  private final int[] mySample = {-1, -1};
  private SuppliedAttributes myValues;
  private int myPing, myPong, myReady, myBurstDone, myBurstReport, myStop;
  private int myPingSerial, myPongSerial, myBurstSent, myReportReceived, myReportSeconds, myReportDisorder;

  private JavaFederatePair13(String role) {
    myProtocol = new PairProtocol(this, role, "java HLA 1.3 federate pair", 0);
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

  // The value of the parameter, or null.
  private static byte[] parameter(ReceivedInteraction values, int handle) throws ArrayIndexOutOfBounds {
    for (int i = 0; i < values.size(); ++i)
      if (values.getParameterHandle(i) == handle) return values.getValue(i);
    return null;
  }

  private void find() throws RTIexception {
    String[] classes = {"BestEffortSample", "ReliableSample"};
    for (int mode = 0; mode < 2; ++mode) {
      mySampleClass[mode] = myRti.getObjectClassHandle(classes[mode]);
      myPayload[mode] = myRti.getAttributeHandle("payload", mySampleClass[mode]);
    }
    myPing = myRti.getInteractionClassHandle("Ping");
    myPingSerial = myRti.getParameterHandle("serial", myPing);
    myPong = myRti.getInteractionClassHandle("Pong");
    myPongSerial = myRti.getParameterHandle("serial", myPong);
    myReady = myRti.getInteractionClassHandle("Ready");
    myBurstDone = myRti.getInteractionClassHandle("BurstDone");
    myBurstSent = myRti.getParameterHandle("sent", myBurstDone);
    myBurstReport = myRti.getInteractionClassHandle("BurstReport");
    myReportReceived = myRti.getParameterHandle("received", myBurstReport);
    myReportSeconds = myRti.getParameterHandle("seconds", myBurstReport);
    myReportDisorder = myRti.getParameterHandle("disorder", myBurstReport);
    myStop = myRti.getInteractionClassHandle("Stop");
  }

  private AttributeHandleSet payload(int mode) throws RTIexception {
    AttributeHandleSet set = myFactory.createAttributeHandleSet();
    set.add(myPayload[mode]);
    return set;
  }

  // An interaction with one parameter, or none for a handle of -1.
  private void send(int interaction, int parameter, byte[] value) throws RTIexception {
    SuppliedParameters values = myFactory.createSuppliedParameters();
    if (parameter != -1) values.add(parameter, value);
    myRti.sendInteraction(interaction, values, new byte[0]);
  }

  // ---- the protocol's services ----

  @Override
  public void evoke() throws RTIexception {
    myRti.tick(0.0, 0.001);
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
    for (int mode = 0; mode < 2; ++mode) myRti.publishObjectClass(mySampleClass[mode], payload(mode));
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
    myValues = myFactory.createSuppliedAttributes();
  }

  @Override
  public void update(int mode, byte[] payload) throws RTIexception {
    myValues.empty();
    myValues.add(myPayload[mode], payload);
    myRti.updateAttributeValues(mySample[mode], myValues, new byte[0]);
  }

  @Override
  public void sendReady() throws RTIexception {
    myRti.sendInteraction(myReady, myFactory.createSuppliedParameters(), "ready".getBytes(StandardCharsets.US_ASCII));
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
    SuppliedParameters report = myFactory.createSuppliedParameters();
    report.add(myReportReceived, integer(received));
    report.add(myReportSeconds, ByteBuffer.allocate(8).putDouble(seconds).array());
    report.add(myReportDisorder, integer(disorder));
    myRti.sendInteraction(myBurstReport, report, new byte[0]);
  }

  @Override
  public void sendStop() throws RTIexception {
    send(myStop, -1, null);
  }

  // ---- callbacks ----

  @Override
  public void discoverObjectInstance(int theObject, int theObjectClass, String objectName) {
    for (int mode = 0; mode < 2; ++mode)
      if (theObjectClass == mySampleClass[mode]) mySample[mode] = theObject;
    myProtocol.heard();
  }

  @Override
  public void reflectAttributeValues(int theObject, ReflectedAttributes theAttributes, byte[] userSuppliedTag) {
    try {
      for (int mode = 0; mode < 2; ++mode) {
        if (theObject != mySample[mode]) continue;
        byte[] value = null;
        for (int i = 0; i < theAttributes.size() && value == null; ++i)
          if (theAttributes.getAttributeHandle(i) == myPayload[mode]) value = theAttributes.getValue(i);
        myProtocol.reflected(mode, value);
      }
    } catch (ArrayIndexOutOfBounds never) {
    }
  }

  @Override
  public void receiveInteraction(int interactionClass, ReceivedInteraction theParameters, byte[] userSuppliedTag) {
    try {
      if (interactionClass == myPing) {
        myProtocol.pinged(integer(parameter(theParameters, myPingSerial)));
      } else if (interactionClass == myBurstDone) {
        myProtocol.burstDone(integer(parameter(theParameters, myBurstSent)));
      } else if (interactionClass == myStop) {
        myProtocol.stopped();
      } else if (interactionClass == myReady) {
        myProtocol.ready();
      } else if (interactionClass == myPong) {
        myProtocol.ponged(integer(parameter(theParameters, myPongSerial)));
      } else if (interactionClass == myBurstReport) {
        myProtocol.reported(integer(parameter(theParameters, myReportReceived)),
                            real(parameter(theParameters, myReportSeconds)),
                            integer(parameter(theParameters, myReportDisorder)));
      }
    } catch (ArrayIndexOutOfBounds never) {
    }
  }

  // ---- the life of a federate ----

  private void run(String role, String fed, long burst, long pings) throws Exception {
    myFactory = RtiFactoryFactory.getRtiFactory();
    long start = System.nanoTime();
    myRti = myFactory.createRtiAmbassador();
    double connectMs = (System.nanoTime() - start) / 1e6;
    long created = System.nanoTime();
    try {
      myRti.createFederationExecution(FEDERATION, new File(fed).toURI().toURL());
    } catch (FederationExecutionAlreadyExists exists) {
    }
    double createMs = (System.nanoTime() - created) / 1e6;
    long joined = System.nanoTime();
    // No time management: the join without time factories.
    myRti.joinFederationExecution("java-" + role, FEDERATION, this);
    double joinMs = (System.nanoTime() - joined) / 1e6;
    myProtocol.say(String.format("JOINED connect_ms=%.2f create_ms=%.2f join_ms=%.2f", connectMs, createMs, joinMs));
    find();
    if (role.equals("sender")) {
      myProtocol.send(burst, pings);
    } else {
      myProtocol.receive();
    }
    myRti.resignFederationExecution(ResignAction.DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
    try {
      myRti.destroyFederationExecution(FEDERATION);
    } catch (FederatesCurrentlyJoined | FederationExecutionDoesNotExist notLast) {
    }
  }

  public static void main(String[] args) {
    PairProtocol.Options o = PairProtocol.Options.parse(args, "JavaFederatePair13", "benchFom13.fed", false, false);
    if (o == null) System.exit(2);
    PairProtocol.main(o.role, () -> new JavaFederatePair13(o.role).run(o.role, o.fom, o.burst, o.pings));
  }
}
