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
import java.util.HashSet;
import java.util.Set;

/**
 * The demo's Java follower of the IEEE 1516-2010 time-managed lead (example-timed2010), written only to the
 * standard hla.rti1516e API: it regulates and is constrained, advances in lock-step with the lead and reports
 * every time-stamped position and Event it receives, then its verdict.
 *
 * <p>Arguments: --federation NAME --fom FILE --rid FILE [--steps N] [--timeout SECONDS].
 */
public final class TimedFollower1516e extends NullFederateAmbassador {
  private final TimedJudge myJudge;
  private final Set<String> myAnnounced = new HashSet<>();
  private final Set<String> mySynchronized = new HashSet<>();
  private boolean myRegulating;
  private boolean myConstrained;
  private RTIambassador myRti;
  private AttributeHandle myPosition;
  private ParameterHandle mySerial;

  private TimedFollower1516e(String[] args) {
    myJudge = new TimedJudge("java2010", args);
  }

  private static double valueOf(LogicalTime time) {
    return time instanceof HLAfloat64Time ? ((HLAfloat64Time) time).getValue() : -1;
  }

  // ---- callbacks ----

  @Override
  public void announceSynchronizationPoint(String label, byte[] tag) {
    myAnnounced.add(label);
  }

  @Override
  public void federationSynchronized(String label, FederateHandleSet failed) {
    mySynchronized.add(label);
  }

  @Override
  public void timeRegulationEnabled(LogicalTime time) {
    myRegulating = true;
    myJudge.granted = valueOf(time);
  }

  @Override
  public void timeConstrainedEnabled(LogicalTime time) {
    myConstrained = true;
    myJudge.granted = valueOf(time);
  }

  @Override
  public void timeAdvanceGrant(LogicalTime time) {
    myJudge.granted = valueOf(time);
    myJudge.advancing = false;
  }

  @Override
  public void discoverObjectInstance(ObjectInstanceHandle object, ObjectClassHandle objectClass, String name) {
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

  private boolean await(String what, TimedJudge.Condition condition) throws Exception {
    return myJudge.await(what, () -> myRti.evokeMultipleCallbacks(0.02, 0.1), condition);
  }

  private boolean meet(String label) throws Exception {
    String name = "the point \"" + label + "\"";
    if (!await(name + "'s announcement", () -> myAnnounced.contains(label))) return false;
    myRti.synchronizationPointAchieved(label);
    if (!await("the federation's synchronization at " + name, () -> mySynchronized.contains(label))) return false;
    myJudge.say("synchronized at " + name);
    return true;
  }

  private boolean follow(HLAfloat64TimeFactory times) throws Exception {
    ObjectClassHandle vehicle = myRti.getObjectClassHandle("Vehicle");
    myPosition = myRti.getAttributeHandle(vehicle, "position");
    InteractionClassHandle event = myRti.getInteractionClassHandle("Event");
    mySerial = myRti.getParameterHandle(event, "serial");
    AttributeHandleSet attributes = myRti.getAttributeHandleSetFactory().create();
    attributes.add(myPosition);
    myRti.subscribeObjectClassAttributes(vehicle, attributes);
    myRti.subscribeInteractionClass(event);
    myRti.enableTimeRegulation(times.makeInterval(1.0));
    if (!await("the time regulation", () -> myRegulating)) return false;
    myRti.enableTimeConstrained();
    if (!await("the time constraint", () -> myConstrained)) return false;
    myJudge.say("regulating with lookahead 1 and constrained at time " + TimedJudge.format(myJudge.granted));
    myRti.registerFederationSynchronizationPoint("ready", new byte[0]);
    if (!meet("ready")) return false;
    for (int step = 1; step <= myJudge.steps; ++step) {
      myJudge.requested = step;
      myJudge.advancing = true;
      myRti.timeAdvanceRequest(times.makeTime(step));
      if (!await("the time advance grant", () -> !myJudge.advancing)) return false;
      if (myJudge.granted != step) {
        myJudge.say("FAILED: granted " + TimedJudge.format(myJudge.granted) + " after asking for " + step);
        return false;
      }
      myJudge.say("granted " + TimedJudge.format(myJudge.granted));
    }
    return meet("done") && myJudge.verdict();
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
