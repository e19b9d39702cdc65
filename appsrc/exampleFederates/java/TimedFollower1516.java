import hla.rti1516.AttributeHandle;
import hla.rti1516.AttributeHandleSet;
import hla.rti1516.AttributeHandleValueMap;
import hla.rti1516.FederatesCurrentlyJoined;
import hla.rti1516.FederationExecutionAlreadyExists;
import hla.rti1516.FederationExecutionDoesNotExist;
import hla.rti1516.InteractionClassHandle;
import hla.rti1516.LogicalTime;
import hla.rti1516.LogicalTimeFactory;
import hla.rti1516.LogicalTimeIntervalFactory;
import hla.rti1516.MessageRetractionHandle;
import hla.rti1516.MobileFederateServices;
import hla.rti1516.ObjectClassHandle;
import hla.rti1516.ObjectInstanceHandle;
import hla.rti1516.OrderType;
import hla.rti1516.ParameterHandle;
import hla.rti1516.ParameterHandleValueMap;
import hla.rti1516.RTIambassador;
import hla.rti1516.ResignAction;
import hla.rti1516.TransportationType;
import hla.rti1516.jlc.NullFederateAmbassador;
import hla.rti1516.jlc.RtiFactory;
import hla.rti1516.jlc.RtiFactoryFactory;
import java.io.File;
import java.nio.ByteBuffer;

/**
 * The demo's Java follower of the IEEE 1516-2000 time-managed lead (example-timed2000), written only to the
 * standard hla.rti1516 API: it regulates and is constrained, advances in lock-step with the lead and reports
 * every time-stamped position and Event it receives, then its verdict. Its settings come from the RID file that
 * RTI_RID_FILE names; the federation's times are HLAfloat64Time, eight bytes of a big-endian double.
 *
 * <p>Arguments: --federation NAME --fom FILE [--steps N] [--timeout SECONDS]; the RID is the file RTI_RID_FILE
 * names.
 */
public final class TimedFollower1516 extends NullFederateAmbassador {
  private final TimedJudge myJudge;
  private RTIambassador myRti;
  private AttributeHandle myPosition;
  private ParameterHandle mySerial;

  private TimedFollower1516(String[] args) {
    myJudge = new TimedJudge("java2000", args, false);
  }

  private static double valueOf(LogicalTime time) {
    if (time == null || time.encodedLength() != 8) return -1;
    byte[] bytes = new byte[8];
    time.encode(bytes, 0);
    return ByteBuffer.wrap(bytes).getDouble();
  }

  private static byte[] bytesOf(double value) {
    return ByteBuffer.allocate(8).putDouble(value).array();
  }

  // ---- callbacks ----

  @Override
  public void announceSynchronizationPoint(String label, byte[] tag) {
    myJudge.announced.add(label);
  }

  @Override
  public void federationSynchronized(String label) {
    myJudge.synchronizedAt.add(label);
  }

  @Override
  public void timeRegulationEnabled(LogicalTime time) {
    myJudge.regulating = true;
    myJudge.granted = valueOf(time);
  }

  @Override
  public void timeConstrainedEnabled(LogicalTime time) {
    myJudge.constrained = true;
    myJudge.granted = valueOf(time);
  }

  @Override
  public void timeAdvanceGrant(LogicalTime time) {
    myJudge.granted = valueOf(time);
    myJudge.advancing = false;
  }

  @Override
  public void discoverObjectInstance(ObjectInstanceHandle object, ObjectClassHandle objectClass, String name) {
    myJudge.discovered = true;
    myJudge.say("discovered " + name);
  }

  @Override
  public void reflectAttributeValues(ObjectInstanceHandle object, AttributeHandleValueMap values, byte[] tag,
                                     OrderType sent, TransportationType transport, LogicalTime time,
                                     OrderType received) {
    byte[] bytes = values.get(myPosition);
    if (bytes == null) return;
    boolean readable = bytes.length == 16;
    double east = readable ? ByteBuffer.wrap(bytes, 0, 8).getDouble() : 0;
    double north = readable ? ByteBuffer.wrap(bytes, 8, 8).getDouble() : 0;
    myJudge.deliver('p', valueOf(time), readable ? TimedJudge.positionStep(east, north) : -1,
                    received == OrderType.TIMESTAMP,
                    readable ? "position (" + TimedJudge.format(east) + ", " + TimedJudge.format(north) + ")"
                             : "an unreadable position");
  }

