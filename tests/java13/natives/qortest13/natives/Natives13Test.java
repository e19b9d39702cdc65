package qortest13.natives;

import com.qor.qorrti.jni.RTIambassador;
import hla.rti.*;
import hla.rti.jlc.NullFederateAmbassador;
import hla.rti.jlc.RTIambassadorEx;
import hla.rti.jlc.RtiFactory;
import hla.rti.jlc.RtiFactoryFactory;
import java.nio.ByteBuffer;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.atomic.AtomicInteger;

/**
 * libjbind13 in a Java virtual machine: the exceptions that reach Java with their texts, the refusals of
 * malformed messages and of region values that name no live region, the region natives from several threads,
 * and callbacks that throw.
 *
 *   Natives13Test FEDFILE        the checks, in a federation of their own (DDM on)
 *   Natives13Test FEDFILE disabled  the texts of the region services while DDM is off
 *   Natives13Test FEDFILE close|closeAsync  an ambassador closed inside its callback
 */
public final class Natives13Test {
  private static int passed;
  private static int failed;

  private static void check(boolean ok, String what) {
    if (ok) {
      ++passed;
    } else {
      ++failed;
      System.out.println("FAILED " + what);
    }
  }

  private interface Call {
    void run() throws Exception;
  }

  /** The call raises the class with a message holding the text. */
  private static void raises(Call call, Class<?> expected, String text, String what) {
    try {
      call.run();
      check(false, what + ": nothing raised");
    } catch (Throwable t) {
      boolean ok = t.getClass() == expected && (text == null || (t.getMessage() != null && t.getMessage().contains(text)));
      check(ok, what + ": " + t);
      if (ok) System.out.println("raised " + what + ": " + t);
    }
  }

  // ---- raw messages to the natives ----

  private static ByteBuffer start(RTIambassador raw) {
    ByteBuffer buffer = raw.messageBuf();
    buffer.clear();
    return buffer;
  }

  private static void putText(ByteBuffer buffer, String text) {
    byte[] bytes = text.getBytes(StandardCharsets.UTF_8);
    buffer.putInt(bytes.length + 1).put(bytes).put((byte) 0);
  }

  private static void rawMessages(RTIambassador raw, long region) {
    ByteBuffer b = start(raw);
    b.putInt(3).put("abc".getBytes(StandardCharsets.US_ASCII));
    raises(() -> raw.createFederationExecution(raw.factory()), RuntimeException.class,
           "unexpected exception thrown from C++ RTI", "an unterminated federation name");
    start(raw).putInt(Integer.MAX_VALUE);
    raises(() -> raw.destroyFederationExecution(raw.factory()), RuntimeException.class,
           "unexpected exception thrown from C++ RTI", "a name whose count runs past the buffer");
    start(raw).putInt(2).put((byte) 'V').put((byte) 'e');
    raises(() -> raw.getObjectClassHandle(raw.factory()), NameNotFound.class, "not terminated",
           "an unterminated name to look up");
    // The same for a service that does not declare NameNotFound: the unexpected exception, never a checked
    // exception its caller cannot expect.
    start(raw).putInt(2).put((byte) 'V').put((byte) 'e');
    raises(() -> raw.getObjectInstanceHandle(raw.factory()), RuntimeException.class,
           "unexpected exception thrown from C++ RTI", "an unterminated object name to look up");
    start(raw).putInt(1).putInt(-1);
    raises(() -> raw.publishObjectClass(raw.factory()), RuntimeException.class,
           "unexpected exception thrown from C++ RTI", "a negative count of attribute handles");
    b = start(raw).putInt(1).putInt(321);
    for (int i = 0; i < 321; ++i) b.putInt(i + 1);
    raises(() -> raw.publishObjectClass(raw.factory()), RuntimeException.class,
           "unexpected exception thrown from C++ RTI", "a set of 321 attribute handles");
    start(raw).putInt(1).putInt(2).putInt(1).putInt(320);
    raises(() -> raw.publishObjectClass(raw.factory()), RuntimeException.class,
           "unexpected exception thrown from C++ RTI", "attribute handle 320");
    start(raw).putInt(1).putInt(1).putInt(5).putInt(-1);
    raises(() -> raw.registerObjectInstanceWithRegion2(raw.factory()), RuntimeException.class,
           "unexpected exception thrown from C++ RTI", "a negative count of regions");
    start(raw).putInt(1).putInt(1).putInt(5).putInt(0);
    raises(() -> raw.registerObjectInstanceWithRegion2(raw.factory()), RuntimeException.class,
           "unexpected exception thrown from C++ RTI", "fewer regions than attributes");
    start(raw).putInt(1).putInt(1).putInt(5).putInt(1).putLong(region + 8);
    raises(() -> raw.registerObjectInstanceWithRegion2(raw.factory()), RegionNotKnown.class, null,
           "a region value beside a live one");
    start(raw).putInt(-5);
    raises(() -> raw.registerFederationSynchronizationPoint2(raw.factory()), RuntimeException.class,
           "unexpected exception thrown from C++ RTI", "a label whose count is negative");
    b = start(raw).putInt(1).putInt(1).putInt(7).putInt(Integer.MAX_VALUE);
    raises(() -> raw.updateAttributeValues3(raw.factory()), RuntimeException.class,
           "unexpected exception thrown from C++ RTI", "a value whose length runs past the buffer");
    b = start(raw).putInt(1).putInt(0);
    putText(b, "tag");
    b.putInt(3).put(new byte[3]);
    raises(() -> raw.updateAttributeValues1(raw.factory()), RuntimeException.class,
           "unexpected exception thrown from C++ RTI", "an encoded time shorter than the time library's");
    start(raw).putLong(0x1234);
    raises(() -> raw.notifyAboutRegionModification(raw.factory()), RegionNotKnown.class, null,
           "a region value that no createRegion returned");
    raises(() -> raw.federateSaveBegun(0x4321), RTIinternalError.class, "finalized or never made",
           "an ambassador pointer the RTI never made");
    raises(() -> raw.tick1(0x4321), RTIinternalError.class, "finalized or never made",
           "a message factory pointer the RTI never made");
  }

