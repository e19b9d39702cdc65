package qortest1516e.federation;

import hla.rti1516e.NullFederateAmbassador;
import hla.rti1516e.RTIambassador;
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
}
