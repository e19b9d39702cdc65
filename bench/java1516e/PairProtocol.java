import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.function.BooleanSupplier;

/**
 * The protocol of the Java benchmark federate pairs, the same as the C++ pair's (bench-federate-pair), apart from
 * any RTI API: each pair program (one per Java API generation) implements {@link Link} with its API's services and
 * hands its callbacks to the methods of the role it plays. The sender measures bursts of updates of one 100-byte
 * attribute, best effort and then reliable, as the receiver has them delivered, and the round trip of an interaction
 * answered at once, and prints the figures, the last line "FIGURES name=value ..." as the C++ sender names them.
 *
 * <p>With a memory count N the receiver instead counts N reliable updates and, at intervals, the Java heap in use
 * after a collection and the process's resident memory: lines "MEMORY count=... heap=... rss=..." and a last line
 * "MEMORY_FIGURES ..." with the growth from the first sample after the warm-up to the last. The sender then sends N
 * reliable updates only, in steps each delivered before the next.
 */
final class PairProtocol {
  /** What the protocol asks of a federate of one API, joined and with its handles found. */
  interface Link {
    /** Delivers the callbacks that are there, waiting a millisecond at most. */
    void evoke() throws Exception;

    void subscribeAsReceiver() throws Exception;

    void publishAsSender() throws Exception;

    /** Registers the two samples, best effort (mode 0) and reliable (mode 1). */
    void registerSamples() throws Exception;

    /** Updates the sample of the mode with the payload. */
    void update(int mode, byte[] payload) throws Exception;

    void sendReady() throws Exception;

    void sendPing(int serial) throws Exception;

    void sendPong(int serial) throws Exception;

    void sendBurstDone(int sent) throws Exception;

    void sendReport(int received, double seconds, int disorder) throws Exception;

    void sendStop() throws Exception;
  }

  /** The options of a pair program. */
  static final class Options {
    String role;
    String rid = "-";
    String fom;
    long burst = 200000;
    long pings = 2000;
    long memory;

    /** The options, or null (after the usage line) for bad ones; the memory option only where allowed. */
    static Options parse(String[] args, String program, String defaultFom, boolean withRid, boolean withMemory) {
      Options o = new Options();
      o.fom = defaultFom;
      boolean bad = args.length % 2 != 0;
      for (int i = 0; !bad && i + 1 < args.length; i += 2) {
        String value = args[i + 1];
        switch (args[i]) {
          case "--role": o.role = value; break;
          case "--fom": o.fom = value; break;
          case "--burst": o.burst = Long.parseLong(value); break;
          case "--pings": o.pings = Long.parseLong(value); break;
          case "--rid": o.rid = value; bad = !withRid; break;
          case "--memory": o.memory = Long.parseLong(value); bad = !withMemory; break;
          default: bad = true; break;
        }
      }
      if (bad || o.role == null || !(o.role.equals("sender") || o.role.equals("receiver")) || o.burst <= 0
          || o.pings <= 0 || o.memory < 0 || o.burst > Integer.MAX_VALUE || o.memory > Integer.MAX_VALUE) {
        System.err.println("usage: " + program + " --role sender|receiver" + (withRid ? " [--rid FILE|-]" : "")
                           + " [--fom FILE] [--burst N] [--pings N]" + (withMemory ? " [--memory N]" : ""));
        return null;
      }
      return o;
    }
  }

  private final Link myLink;
  private final String myRole;
  private final String myTitle;
  private final long myMemoryCount;
  // About fifty samples over the updates.
  private final long myMemoryEvery;

  // The receiver's state: callbacks run on the thread that evokes them.
  private final long[] myReceived = new long[2];
  private final long[] myDisorder = new long[2];
  private final long[] myHighest = {-1, -1};
  private final long[] myFirst = new long[2];
  private final long[] myLast = new long[2];
  private boolean myHeard, myStopped, myBurstAnnounced;
  private int myAnnouncedCount;
  private final List<Integer> myPendingPongs = new ArrayList<>();
  private final List<long[]> myMemorySamples = new ArrayList<>();

  // The sender's state.
  private boolean myReceiverReady, myReport;
  private int myPongSerialSeen = -1;
  private int myReportedReceived = -1;
  private int myReportedDisorder = -1;
  private double myReportedSeconds = -1;

  /** title names the pair in the sender's figures ("java federate pair"). */
  PairProtocol(Link link, String role, String title, long memoryCount) {
    myLink = link;
    myRole = role;
    myTitle = title;
    myMemoryCount = memoryCount;
    myMemoryEvery = memoryCount > 0 ? Math.max(1, memoryCount / 50) : 0;
  }

  void say(String text) {
    System.out.println(myRole + ": " + text);
    System.out.flush();
  }

  // ---- what the callbacks hand in ----

  /** A sample of the mode reflected with the payload's value (null when it had none). */
  void reflected(int mode, byte[] value) {
    long now = System.nanoTime();
    if (myReceived[mode] == 0) myFirst[mode] = now;
    myLast[mode] = now;
    ++myReceived[mode];
    // The serial in the first 8 bytes, as the sender writes it (the host's order).
    long serial = value != null && value.length >= 8
                      ? ByteBuffer.wrap(value, 0, 8).order(ByteOrder.nativeOrder()).getLong() : -1;
    if (serial <= myHighest[mode]) {
      ++myDisorder[mode];
    } else {
      myHighest[mode] = serial;
    }
    if (myMemoryEvery > 0 && myReceived[mode] % myMemoryEvery == 0) sampleMemory(myReceived[mode]);
  }