  // ---- region objects ----

  private static void forgedRegions() {
    raises(() -> new com.qor.qorrti.jni.Region(0, false).getRangeLowerBound(0, 0), RuntimeException.class,
           "Null C++ object; contact RTI support", "a region object without a region");
    raises(() -> new com.qor.qorrti.jni.Region(0x1000, false).getSpaceHandle(), IllegalStateException.class,
           "never made by this RTI",
           "a region object over an address that no region has");
    raises(() -> new com.qor.qorrti.jni.Region(0x1000, false).setRangeUpperBound(0, 0, -1), IllegalArgumentException.class,
           "does not fit 32 bits", "a negative bound");
    // An owning object over no live region is finalized without touching anything.
    new com.qor.qorrti.jni.Region(0x2000, true).finalizeNative();
    check(true, "an owning region object over no live region finalized");
  }

  private static void liveRegion(RTIambassadorEx rti) throws Exception {
    int road = rti.getRoutingSpaceHandle("Road");
    int distance = rti.getDimensionHandle("Distance", road);
    Region region = rti.createRegion(road, 1);
    region.setRangeUpperBound(0, distance, 4294967295L);
    region.setRangeLowerBound(0, distance, 7);
    // The region's bounds are the RTI's once it hears of the modification.
    rti.notifyAboutRegionModification(region);
    check(region.getRangeUpperBound(0, distance) == 4294967295L, "the largest bound reads back unsigned");
    check(region.getRangeLowerBound(0, distance) == 7, "a bound reads back: " + region.getRangeLowerBound(0, distance));
    raises(() -> region.setRangeLowerBound(0, distance, 4294967296L), IllegalArgumentException.class,
           "does not fit 32 bits", "a bound of 2^32");
    check(region.getRangeLowerBound(0, distance) == 7, "a refused bound leaves the region");
    raises(() -> region.getRangeLowerBound(0, 999), ArrayIndexOutOfBounds.class, null, "an unknown dimension");
    int token = rti.getRegionToken(region);
    Region found = rti.getRegion(token);
    check(found.getRangeLowerBound(0, distance) == 7, "the region of the token has the bounds");
    check(rti.getRegionToken(found) == token, "the region of the token has the token");
    raises(() -> rti.getRegion(token + 1000), RegionNotKnown.class, null, "a token of no region");

    RTIambassador raw = (RTIambassador) fieldOf(rti, "myNative");
    rawMessages(raw, ((com.qor.qorrti.jni.Region) region).nativePointer());

    // Readers on other threads while the region is deleted: each read answers or raises, none reaches a
    // deleted region.
    AtomicInteger reads = new AtomicInteger();
    AtomicInteger refusals = new AtomicInteger();
    AtomicInteger others = new AtomicInteger();
    List<Thread> readers = new ArrayList<>();
    for (int i = 0; i < 4; ++i) {
      Thread t = new Thread(() -> {
        for (int n = 0; n < 2000; ++n) {
          try {
            region.getRangeUpperBound(0, distance);
            reads.incrementAndGet();
          } catch (IllegalStateException e) {
            refusals.incrementAndGet();
          } catch (Throwable e) {
            others.incrementAndGet();
          }
        }
      });
      readers.add(t);
      t.start();
    }
    Thread.sleep(5);
    rti.deleteRegion(region);
    for (Thread t : readers) t.join(30000);
    check(others.get() == 0 && reads.get() + refusals.get() == 8000, "readers during the deletion: " + reads + " read, "
          + refusals + " refused, " + others + " other");
    raises(() -> region.getRangeLowerBound(0, distance), IllegalStateException.class, "deleted", "a deleted region");
    raises(() -> rti.deleteRegion(region), RegionNotKnown.class, null, "a region deleted twice");
    raises(() -> rti.getRegionToken(region), RegionNotKnown.class, null, "the token of a deleted region");
    // The region of a token is another face of the same region: it ends with the region.
    Region other = rti.createRegion(road, 1);
    Region face = rti.getRegion(rti.getRegionToken(other));
    rti.deleteRegion(other);
    raises(() -> face.getRangeLowerBound(0, distance), IllegalStateException.class, "deleted",
           "the region of a token after the region's deletion");
    raises(() -> rti.notifyAboutRegionModification(face), RegionNotKnown.class, null,
           "a service with the region of a token after the region's deletion");
    Region first = rti.createRegion(road, 1);
    Region second = rti.getRegion(rti.getRegionToken(first));
    rti.deleteRegion(second);
    raises(() -> first.getRangeLowerBound(0, distance), IllegalStateException.class, "deleted",
           "a region after the deletion of the region of its token");
    // Regions of tokens that Java owns go with their objects, also from the collector's thread.
    for (int i = 0; i < 50; ++i) {
      Region r = rti.createRegion(road, 1);
      rti.getRegion(rti.getRegionToken(r));
      rti.deleteRegion(r);
    }
    System.gc();
    Thread.sleep(200);
    check(true, "regions of tokens collected");
  }

