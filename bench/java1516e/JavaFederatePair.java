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
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/**
 * The benchmark federate pair written only to the IEEE 1516-2010 Java API, speaking the protocol of the C++ pair
 * (bench-federate-pair) on its object model: the sender measures bursts of updates of one 100-byte attribute, best
 * effort and then reliable, as the receiver has them delivered, and the round trip of an interaction answered at
 * once. The sender prints the figures, the last line "FIGURES name=value ..." as the C++ sender names them.
 *
 * <p>With --memory N the receiver instead counts N reliable updates and, at intervals, the Java heap in use after a
 * collection and the process's resident memory: lines "MEMORY count=... heap=... rss=..." and a last line
 * "MEMORY_FIGURES ..." with the growth from the first sample after the warm-up to the last. The sender then sends
 * N reliable updates only.
 *
 * <p>Options: --role sender|receiver, --rid FILE (or - for none), --fom FILE, --burst N, --pings N, --memory N.
 */
public final class JavaFederatePair extends NullFederateAmbassador {
  private static final String FEDERATION = "BenchmarkFederatePair";

  private final RTIambassador myRti;
  private final EncoderFactory myEncoders;
  private final String myRole;
  private final ObjectClassHandle[] mySampleClass = new ObjectClassHandle[2];
  private final AttributeHandle[] myPayload = new AttributeHandle[2];
  private InteractionClassHandle myPing, myPong, myReady, myBurstDone, myBurstReport, myStop;
  private ParameterHandle myPingSerial, myPongSerial, myReadyFederate, myBurstSent, myReportReceived, myReportSeconds,
      myReportDisorder, myStopReason;

  // The receiver's state: callbacks run on the thread that evokes them.
  private final ObjectInstanceHandle[] mySample = new ObjectInstanceHandle[2];
  private final long[] myReceived = new long[2];
  private final long[] myDisorder = new long[2];
  private final long[] myHighest = {-1, -1};
  private final long[] myFirst = new long[2];
  private final long[] myLast = new long[2];
  private boolean myHeard, myStopped, myBurstAnnounced;
  private int myAnnouncedCount;
  private final List<Integer> myPendingPongs = new ArrayList<>();
  private long myMemoryCount;
  private long myMemoryEvery;
  private final List<long[]> myMemorySamples = new ArrayList<>();

  // The sender's state.
  private boolean myReceiverReady, myReport;
  private int myPongSerialSeen = -1;
  private int myReportedReceived = -1;
  private int myReportedDisorder = -1;
  private double myReportedSeconds = -1;

  private JavaFederatePair(String role) throws Exception {
    myRole = role;
    myRti = RtiFactoryFactory.getRtiFactory().getRtiAmbassador();
    myEncoders = RtiFactoryFactory.getRtiFactory().getEncoderFactory();
  }

