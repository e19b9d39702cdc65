import hla.rti.ArrayIndexOutOfBounds;
import hla.rti.AttributeHandleSet;
import hla.rti.FederatesCurrentlyJoined;
import hla.rti.FederationExecutionAlreadyExists;
import hla.rti.FederationExecutionDoesNotExist;
import hla.rti.LogicalTime;
import hla.rti.LogicalTimeFactory;
import hla.rti.LogicalTimeInterval;
import hla.rti.LogicalTimeIntervalFactory;
import hla.rti.MobileFederateServices;
import hla.rti.ReceivedInteraction;
import hla.rti.ReflectedAttributes;
import hla.rti.ResignAction;
import hla.rti.jlc.NullFederateAmbassador;
import hla.rti.jlc.RTIambassadorEx;
import hla.rti.jlc.RtiFactory;
import hla.rti.jlc.RtiFactoryFactory;
import java.io.File;
import java.nio.ByteBuffer;
import java.nio.charset.StandardCharsets;

/**
 * The demo's Java follower of the HLA 1.3 time-managed lead (example-timed13), written only to the standard
 * hla.rti API: it regulates and is constrained, advances in lock-step with the lead and reports every
 * time-stamped position and Event it receives, then its verdict. An HLA 1.3 federate brings its own logical
 * time; this one is a double in eight big-endian bytes, as the lead's time library encodes it. Its settings come
 * from the RID file that RTI_RID_FILE names. The lead sends the position as the text "east north" and the
 * Event's serial as decimal text.
 *
 * <p>Arguments: --federation NAME --fom FILE (the FED file) [--steps N] [--timeout SECONDS]; the RID is the file
 * RTI_RID_FILE names.
 */
public final class TimedFollower13 extends NullFederateAmbassador {
  /** The federate's logical time: a double. */
  static final class Time implements LogicalTime {
    double value;

    Time(double value) {
      this.value = value;
    }

    static double of(LogicalTime time) {
      return ((Time) time).value;
    }

    @Override public void decreaseBy(LogicalTimeInterval subtrahend) { value -= Interval.of(subtrahend); }
    @Override public void encode(byte[] buffer, int offset) { ByteBuffer.wrap(buffer, offset, 8).putDouble(value); }
    @Override public int encodedLength() { return 8; }
    @Override public void increaseBy(LogicalTimeInterval addend) { value += Interval.of(addend); }
    @Override public boolean isEqualTo(LogicalTime other) { return value == of(other); }
    @Override public boolean isFinal() { return value == Double.MAX_VALUE; }
    @Override public boolean isGreaterThan(LogicalTime other) { return value > of(other); }
    @Override public boolean isGreaterThanOrEqualTo(LogicalTime other) { return value >= of(other); }
    @Override public boolean isInitial() { return value == 0; }
    @Override public boolean isLessThan(LogicalTime other) { return value < of(other); }
    @Override public boolean isLessThanOrEqualTo(LogicalTime other) { return value <= of(other); }
    @Override public void setFinal() { value = Double.MAX_VALUE; }
    @Override public void setInitial() { value = 0; }
    @Override public void setTo(LogicalTime other) { value = of(other); }
    @Override
    public LogicalTimeInterval subtract(LogicalTime subtrahend) {
      return new Interval(value - of(subtrahend));
    }
    @Override public String toString() { return TimedJudge.format(value); }
  }

  /** The federate's logical time interval: a double. */
  static final class Interval implements LogicalTimeInterval {
    double value;

    Interval(double value) {
      this.value = value;
    }

    static double of(LogicalTimeInterval interval) {
      return ((Interval) interval).value;
    }

    @Override public void encode(byte[] buffer, int offset) { ByteBuffer.wrap(buffer, offset, 8).putDouble(value); }
    @Override public int encodedLength() { return 8; }
    @Override public boolean isEpsilon() { return value == Double.MIN_VALUE; }
    @Override public boolean isEqualTo(LogicalTimeInterval other) { return value == of(other); }
    @Override public boolean isGreaterThan(LogicalTimeInterval other) { return value > of(other); }
    @Override public boolean isGreaterThanOrEqualTo(LogicalTimeInterval other) { return value >= of(other); }
    @Override public boolean isLessThan(LogicalTimeInterval other) { return value < of(other); }
    @Override public boolean isLessThanOrEqualTo(LogicalTimeInterval other) { return value <= of(other); }
    @Override public boolean isZero() { return value == 0; }
    @Override public void setEpsilon() { value = Double.MIN_VALUE; }
    @Override public void setTo(LogicalTimeInterval other) { value = of(other); }
    @Override public void setZero() { value = 0; }
    @Override
    public LogicalTimeInterval subtract(LogicalTimeInterval subtrahend) {
      return new Interval(value - of(subtrahend));
    }
    @Override public String toString() { return TimedJudge.format(value); }
  }

