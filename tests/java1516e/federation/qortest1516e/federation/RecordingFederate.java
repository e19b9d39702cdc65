package qortest1516e.federation;

import hla.rti1516e.NullFederateAmbassador;
import hla.rti1516e.RTIambassador;
import hla.rti1516e.ResignAction;
import hla.rti1516e.exceptions.FederatesCurrentlyJoined;
import hla.rti1516e.exceptions.FederationExecutionDoesNotExist;
import java.io.File;
import java.net.URL;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.util.ArrayList;
import java.util.List;
import java.util.function.BooleanSupplier;

/** A federate ambassador that prints every callback as a line "cb name arguments" and can wait for one. */
abstract class RecordingFederate extends NullFederateAmbassador {
  private final List<String> myEvents = new ArrayList<>();
  private final boolean myEvoked;
  protected RTIambassador myRti;

  protected RecordingFederate(boolean evoked) {
    myEvoked = evoked;
  }

  protected final boolean evoked() {
    return myEvoked;
  }

  protected final synchronized void event(String line) {
    myEvents.add(line);
    System.out.println("cb " + line);
    System.out.flush();
  }

  protected final synchronized boolean seen(String line) {
    return myEvents.contains(line);
  }

  protected final synchronized boolean seenStart(String lead) {
    for (String e : myEvents) if (e.startsWith(lead)) return true;
    return false;
  }

  // Waits, evoking under the evoked model, until the condition holds; fails after 30 seconds.
  protected final void await(BooleanSupplier condition, String what) throws Exception {
    long end = System.nanoTime() + 30_000_000_000L;
    while (!condition.getAsBoolean()) {
      if (System.nanoTime() > end) throw new IllegalStateException("timed out waiting for " + what);
      if (myEvoked) {
        myRti.evokeMultipleCallbacks(0.02, 0.05);
      } else {
        Thread.sleep(10);
      }
    }
  }

  protected final void awaitEvent(String line) throws Exception {
    await(() -> seen(line), line);
  }

  // Destroys the federation once the others have resigned, 100 ms apart and a bounded number of times; with
  // wait false it tries once. Prints "destroyed" when it did; one that is gone already is no failure.
  protected final void destroyOnceResigned(String federation, boolean wait) throws Exception {
    for (int attempt = 0; ; ++attempt) {
      try {
        myRti.destroyFederationExecution(federation);
        System.out.println("destroyed");
        return;
      } catch (FederatesCurrentlyJoined joined) {
        if (!wait) return;
        if (attempt > 100) throw joined;
        Thread.sleep(100);
      } catch (FederationExecutionDoesNotExist gone) {
        return;
      }
    }
  }

  // Resigns, destroys the federation when the last to leave (waiting for the others when wait is true),
  // disconnects and prints "end <name>".
  protected final void leave(String federation, boolean wait, String name) throws Exception {
    myRti.resignFederationExecution(ResignAction.DELETE_OBJECTS_THEN_DIVEST);
    destroyOnceResigned(federation, wait);
    myRti.disconnect();
    System.out.println("end " + name);
  }

  /** One federate run of a mode: its callback model, the settings text, the FDD and the arguments after them. */
  interface Run {
    void run(boolean evoked, String settings, URL fdd, String[] rest) throws Exception;
  }

  // The main of a mode: the mode, the callback model, the settings file and the FDD, then count - 4 arguments of
  // its own. Exits 0 after the run, 1 with a "FAILED" line when it throws, 2 on a wrong argument count.
  static void main(String[] args, int count, String usage, Run run) {
    if (args.length != count) {
      System.err.println("usage: JavaFederate " + args[0] + " HLA_EVOKED|HLA_IMMEDIATE settings fdd " + usage);
      System.exit(2);
    }
    try {
      String settings = new String(Files.readAllBytes(new File(args[2]).toPath()), StandardCharsets.UTF_8);
      run.run(args[1].equals("HLA_EVOKED"), settings, new File(args[3]).toURI().toURL(),
              java.util.Arrays.copyOfRange(args, 4, args.length));
    } catch (Exception failed) {
      failed.printStackTrace(System.out);
      System.out.println("FAILED " + failed);
      System.exit(1);
    }
    System.exit(0);
  }
}