  /** An object of a sample class discovered, or any other sign of the sender. */
  void heard() {
    myHeard = true;
  }

  void pinged(int serial) {
    myHeard = true;
    myPendingPongs.add(serial);
  }

  void burstDone(int sent) {
    myHeard = true;
    myAnnouncedCount = sent;
    myBurstAnnounced = true;
  }

  void stopped() {
    myStopped = true;
  }

  void ready() {
    myReceiverReady = true;
  }

  void ponged(int serial) {
    myPongSerialSeen = serial;
  }

  void reported(int received, double seconds, int disorder) {
    myReportedReceived = received;
    myReportedSeconds = seconds;
    myReportedDisorder = disorder;
    myReport = true;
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

  // ---- the receiver ----

  void receive() throws Exception {
    myLink.subscribeAsReceiver();
    long start = System.nanoTime();
    long lastReady = start - 1_000_000_000L;
    int mode = myMemoryCount > 0 ? 1 : 0;
    long doneAt = 0;
    double[] lastReport = null;
    while (!myStopped) {
      if ((System.nanoTime() - start) / 1e9 > (myHeard ? 600 : 60)) {
        say(myHeard ? "the sender did not stop in time" : "no sender showed up in time");
        throw new IllegalStateException("timed out");
      }
      if (!myHeard && System.nanoTime() - lastReady > 250_000_000L) {
        myLink.sendReady();
        lastReady = System.nanoTime();
      }
      myLink.evoke();
      for (int serial : myPendingPongs) myLink.sendPong(serial);
      myPendingPongs.clear();
      if (myBurstAnnounced && mode > 0 && myReceived[mode] == 0 && lastReport != null) {
        myLink.sendReport((int) lastReport[0], lastReport[1], (int) lastReport[2]);
        myBurstAnnounced = false;
      }
      if (myBurstAnnounced) {
        if (doneAt == 0) doneAt = System.nanoTime();
        boolean all = myReceived[mode] >= myAnnouncedCount;
        boolean quiet = (System.nanoTime() - Math.max(doneAt, myLast[mode])) / 1e9 > 1.0;
        if (all || quiet) {
          double seconds = myReceived[mode] > 1 ? (myLast[mode] - myFirst[mode]) / 1e9 : 0.0;
          myLink.sendReport((int) myReceived[mode], seconds, (int) myDisorder[mode]);
          lastReport = new double[] {myReceived[mode], seconds, myDisorder[mode]};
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

  // ---- the sender ----

  boolean evokeUntil(double seconds, BooleanSupplier done) throws Exception {
    long start = System.nanoTime();
    while (!done.getAsBoolean()) {
      if ((System.nanoTime() - start) / 1e9 > seconds) return false;
      myLink.evoke();
    }
    return true;
  }

  private static double percentile(double[] sorted, double fraction) {
    if (sorted.length == 0) return 0;
    return sorted[Math.min(sorted.length - 1, (int) (fraction * sorted.length))];
  }

  // Announces the count sent so far and waits for the receiver's report, announcing again each second.
  private void awaitReport(long sent, int mode) throws Exception {
    myReport = false;
    long announced = System.nanoTime();
    myLink.sendBurstDone((int) sent);
    long start = System.nanoTime();
    while (!myReport) {
      if ((System.nanoTime() - start) / 1e9 > 600)
        throw new IllegalStateException("no report of the " + (mode == 0 ? "best-effort" : "reliable") + " burst");
      if (System.nanoTime() - announced > 1_000_000_000L) {
        myLink.sendBurstDone((int) sent);
        announced = System.nanoTime();
      }
      myLink.evoke();
    }
  }

  void send(long burst, long pings) throws Exception {
    myLink.publishAsSender();
    if (!evokeUntil(60, () -> myReceiverReady)) throw new IllegalStateException("no receiver became ready");
    myLink.registerSamples();

    double[] trips = new double[(int) pings];
    int answered = 0, lost = 0, unansweredInARow = 0;
    for (int serial = 0; serial < pings; ++serial) {
      if (unansweredInARow == 10) {
        lost += pings - serial;
        break;
      }
      long sent = System.nanoTime();
      myLink.sendPing(serial);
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
      ByteBuffer serialOf = ByteBuffer.wrap(payload, 0, 8).order(ByteOrder.nativeOrder());
      long start = System.nanoTime();
      for (long i = 0; i < burst; ++i) {
        serialOf.putLong(0, i);
        myLink.update(mode, payload);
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
    myLink.sendStop();
    evokeUntil(0.5, () -> false);

    System.out.printf("%s: updates of a 100-byte attribute in bursts of %d%n", myTitle, burst);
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

  /** Runs a program's federate: join, the role, leave; exits 0, or 1 after printing the failure. */
  interface Federate {
    void run() throws Exception;
  }

  static void main(String role, Federate federate) {
    try {
      federate.run();
    } catch (Exception failed) {
      failed.printStackTrace(System.out);
      System.out.println(role + ": FAILED " + failed);
      System.exit(1);
    }
    System.exit(0);
  }
}