  static final class TimeFactory implements LogicalTimeFactory {
    @Override
    public LogicalTime decode(byte[] buffer, int offset) {
      return new Time(ByteBuffer.wrap(buffer, offset, 8).getDouble());
    }
    @Override public LogicalTime makeInitial() { return new Time(0); }
  }

  static final class IntervalFactory implements LogicalTimeIntervalFactory {
    @Override
    public LogicalTimeInterval decode(byte[] buffer, int offset) {
      return new Interval(ByteBuffer.wrap(buffer, offset, 8).getDouble());
    }
    @Override public LogicalTimeInterval makeEpsilon() { return new Interval(Double.MIN_VALUE); }
    @Override public LogicalTimeInterval makeZero() { return new Interval(0); }
  }

  private final TimedJudge myJudge;
  private RTIambassadorEx myRti;
  private int myPosition;
  private int mySerial;
  private int myTimestamp;

  private TimedFollower13(String[] args) {
    myJudge = new TimedJudge("java13", args, false);
  }

  private static String text(byte[] bytes) {
    return bytes == null ? "" : new String(bytes, StandardCharsets.ISO_8859_1);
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
    myJudge.granted = Time.of(time);
  }

  @Override
  public void timeConstrainedEnabled(LogicalTime time) {
    myJudge.constrained = true;
    myJudge.granted = Time.of(time);
  }

  @Override
  public void timeAdvanceGrant(LogicalTime time) {
    myJudge.granted = Time.of(time);
    myJudge.advancing = false;
  }

  @Override
  public void discoverObjectInstance(int object, int objectClass, String name) {
    myJudge.discovered = true;
    myJudge.say("discovered " + name);
  }

  @Override
  public void reflectAttributeValues(int object, ReflectedAttributes values, byte[] tag, LogicalTime time,
                                     hla.rti.EventRetractionHandle retraction) {
    try {
      for (int i = 0; i < values.size(); ++i) {
        if (values.getAttributeHandle(i) != myPosition) continue;
        String value = text(values.getValue(i));
        int step = -1;
        String[] parts = value.split(" ");
        try {
          if (parts.length == 2)
            step = TimedJudge.positionStep(Integer.parseInt(parts[0]), Integer.parseInt(parts[1]));
        } catch (NumberFormatException unreadable) {
          step = -1;
        }
        myJudge.deliver('p', Time.of(time), step, values.getOrderType(i) == myTimestamp, "position (" + value + ")");
      }
    } catch (ArrayIndexOutOfBounds impossible) {
      myJudge.say("FAILED: " + impossible);
    }
  }

  @Override
  public void receiveInteraction(int interaction, ReceivedInteraction values, byte[] tag, LogicalTime time,
                                 hla.rti.EventRetractionHandle retraction) {
    try {
      for (int i = 0; i < values.size(); ++i) {
        if (values.getParameterHandle(i) != mySerial) continue;
        String value = text(values.getValue(i));
        int step = value.matches("[0-9]{1,4}") ? Integer.parseInt(value) : -1;
        myJudge.deliver('e', Time.of(time), step, values.getOrderType() == myTimestamp, "Event " + value);
      }
    } catch (ArrayIndexOutOfBounds impossible) {
      myJudge.say("FAILED: " + impossible);
    }
  }

  // ---- the steps ----

  private boolean follow(RtiFactory factory) throws Exception {
    int vehicle = myRti.getObjectClassHandle("Vehicle");
    myPosition = myRti.getAttributeHandle("position", vehicle);
    int event = myRti.getInteractionClassHandle("Event");
    mySerial = myRti.getParameterHandle("serial", event);
    myTimestamp = myRti.getOrderingHandle("timestamp");
    AttributeHandleSet attributes = factory.createAttributeHandleSet();
    attributes.add(myPosition);
    myRti.subscribeObjectClassAttributes(vehicle, attributes);
    myRti.subscribeInteractionClass(event);
    return myJudge.follow(new TimedJudge.Federate() {
      @Override
      public void evoke() throws Exception {
        myRti.tick(0.02, 0.1);
      }
      @Override
      public void enableTimeRegulation() throws Exception {
        myRti.enableTimeRegulation(new Time(0), new Interval(1));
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
        myRti.timeAdvanceRequest(new Time(step));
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
    myRti.joinFederationExecution(myJudge.role, myJudge.federation, this,
                                  new MobileFederateServices(new TimeFactory(), new IntervalFactory()));
    myJudge.say("joined " + myJudge.federation);
    boolean ok = follow(factory);
    myRti.resignFederationExecution(ResignAction.DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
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
    TimedFollower13 follower = new TimedFollower13(args);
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
