import hla.rti1516e.AttributeHandle;
import hla.rti1516e.AttributeHandleSet;
import hla.rti1516e.AttributeHandleValueMap;
import hla.rti1516e.CallbackModel;
import hla.rti1516e.FederateHandle;
import hla.rti1516e.FederateHandleSet;
import hla.rti1516e.InteractionClassHandle;
import hla.rti1516e.LogicalTime;
import hla.rti1516e.MessageRetractionHandle;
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
import hla.rti1516e.exceptions.FederatesCurrentlyJoined;
import hla.rti1516e.exceptions.FederationExecutionAlreadyExists;
import hla.rti1516e.exceptions.FederationExecutionDoesNotExist;
import hla.rti1516e.exceptions.RTIexception;
import hla.rti1516e.time.HLAfloat64Time;
import hla.rti1516e.time.HLAfloat64TimeFactory;
import java.io.File;
import java.net.URL;
import java.nio.ByteBuffer;

/**
 * The demo's Java follower of the IEEE 1516-2010 time-managed lead (example-timed2010), written only to the
 * standard hla.rti1516e API: it regulates and is constrained, advances in lock-step with the lead and reports
 * every time-stamped position and Event it receives, then its verdict.
 *
 * <p>Arguments: --federation NAME --fom FILE --rid FILE [--steps N] [--timeout SECONDS].
 */
@SuppressWarnings("rawtypes")
public final class TimedFollower1516e extends NullFederateAmbassador {
  private final TimedJudge myJudge;
  private RTIambassador myRti;
  private AttributeHandle myPosition;
  private ParameterHandle mySerial;

  private TimedFollower1516e(String[] args) {
    myJudge = new TimedJudge("java2010", args, true);
  }

  private static double valueOf(LogicalTime time) {
    return time instanceof HLAfloat64Time ? ((HLAfloat64Time) time).getValue() : -1;
  }

  // ---- callbacks ----

  @Override
  public void announceSynchronizationPoint(String label, byte[] tag) {
    myJudge.announced.add(label);
  }

  @Override
  public void federationSynchronized(String label, FederateHandleSet failed) {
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
  public void discoverObjectInstance(ObjectInstanceHandle object, ObjectClassHandle objectClass, String name,
                                     FederateHandle producer) {
    discoverObjectInstance(object, objectClass, name);
  }

  private void reflected(AttributeHandleValueMap values, LogicalTime time, OrderType received) {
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
                                     OrderType sent, TransportationTypeHandle transport, LogicalTime time,
                                     OrderType received, SupplementalReflectInfo info) {
    reflected(values, time, received);
  }

  @Override
  public void reflectAttributeValues(ObjectInstanceHandle object, AttributeHandleValueMap values, byte[] tag,
                                     OrderType sent, TransportationTypeHandle transport, LogicalTime time,
                                     OrderType received, MessageRetractionHandle retraction,
                                     SupplementalReflectInfo info) {
    reflected(values, time, received);
  }

  private void receivedEvent(ParameterHandleValueMap values, LogicalTime time, OrderType received) {
    byte[] bytes = values.get(mySerial);
    int step = bytes != null && bytes.length == 4 ? ByteBuffer.wrap(bytes).getInt() : -1;
    myJudge.deliver('e', valueOf(time), step, received == OrderType.TIMESTAMP,
                    step >= 0 ? "Event " + step : "an unreadable Event");
  }

  @Override
  public void receiveInteraction(InteractionClassHandle interaction, ParameterHandleValueMap values, byte[] tag,
                                 OrderType sent, TransportationTypeHandle transport, LogicalTime time,
                                 OrderType received, SupplementalReceiveInfo info) {
    receivedEvent(values, time, received);
  }

  @Override
  public void receiveInteraction(InteractionClassHandle interaction, ParameterHandleValueMap values, byte[] tag,
                                 OrderType sent, TransportationTypeHandle transport, LogicalTime time,
                                 OrderType received, MessageRetractionHandle retraction,
                                 SupplementalReceiveInfo info) {
    receivedEvent(values, time, received);
  }

  // ---- the steps ----

  private boolean follow(HLAfloat64TimeFactory times) throws Exception {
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
        myRti.enableTimeRegulation(times.makeInterval(1.0));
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
        myRti.timeAdvanceRequest(times.makeTime(step));
      }
    });
  }

  private int run() throws Exception {
    myRti = RtiFactoryFactory.getRtiFactory().getRtiAmbassador();
    myRti.connect(this, CallbackModel.HLA_EVOKED, "RTI_RID_FILE " + myJudge.rid);
    try {
      myRti.createFederationExecution(myJudge.federation, new URL[] {new File(myJudge.fom).toURI().toURL()},
                                      "HLAfloat64Time");
    } catch (FederationExecutionAlreadyExists exists) {
      // The lead created it.
    }
    myRti.joinFederationExecution(myJudge.role, "java2010", myJudge.federation);
    myJudge.say("joined " + myJudge.federation);
    boolean ok = follow((HLAfloat64TimeFactory) myRti.getTimeFactory());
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
    myRti.disconnect();
    return ok ? 0 : 1;
  }

  public static void main(String[] args) {
    TimedFollower1516e follower = new TimedFollower1516e(args);
    int status;
    try {
      status = follower.run();
    } catch (RTIexception | RuntimeException failed) {
      follower.myJudge.say("FAILED: " + failed);
      status = 1;
    } catch (Exception failed) {
      follower.myJudge.say("FAILED: " + failed);
      status = 1;
    }
    System.exit(status);
  }
}