  private void say(String text) {
    System.out.println(myRole + ": " + text);
    System.out.flush();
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

  private void evoke() throws RTIexception {
    myRti.evokeMultipleCallbacks(0.0, 0.001);
  }

  // ---- callbacks ----

  @Override
  public void discoverObjectInstance(ObjectInstanceHandle theObject, ObjectClassHandle theObjectClass,
                                     String objectName) {
    for (int mode = 0; mode < 2; ++mode)
      if (theObjectClass.equals(mySampleClass[mode])) mySample[mode] = theObject;
    myHeard = true;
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
    for (int mode = 0; mode < 2; ++mode) {
      if (!theObject.equals(mySample[mode])) continue;
      long now = System.nanoTime();
      if (myReceived[mode] == 0) myFirst[mode] = now;
      myLast[mode] = now;
      ++myReceived[mode];
      // The serial in the first 8 bytes, as the C++ sender writes it (the host's order).
      byte[] value = theAttributes.get(myPayload[mode]);
      long serial = value != null && value.length >= 8
                        ? ByteBuffer.wrap(value, 0, 8).order(ByteOrder.nativeOrder()).getLong() : -1;
      if (serial <= myHighest[mode]) {
        ++myDisorder[mode];
      } else {
        myHighest[mode] = serial;
      }
      if (myMemoryEvery > 0 && myReceived[mode] % myMemoryEvery == 0) sampleMemory(myReceived[mode]);
    }
  }

  @Override
  public void receiveInteraction(InteractionClassHandle interactionClass, ParameterHandleValueMap theParameters,
                                 byte[] userSuppliedTag, OrderType sentOrdering, TransportationTypeHandle theTransport,
                                 SupplementalReceiveInfo receiveInfo) {
    if (interactionClass.equals(myPing)) {
      myHeard = true;
      myPendingPongs.add(integer(theParameters, myPingSerial));
    } else if (interactionClass.equals(myBurstDone)) {
      myHeard = true;
      myAnnouncedCount = integer(theParameters, myBurstSent);
      myBurstAnnounced = true;
    } else if (interactionClass.equals(myStop)) {
      myStopped = true;
    } else if (interactionClass.equals(myReady)) {
      myReceiverReady = true;
    } else if (interactionClass.equals(myPong)) {
      myPongSerialSeen = integer(theParameters, myPongSerial);
    } else if (interactionClass.equals(myBurstReport)) {
      myReportedReceived = integer(theParameters, myReportReceived);
      myReportedSeconds = real(theParameters, myReportSeconds);
      myReportedDisorder = integer(theParameters, myReportDisorder);
      myReport = true;
    }
  }

  // ---- memory ----

  // The resident memory of the process in bytes, from /proc/self/statm.
  private static long residentBytes() {
    try {
      String[] fields = Files.readString(Path.of("/proc/self/statm")).trim().split(" ");
      return Long.parseLong(fields[1]) * 4096L;
    } catch (Exception unreadable) {
      return -1;
    }
  }

  private void sampleMemory(long count) {
    Runtime runtime = Runtime.getRuntime();
    System.gc();
    long heap = runtime.totalMemory() - runtime.freeMemory();
    long rss = residentBytes();
    myMemorySamples.add(new long[] {count, heap, rss});
    say("MEMORY count=" + count + " heap=" + heap + " rss=" + rss);
  }

  // ---- the receiver ----

  private void receive() throws Exception {
    for (int mode = 0; mode < 2; ++mode) myRti.subscribeObjectClassAttributes(mySampleClass[mode], payload(mode));
    myRti.subscribeInteractionClass(myPing);
    myRti.subscribeInteractionClass(myBurstDone);
    myRti.subscribeInteractionClass(myStop);
    myRti.publishInteractionClass(myPong);
    myRti.publishInteractionClass(myReady);
    myRti.publishInteractionClass(myBurstReport);
    long start = System.nanoTime();
    long lastReady = start - 1_000_000_000L;
    int mode = myMemoryCount > 0 ? 1 : 0;
    long doneAt = 0;
    ParameterHandleValueMap lastReport = null;
    while (!myStopped) {
      if ((System.nanoTime() - start) / 1e9 > (myHeard ? 600 : 60)) {
        say(myHeard ? "the sender did not stop in time" : "no sender showed up in time");
        throw new IllegalStateException("timed out");
      }
      if (!myHeard && System.nanoTime() - lastReady > 250_000_000L) {
        ParameterHandleValueMap ready = myRti.getParameterHandleValueMapFactory().create(1);
        ready.put(myReadyFederate, myEncoders.createHLAunicodeString("receiver").toByteArray());
        myRti.sendInteraction(myReady, ready, "ready".getBytes());
        lastReady = System.nanoTime();
      }
      evoke();
      for (int serial : myPendingPongs) {
        ParameterHandleValueMap pong = myRti.getParameterHandleValueMapFactory().create(1);
        pong.put(myPongSerial, integer(serial));
        myRti.sendInteraction(myPong, pong, new byte[0]);
      }
      myPendingPongs.clear();
      if (myBurstAnnounced && mode > 0 && myReceived[mode] == 0 && lastReport != null) {
        myRti.sendInteraction(myBurstReport, lastReport, new byte[0]);
        myBurstAnnounced = false;
      }
      if (myBurstAnnounced) {
        if (doneAt == 0) doneAt = System.nanoTime();
        boolean all = myReceived[mode] >= myAnnouncedCount;
        boolean quiet = (System.nanoTime() - Math.max(doneAt, myLast[mode])) / 1e9 > 1.0;
        if (all || quiet) {
          double seconds = myReceived[mode] > 1 ? (myLast[mode] - myFirst[mode]) / 1e9 : 0.0;
          ParameterHandleValueMap report = myRti.getParameterHandleValueMapFactory().create(3);
          report.put(myReportReceived, integer((int) myReceived[mode]));
          report.put(myReportSeconds, myEncoders.createHLAfloat64BE(seconds).toByteArray());
          report.put(myReportDisorder, integer((int) myDisorder[mode]));
          myRti.sendInteraction(myBurstReport, report, new byte[0]);
          lastReport = report;
          if (myMemoryCount == 0 || myReceived[mode] >= myMemoryCount)
            say(String.format("%s burst: %d of %d delivered in %.3f s, %d out of order",
                            mode == 0 ? "best-effort" : "reliable", myReceived[mode], myAnnouncedCount, seconds,
                            myDisorder[mode]));
          myBurstAnnounced = false;
          doneAt = 0;
          mode = 1;
        }
      }
    }
    if (myMemoryCount > 0) printMemory();
  }

  // The growth from the first sample past a tenth of the updates (the warm-up: classes loaded, buffers grown) to
  // the last, of the heap after a collection and of the resident memory.
  private void printMemory() {
    if (myMemorySamples.size() < 2) {
      say("too few memory samples: " + myMemorySamples.size());
      return;
    }
    long[] base = myMemorySamples.get(0);
    for (long[] sample : myMemorySamples) {
      if (sample[0] * 10 >= myMemoryCount) {
        base = sample;
        break;
      }
    }
    long[] last = myMemorySamples.get(myMemorySamples.size() - 1);
    long heapMax = 0;
    for (long[] sample : myMemorySamples) if (sample[0] >= base[0]) heapMax = Math.max(heapMax, sample[1]);
    System.out.println("MEMORY_FIGURES updates=" + myReceived[1] + " heap_first=" + base[1] + " heap_last=" + last[1]
                       + " heap_max=" + heapMax + " heap_growth=" + (last[1] - base[1]) + " rss_first=" + base[2]
                       + " rss_last=" + last[2] + " rss_growth=" + (last[2] - base[2]));
    System.out.flush();
  }

  // ---- the sender ----

  private boolean evokeUntil(double seconds, java.util.function.BooleanSupplier done) throws RTIexception {
    long start = System.nanoTime();
    while (!done.getAsBoolean()) {
      if ((System.nanoTime() - start) / 1e9 > seconds) return false;
      evoke();
    }
    return true;
  }

  private static double percentile(double[] sorted, double fraction) {
    if (sorted.length == 0) return 0;
    return sorted[Math.min(sorted.length - 1, (int) (fraction * sorted.length))];
  }

  // Announces the count sent so far and waits for the receiver's report, announcing again each second.
  private void awaitReport(long sent, int mode) throws Exception {
    ParameterHandleValueMap done = myRti.getParameterHandleValueMapFactory().create(1);
    done.put(myBurstSent, integer((int) sent));
    myReport = false;
    long[] announced = {System.nanoTime()};
    myRti.sendInteraction(myBurstDone, done, new byte[0]);
    boolean reported = evokeUntil(600, () -> {
      if (!myReport && System.nanoTime() - announced[0] > 1_000_000_000L) {
        try {
          myRti.sendInteraction(myBurstDone, done, new byte[0]);
        } catch (RTIexception failed) {
          throw new IllegalStateException(failed);
        }
        announced[0] = System.nanoTime();
      }
      return myReport;
    });
    if (!reported)
      throw new IllegalStateException("no report of the " + (mode == 0 ? "best-effort" : "reliable") + " burst");
  }

  private void send(long burst, long pings) throws Exception {
    for (int mode = 0; mode < 2; ++mode) myRti.publishObjectClassAttributes(mySampleClass[mode], payload(mode));
    myRti.publishInteractionClass(myPing);
    myRti.publishInteractionClass(myBurstDone);
    myRti.publishInteractionClass(myStop);
    myRti.subscribeInteractionClass(myPong);
    myRti.subscribeInteractionClass(myReady);
    myRti.subscribeInteractionClass(myBurstReport);
    if (!evokeUntil(60, () -> myReceiverReady)) throw new IllegalStateException("no receiver became ready");
    ObjectInstanceHandle[] samples = new ObjectInstanceHandle[2];
    for (int mode = 0; mode < 2; ++mode) samples[mode] = myRti.registerObjectInstance(mySampleClass[mode]);

    double[] trips = new double[(int) pings];
    int answered = 0, lost = 0, unansweredInARow = 0;
    for (int serial = 0; serial < pings; ++serial) {
      if (unansweredInARow == 10) {
        lost += pings - serial;
        break;
      }
      ParameterHandleValueMap ping = myRti.getParameterHandleValueMapFactory().create(1);
      ping.put(myPingSerial, integer(serial));
      long sent = System.nanoTime();
      myRti.sendInteraction(myPing, ping, new byte[0]);
      final int expected = serial;
      if (evokeUntil(1.0, () -> myPongSerialSeen == expected)) {
        trips[answered++] = (System.nanoTime() - sent) / 1e3;
        unansweredInARow = 0;
      } else {
        ++lost;
        ++unansweredInARow;
      }
    }
    double[] sorted = Arrays.copyOf(trips, answered);
    Arrays.sort(sorted);

    double[] calls = new double[2], delivered = new double[2];
    long[] lostUpdates = new long[2], disorder = new long[2];
    byte[] payload = new byte[100];
    // Only the reliable burst when the receiver measures its memory.
    for (int mode = myMemoryCount > 0 ? 1 : 0; mode < 2; ++mode) {
      Arrays.fill(payload, (byte) ('a' + mode));
      AttributeHandleValueMap values = myRti.getAttributeHandleValueMapFactory().create(1);
      ByteBuffer serialOf = ByteBuffer.wrap(payload, 0, 8).order(ByteOrder.nativeOrder());
      long start = System.nanoTime();
      for (long i = 0; i < burst; ++i) {
        serialOf.putLong(0, i);
        values.put(myPayload[mode], payload);
        myRti.updateAttributeValues(samples[mode], values, new byte[0]);
        // The memory count goes in steps, each delivered before the next: the receiver samples its memory with
        // nothing queued for it, and the dorazad keeps hearing the sender's heartbeat.
        if (myMemoryEvery > 0 && (i + 1) % myMemoryEvery == 0 && i + 1 < burst) awaitReport(i + 1, mode);
      }
      double callSeconds = (System.nanoTime() - start) / 1e9;
      calls[mode] = callSeconds > 0 ? burst / callSeconds : 0;
      awaitReport(burst, mode);
      lostUpdates[mode] = burst - myReportedReceived;
      disorder[mode] = myReportedDisorder;
      delivered[mode] = myReportedSeconds > 0 ? myReportedReceived / myReportedSeconds : 0;
    }
    ParameterHandleValueMap stop = myRti.getParameterHandleValueMapFactory().create(1);
    stop.put(myStopReason, myEncoders.createHLAunicodeString("done").toByteArray());
    myRti.sendInteraction(myStop, stop, new byte[0]);
    evokeUntil(0.5, () -> false);

    System.out.printf("java federate pair: updates of a 100-byte attribute in bursts of %d%n", burst);
    for (int mode = 0; mode < 2; ++mode)
      System.out.printf("  %-12s sender %10.0f calls/s   receiver %10.0f delivered/s   %d lost, %d out of order%n",
                        mode == 0 ? "best effort" : "reliable", calls[mode], delivered[mode], lostUpdates[mode],
                        disorder[mode]);
    System.out.printf("  interaction round trip over %d pings: p50 %.1f us, p90 %.1f us, p99 %.1f us (%d unanswered)%n",
                      answered, percentile(sorted, 0.5), percentile(sorted, 0.9), percentile(sorted, 0.99), lost);
    System.out.printf("FIGURES best_effort_calls=%.0f best_effort_delivered=%.0f best_effort_lost=%d "
                          + "reliable_calls=%.0f reliable_delivered=%.0f reliable_lost=%d reliable_out_of_order=%d "
                          + "rtt_p50_us=%.1f rtt_p90_us=%.1f rtt_p99_us=%.1f%n",
                      calls[0], delivered[0], lostUpdates[0], calls[1], delivered[1], lostUpdates[1], disorder[1],
                      percentile(sorted, 0.5), percentile(sorted, 0.9), percentile(sorted, 0.99));
    System.out.flush();
  }

  // ---- the life of a federate ----

  private void run(String rid, String fom, long burst, long pings) throws Exception {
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
    myRti.joinFederationExecution("java-" + myRole, "JavaBench", FEDERATION);
    double joinMs = (System.nanoTime() - joined) / 1e6;
    say(String.format("JOINED connect_ms=%.2f create_ms=%.2f join_ms=%.2f", connectMs, createMs, joinMs));
    find();
    if (myRole.equals("sender")) {
      send(myMemoryCount > 0 ? myMemoryCount : burst, pings);
    } else {
      receive();
    }
    myRti.resignFederationExecution(ResignAction.DELETE_OBJECTS_THEN_DIVEST);
    try {
      myRti.destroyFederationExecution(FEDERATION);
    } catch (FederatesCurrentlyJoined | FederationExecutionDoesNotExist notLast) {
    }
    myRti.disconnect();
  }

  public static void main(String[] args) throws Exception {
    String role = null, rid = "-", fom = "benchFom.xml";
    long burst = 200000, pings = 2000, memory = 0;
    for (int i = 0; i + 1 < args.length; i += 2) {
      switch (args[i]) {
        case "--role": role = args[i + 1]; break;
        case "--rid": rid = args[i + 1]; break;
        case "--fom": fom = args[i + 1]; break;
        case "--burst": burst = Long.parseLong(args[i + 1]); break;
        case "--pings": pings = Long.parseLong(args[i + 1]); break;
        case "--memory": memory = Long.parseLong(args[i + 1]); break;
        default: role = null; i = args.length; break;
      }
    }
    if (args.length % 2 != 0 || role == null || !(role.equals("sender") || role.equals("receiver")) || burst <= 0
        || pings <= 0 || memory < 0 || burst > Integer.MAX_VALUE || memory > Integer.MAX_VALUE) {
      System.err.println("usage: JavaFederatePair --role sender|receiver [--rid FILE|-] [--fom FILE] [--burst N] "
                         + "[--pings N] [--memory N]");
      System.exit(2);
    }
    JavaFederatePair federate = new JavaFederatePair(role);
    federate.myMemoryCount = memory;
    // About fifty samples over the updates.
    federate.myMemoryEvery = memory > 0 ? Math.max(1, memory / 50) : 0;
    try {
      federate.run(rid, fom, burst, pings);
    } catch (Exception failed) {
      failed.printStackTrace(System.out);
      System.out.println(role + ": FAILED " + failed);
      System.exit(1);
    }
    System.exit(0);
  }
}