  @Override
  public void reflectAttributeValues(ObjectInstanceHandle object, AttributeHandleValueMap values, byte[] tag,
                                     OrderType sent, TransportationType transport, LogicalTime time,
                                     OrderType received, MessageRetractionHandle retraction) {
    reflectAttributeValues(object, values, tag, sent, transport, time, received);
  }

  @Override
  public void receiveInteraction(InteractionClassHandle interaction, ParameterHandleValueMap values, byte[] tag,
                                 OrderType sent, TransportationType transport, LogicalTime time,
                                 OrderType received) {
    byte[] bytes = values.get(mySerial);
    int step = bytes != null && bytes.length == 4 ? ByteBuffer.wrap(bytes).getInt() : -1;
    myJudge.deliver('e', valueOf(time), step, received == OrderType.TIMESTAMP,
                    step >= 0 ? "Event " + step : "an unreadable Event");
  }

  @Override
  public void receiveInteraction(InteractionClassHandle interaction, ParameterHandleValueMap values, byte[] tag,
                                 OrderType sent, TransportationType transport, LogicalTime time,
                                 OrderType received, MessageRetractionHandle retraction) {
    receiveInteraction(interaction, values, tag, sent, transport, time, received);
  }

  // ---- the steps ----

  private boolean follow(LogicalTimeFactory times, LogicalTimeIntervalFactory intervals) throws Exception {
    ObjectClassHandle vehicle = myRti.getObjectClassHandle("Vehicle");
    myPosition = myRti.getAttributeHandle(vehicle, "position");
    InteractionClassHandle event = myRti.getInteractionClassHandle("Event");
    mySerial = myRti.getParameterHandle(event, "serial");
    AttributeHandleSet attributes = myRti.getAttributeHandleSetFactory().create();
    attributes.add(myPosition);
    myRti.subscribeObjectClassAttributes(vehicle, attributes);
    myRti.subscribeInteractionClass(event);
    return myJudge.follow(new TimedJudge.Federate() {
      @Override
      public void evoke() throws Exception {
        myRti.evokeMultipleCallbacks(0.02, 0.1);
      }
      @Override
      public void enableTimeRegulation() throws Exception {
        myRti.enableTimeRegulation(intervals.decode(bytesOf(1.0), 0));
      }
      @Override
      public void enableTimeConstrained() throws Exception {
        myRti.enableTimeConstrained();
      }
      @Override
      public void registerPoint(String label) throws Exception {
        myRti.registerFederationSynchronizationPoint(label, new byte[0]);
      }
      @Override
      public void achievePoint(String label) throws Exception {
        myRti.synchronizationPointAchieved(label);
      }
      @Override
      public void timeAdvanceRequest(int step) throws Exception {
        myRti.timeAdvanceRequest(times.decode(bytesOf(step), 0));
      }
    });
  }

  private int run() throws Exception {
    RtiFactory factory = RtiFactoryFactory.getRtiFactory();
    myRti = factory.createRtiAmbassador();
    try {
      myRti.createFederationExecution(myJudge.federation, new File(myJudge.fom).toURI().toURL());
    } catch (FederationExecutionAlreadyExists exists) {
      // The lead created it.
    }
    LogicalTimeFactory times = factory.getLogicalTimeFactory();
    LogicalTimeIntervalFactory intervals = factory.getLogicalTimeIntervalFactory();
    myRti.joinFederationExecution(myJudge.role, myJudge.federation, this, new MobileFederateServices(times, intervals));
    myJudge.say("joined " + myJudge.federation);
    boolean ok = follow(times, intervals);
    myRti.resignFederationExecution(ResignAction.DELETE_OBJECTS);
    // The last to leave destroys the federation.
    long end = System.nanoTime() + 5_000_000_000L;
    while (true) {
      try {
        myRti.destroyFederationExecution(myJudge.federation);
        break;
      } catch (FederatesCurrentlyJoined joined) {
        if (System.nanoTime() > end) break;
        Thread.sleep(100);
      } catch (FederationExecutionDoesNotExist gone) {
        break;
      }
    }
    return ok ? 0 : 1;
  }

  public static void main(String[] args) {
    TimedFollower1516 follower = new TimedFollower1516(args);
    int status;
    try {
      status = follower.run();
    } catch (Exception failed) {
      follower.myJudge.say("FAILED: " + failed);
      status = 1;
    }
    System.exit(status);
  }
}