  private static Object fieldOf(Object object, String name) throws Exception {
    java.lang.reflect.Field field = object.getClass().getDeclaredField(name);
    field.setAccessible(true);
    return field.get(object);
  }

  // ---- a federate whose callbacks throw ----

  private static final class Thrower extends NullFederateAmbassador {
    volatile boolean announced;
    volatile boolean synchronizedOn;

    @Override
    public void announceSynchronizationPoint(String label, byte[] tag) throws FederateInternalError {
      announced = true;
      throw new FederateInternalError("boom", 7);
    }

    @Override
    public void federationSynchronized(String label) {
      synchronizedOn = true;
      throw new NullPointerException("npe");
    }
  }

  private static boolean tickUntil(RTIambassadorEx rti, java.util.function.BooleanSupplier done) throws Exception {
    long end = System.nanoTime() + 30_000_000_000L;
    while (!done.getAsBoolean()) {
      if (System.nanoTime() > end) return false;
      rti.tick(0.01, 0.05);
    }
    return true;
  }

  private static void joined(String fedFile) throws Exception {
    RtiFactory factory = RtiFactoryFactory.getRtiFactory();
    RTIambassadorEx rti = factory.createRtiAmbassador();
    AttributeHandleSet attributes = factory.createAttributeHandleSet();
    SuppliedAttributes values = factory.createSuppliedAttributes();

    raises(() -> rti.getObjectClassHandle("Vehicle"), FederateNotExecutionMember.class, null,
           "a look-up before the join");
    // Before the join each native reaches its service, whose FederateNotExecutionMember its API method declares:
    // the untimed and both timed forms of the retractable sends among them.
    SuppliedParameters parameters = factory.createSuppliedParameters();
    LogicalTime time = new com.qor.qorrti.LogicalTimeDouble(1.0);
    Object[][] beforeJoin = {
        {"publishObjectClass", (Call) () -> rti.publishObjectClass(1, attributes)},
        {"unpublishObjectClass", (Call) () -> rti.unpublishObjectClass(1)},
        {"subscribeInteractionClass", (Call) () -> rti.subscribeInteractionClass(1)},
        {"registerObjectInstance", (Call) () -> rti.registerObjectInstance(1)},
        {"updateAttributeValues untimed", (Call) () -> rti.updateAttributeValues(1, values, new byte[0])},
        {"updateAttributeValues timed", (Call) () -> rti.updateAttributeValues(1, values, new byte[0], time)},
        {"sendInteraction untimed", (Call) () -> rti.sendInteraction(1, parameters, new byte[0])},
        {"sendInteraction timed", (Call) () -> rti.sendInteraction(1, parameters, new byte[0], time)},
        {"deleteObjectInstance untimed", (Call) () -> rti.deleteObjectInstance(1, new byte[0])},
        {"deleteObjectInstance timed", (Call) () -> rti.deleteObjectInstance(1, new byte[0], time)},
        {"localDeleteObjectInstance", (Call) () -> rti.localDeleteObjectInstance(1)},
        {"timeAdvanceRequest", (Call) () -> rti.timeAdvanceRequest(time)},
        {"enableTimeConstrained", (Call) () -> rti.enableTimeConstrained()},
        {"federateSaveBegun", (Call) () -> rti.federateSaveBegun()},
    };
    for (Object[] c : beforeJoin) {
      raises((Call) c[1], FederateNotExecutionMember.class, null, c[0] + " before the join");
    }
    // A federate handle set or a value set of negative count reaches the service empty, and the rest of the
    // message after it is read.
    RTIambassador raw = (RTIambassador) fieldOf(rti, "myNative");
    Object[][] negativeCounts = {
        {"a negative count of federate handles", (Call) () -> {
          ByteBuffer b = start(raw);
          putText(b, "label");
          putText(b, "tag");
          b.putInt(-1);
          raw.registerFederationSynchronizationPoint2(raw.factory());
        }},
        {"a negative count of attribute values", (Call) () -> {
          putText(start(raw).putInt(1).putInt(-1), "tag");
          raw.updateAttributeValues3(raw.factory());
        }},
        {"a negative count of parameter values", (Call) () -> {
          putText(start(raw).putInt(1).putInt(-2), "tag");
          raw.sendInteraction3(raw.factory());
        }},
    };
    for (Object[] c : negativeCounts) {
      raises((Call) c[1], FederateNotExecutionMember.class, null, c[0] + " before the join");
    }
    try {
      rti.getObjectClassHandle("Vehicle");
    } catch (FederateNotExecutionMember e) {
      check(e.getMessage() != null && e instanceof RTIexception, "the reason of the RTI's exception");
      System.out.println("serial " + e.getSerial());
    }
    raises(() -> rti.updateAttributeValues(1, values, new byte[0], null), InvalidFederationTime.class, "is null",
           "a null time");
    raises(() -> rti.enableTimeRegulation(null, null), InvalidFederationTime.class, "is null",
           "a null federate time");
    raises(() -> rti.modifyLookahead(null), InvalidLookahead.class, "is null", "a null lookahead");
    raises(() -> rti.registerFederationSynchronizationPoint(null, null), NullPointerException.class,
           "must not be null", "a null label");
    raises(() -> rti.registerFederationSynchronizationPoint("a\u0000b", null), IllegalArgumentException.class,
           "zero byte", "a label holding a zero");
    raises(() -> rti.sendInteraction(1, factory.createSuppliedParameters(), new byte[] {1, 0, 2}),
           IllegalArgumentException.class, "zero byte", "a tag holding a zero");
    raises(() -> rti.deleteRegion(null), NullPointerException.class, "must not be null", "a null region");

    Thrower federate = new Thrower();
    // A refused join leaves nothing behind: the join after it succeeds.
    raises(() -> rti.joinFederationExecution("Natives13", "NoSuchFederation13", federate),
           FederationExecutionDoesNotExist.class, null, "a join of a federation that does not exist");
    raises(() -> rti.joinFederationExecution("Natives13", "NoSuchFederation13", null), NullPointerException.class,
           "must not be null", "a join without a federate ambassador");
    try {
      rti.createFederationExecution("Natives13", new java.io.File(fedFile).toURI().toURL());
    } catch (FederationExecutionAlreadyExists e) {
      // left by nobody: each run has its own namespace
    }
    int handle = rti.joinFederationExecution("Natives13", "Natives13", federate);
    check(handle != 0, "a federate handle");
    raises(() -> rti.joinFederationExecution("Again", "Natives13", federate), FederateAlreadyExecutionMember.class,
           null, "a second join");
    int vehicle = rti.getObjectClassHandle("Vehicle");
    check(rti.getObjectClassHandle(rti.getObjectClassName(vehicle)) == vehicle,
          "a class name round trip: " + rti.getObjectClassName(vehicle));
    int position = rti.getAttributeHandle("position", vehicle);
    check(rti.getAttributeName(position, vehicle).equals("position"), "an attribute name round trip");
    check(rti.getRoutingSpaceName(rti.getAttributeRoutingSpaceHandle(position, vehicle)).equals("Road"),
          "the routing space of an attribute");
    check(rti.getTransportationName(rti.getTransportationHandle("reliable")).equals("reliable"),
          "a transportation round trip");
    check(rti.getOrderingName(rti.getOrderingHandle("timestamp")).equals("timestamp"), "an ordering round trip");
    raises(() -> rti.getObjectClassHandle("NoSuchClass"), NameNotFound.class, null, "an unknown class name");
    // A reason carrying characters of every UTF-8 length reaches Java unchanged.
    String wide = "Caf\u00e9\u4e2d\ud83d\ude00";
    raises(() -> rti.destroyFederationExecution(wide), FederationExecutionDoesNotExist.class, wide,
           "a reason holding characters beyond 16 bits");
    attributes.add(position);
    rti.publishObjectClass(vehicle, attributes);
    int car = rti.registerObjectInstance(vehicle, "NativeCar");
    check(rti.getObjectInstanceName(car).equals("NativeCar") && rti.getObjectClass(car) == vehicle,
          "a registered object");
    check(rti.isAttributeOwnedByFederate(car, position), "the owner of a registered object's attribute");
    raises(() -> rti.registerObjectInstance(vehicle, "NativeCar"), ObjectAlreadyRegistered.class, null,
           "a name registered twice");
    liveRegion(rti);

    rti.registerFederationSynchronizationPoint("p", "t".getBytes(StandardCharsets.UTF_8));
    check(tickUntil(rti, () -> federate.announced), "the announcement reached the throwing federate");
    rti.synchronizationPointAchieved("p");
    check(tickUntil(rti, () -> federate.synchronizedOn), "the synchronization reached the throwing federate");
    raises(() -> rti.synchronizationPointAchieved("never"), SynchronizationLabelNotAnnounced.class, null,
           "a label never announced");

    rti.resignFederationExecution(ResignAction.DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
    rti.destroyFederationExecution("Natives13");
    ((com.qor.qorrti.Rti13RtiAmbassador) rti).close();
    raises(() -> rti.getObjectClassHandle("Vehicle"), RTIinternalError.class, "finalized or never made",
           "a service after close");
    raises(rti::tick, RTIinternalError.class, "finalized or never made", "a tick after close");
  }

  private static void disabled(String fedFile) throws Exception {
    RtiFactory factory = RtiFactoryFactory.getRtiFactory();
    RTIambassadorEx rti = factory.createRtiAmbassador();
    rti.createFederationExecution("Disabled13", new java.io.File(fedFile).toURI().toURL());
    rti.joinFederationExecution("Disabled13", "Disabled13", new NullFederateAmbassador());
    raises(() -> rti.createRegion(1, 1), RTIinternalError.class, "createRegion disabled", "createRegion");
    raises(() -> rti.getRegionToken(new com.qor.qorrti.jni.Region(0x1000, false)), RTIinternalError.class,
           "getRegionToke disabled", "getRegionToken");
    raises(() -> rti.getRegion(1), RTIinternalError.class, "getRegio disabled", "getRegion");
    rti.resignFederationExecution(ResignAction.NO_ACTION);
    rti.destroyFederationExecution("Disabled13");
  }

  /** Under RTI_JAVA_FEDAMB_EXCEPTION_LEVEL 2 a callback's exception goes back into the RTI. */
  private static void levelTwo(String fedFile) throws Exception {
    RtiFactory factory = RtiFactoryFactory.getRtiFactory();
    RTIambassadorEx rti = factory.createRtiAmbassador();
    rti.createFederationExecution("Level13", new java.io.File(fedFile).toURI().toURL());
    Thrower federate = new Thrower();
    rti.joinFederationExecution("Level13", "Level13", federate);
    rti.registerFederationSynchronizationPoint("p", "t".getBytes(StandardCharsets.UTF_8));
    Throwable thrown = null;
    long end = System.nanoTime() + 30_000_000_000L;
    while (!federate.announced && System.nanoTime() < end) {
      try {
        rti.tick(0.01, 0.05);
      } catch (Throwable t) {
        thrown = t;
      }
    }
    check(federate.announced, "the announcement reached the throwing federate");
    System.out.println("tick raised " + thrown + (thrown instanceof RTIexception ? " serial " + ((RTIexception) thrown).getSerial() : ""));
    rti.resignFederationExecution(ResignAction.NO_ACTION);
    rti.destroyFederationExecution("Level13");
  }

  /** Closes its own ambassador inside the announcement's callback. */
  private static final class Closer extends NullFederateAmbassador {
    com.qor.qorrti.Rti13RtiAmbassador rti;
    volatile boolean closed;

    @Override
    public void announceSynchronizationPoint(String label, byte[] tag) {
      rti.close();
      closed = true;
    }
  }

  /**
   * A federate that closes its own ambassador inside a callback: inside tick, or ("async") on the RTI's own thread
   * while the federate waits outside the RTI. The ambassador goes once the callback is over; every service
   * after it is refused.
   */
  private static void closeInCallback(String fedFile, boolean async) throws Exception {
    RtiFactory factory = RtiFactoryFactory.getRtiFactory();
    RTIambassadorEx rti = factory.createRtiAmbassador();
    rti.createFederationExecution("Close13", new java.io.File(fedFile).toURI().toURL());
    Closer federate = new Closer();
    federate.rti = (com.qor.qorrti.Rti13RtiAmbassador) rti;
    rti.joinFederationExecution("Close13", "Close13", federate);
    rti.registerFederationSynchronizationPoint("p", "t".getBytes(StandardCharsets.UTF_8));
    long end = System.nanoTime() + 30_000_000_000L;
    while (!federate.closed && System.nanoTime() < end) {
      if (async) {
        Thread.sleep(20);
      } else {
        try {
          rti.tick(0.01, 0.05);
        } catch (RTIinternalError released) {
          break;
        }
      }
    }
    check(federate.closed, "the ambassador closed inside the callback");
    raises(() -> rti.tick(0.01, 0.05), RTIinternalError.class, "finalized or never made", "a tick after the close");
    raises(() -> rti.getObjectClassHandle("Vehicle"), RTIinternalError.class, "finalized or never made",
           "a service after the close");
    // Its federate may still be a member, or have taken the federation with it.
    RTIambassadorEx other = factory.createRtiAmbassador();
    try {
      other.destroyFederationExecution("Close13");
    } catch (FederatesCurrentlyJoined | FederationExecutionDoesNotExist left) {
      System.out.println("destroy refused " + left);
    }
  }

  /**
   * Run over an ambassador class without the field that keeps the federate ambassador: the join is refused
   * before the RTI holds the federate ambassador, so no federate joined.
   */
  private static void withoutFederateField(String fedFile) throws Exception {
    RtiFactory factory = RtiFactoryFactory.getRtiFactory();
    RTIambassadorEx rti = factory.createRtiAmbassador();
    rti.createFederationExecution("NoField13", new java.io.File(fedFile).toURI().toURL());
    raises(() -> rti.joinFederationExecution("NoField13", "NoField13", new NullFederateAmbassador()),
           RTIinternalError.class, "_fedamb_ptr", "a join without the field of the federate ambassador");
    rti.tick(0.01, 0.05);
    try {
      rti.destroyFederationExecution("NoField13");
      check(true, "nobody joined");
    } catch (FederatesCurrentlyJoined joined) {
      check(false, "the refused join left a federate: " + joined);
    }
  }

  public static void main(String[] args) {
    if (args.length > 0 && args[0].equals("load")) {
      // Only the load of the library, whose class lookups report what they miss.
      System.out.println("loaded " + new com.qor.qorrti.jni.Region(0, false));
      System.exit(0);
    }
    try {
      forgedRegions();
      if (args.length > 1 && args[1].equals("disabled")) disabled(args[0]);
      else if (args.length > 1 && args[1].equals("level2")) levelTwo(args[0]);
      else if (args.length > 1 && args[1].equals("noField")) withoutFederateField(args[0]);
      else if (args.length > 1 && args[1].startsWith("close")) closeInCallback(args[0], args[1].equals("closeAsync"));
      else joined(args[0]);
    } catch (Throwable t) {
      t.printStackTrace();
      check(false, "unexpected " + t);
    }
    System.out.println(passed + " passed, " + failed + " failed");
    System.out.flush();
    System.exit(failed == 0 ? 0 : 1);
  }
}
