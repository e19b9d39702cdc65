import java.util.ArrayList;
import java.util.HashSet;
import java.util.List;
import java.util.Set;

/**
 * What the Java followers of the demo share, free of any API: their command line, their lines and the account
 * of what they received. A follower follows the lead of its generation's time-managed example pair: both
 * regulate (lookahead 1) and are constrained, meet at the point "ready", then advance in lock-step; at each step
 * the lead updates its vehicle's position and sends an Event, both time-stamped at the step's end, and the
 * follower must receive each before the grant of that time, in time-stamp order. Both meet at "done" and leave.
 */
final class TimedJudge {
  final String role;
  final String federation;
  final String fom;
  final String rid;
  final int steps;
  final double timeout;

  // The follower's time and the advance it waits for, as the callbacks leave them.
  double granted;
  double requested;
  boolean advancing;

  // What the callbacks tell of the federation's points and of the federate's time state.
  final Set<String> announced = new HashSet<>();
  final Set<String> synchronizedAt = new HashSet<>();
  boolean regulating;
  boolean constrained;
  boolean discovered;

  private final List<double[]> myDeliveries = new ArrayList<>();
  private final List<String> myKinds = new ArrayList<>();

  /**
   * Reads "--federation NAME --fom FILE --rid FILE [--steps N] [--timeout SECONDS]"; exits 2, naming what is
   * wrong, when something is. A follower whose API has no place for a settings designator (ridOption false) reads
   * its RID from the file RTI_RID_FILE names and takes no --rid.
   */
  TimedJudge(String role, String[] args, boolean ridOption) {
    this.role = role;
    String federation = null, fom = null, rid = null;
    int steps = 5;
    double timeout = 30;
    String usage = "usage: --federation NAME --fom FILE" + (ridOption ? " --rid FILE" : "")
                   + " [--steps N] [--timeout SECONDS]"
                   + (ridOption ? "" : " (the RID file is the one RTI_RID_FILE names)");
    try {
      for (int i = 0; i < args.length; i += 2) {
        if (i + 1 >= args.length) throw new IllegalArgumentException("the option " + args[i] + " lacks its value");
        String value = args[i + 1];
        switch (args[i]) {
          case "--federation": federation = value; break;
          case "--fom": fom = value; break;
          case "--rid":
            if (!ridOption)
              throw new IllegalArgumentException("--rid is not an option of this follower: its RID is the file "
                                                 + "RTI_RID_FILE names");
            rid = value;
            break;
          case "--steps": steps = Integer.parseInt(value); break;
          case "--timeout": timeout = Double.parseDouble(value); break;
          default: throw new IllegalArgumentException("unknown option " + args[i]);
        }
      }
      List<String> missing = new ArrayList<>();
      if (federation == null) missing.add("--federation NAME");
      if (fom == null) missing.add("--fom FILE");
      if (ridOption && rid == null) missing.add("--rid FILE");
      if (!missing.isEmpty())
        throw new IllegalArgumentException((missing.size() == 1 ? "the option " : "the options ")
                                           + String.join(", ", missing) + (missing.size() == 1 ? " is" : " are")
                                           + " missing");
      if (steps < 1 || steps > 1000) throw new IllegalArgumentException("--steps takes 1 to 1000");
      if (!(timeout > 0 && timeout <= 3600)) throw new IllegalArgumentException("--timeout takes 0 to 3600 s");
    } catch (RuntimeException wrong) {
      String why = wrong instanceof NumberFormatException ? "not a number: " + wrong.getMessage() : wrong.getMessage();
      System.err.println(role + ": " + why + "\n" + usage);
      System.exit(2);
    }
    this.federation = federation;
    this.fom = fom;
    this.rid = rid;
    this.steps = steps;
    this.timeout = timeout;
  }

  void say(String line) {
    System.out.println(role + ": " + line);
    System.out.flush();
  }

  /** A condition the follower waits for while giving the RTI its time. */
  interface Condition {
    boolean holds();
  }

  /** The follower's way of giving the RTI its time for a while. */
  interface Evoke {
    void evoke() throws Exception;
  }

  /** Evokes until the condition holds; false, after saying so, when the time-out passed first. */
  boolean await(String what, Evoke evoke, Condition condition) throws Exception {
    long end = System.nanoTime() + (long) (timeout * 1e9);
    while (!condition.holds()) {
      if (System.nanoTime() > end) {
        say("FAILED: " + what + " did not come within " + timeout + " s");
        return false;
      }
      evoke.evoke();
    }
    return true;
  }

  /** The services of its API generation that a follower's steps use. */
  interface Federate {
    void evoke() throws Exception;
    void enableTimeRegulation() throws Exception;
    void enableTimeConstrained() throws Exception;
    void registerPoint(String label) throws Exception;
    void achievePoint(String label) throws Exception;
    void timeAdvanceRequest(int step) throws Exception;
  }

  private boolean meet(Federate federate, String label) throws Exception {
    String name = "the point \"" + label + "\"";
    if (!await(name + "'s announcement", federate::evoke, () -> announced.contains(label))) return false;
    federate.achievePoint(label);
    if (!await("the federation's synchronization at " + name, federate::evoke, () -> synchronizedAt.contains(label)))
      return false;
    say("synchronized at " + name);
    return true;
  }

  /**
   * The follower's steps once it has subscribed: regulating with lookahead 1 and constrained, it registers "ready",
   * meets the lead there, advances to each step's time in turn and meets it at "done"; then the verdict. True when
   * everything came as it should.
   */
  boolean follow(Federate federate) throws Exception {
    federate.enableTimeRegulation();
    if (!await("the time regulation", federate::evoke, () -> regulating)) return false;
    federate.enableTimeConstrained();
    if (!await("the time constraint", federate::evoke, () -> constrained)) return false;
    say("regulating with lookahead 1 and constrained at time " + format(granted));
    // The lead registers its vehicle before it waits at "ready": once it is discovered the lead is joined, so the
    // point is the lead's too. A point registered before the lead joined would be the follower's alone.
    if (!await("the discovery of the lead's vehicle", federate::evoke, () -> discovered)) return false;
    federate.registerPoint("ready");
    if (!meet(federate, "ready")) return false;
    for (int step = 1; step <= steps; ++step) {
      requested = step;
      advancing = true;
      federate.timeAdvanceRequest(step);
      if (!await("the time advance grant", federate::evoke, () -> !advancing)) return false;
      if (granted != step) {
        say("FAILED: granted " + format(granted) + " after asking for " + step);
        return false;
      }
      say("granted " + format(granted));
    }
    return meet(federate, "done") && verdict();
  }

  // The step a position names, -1 when it names none: the lead puts its vehicle 10 m east and 1 m north a step.
  static int positionStep(double east, double north) {
    return east == 10.0 * (int) north && north == (int) north ? (int) north : -1;
  }

  /** One time-stamped message as it came: 'p' a position, 'e' an Event, with the step it names (-1 unreadable). */
  void deliver(char kind, double time, int step, boolean timeStampOrder, String value) {
    myKinds.add(String.valueOf(kind));
    myDeliveries.add(new double[] {time, step, granted, advancing ? requested : -1.0, timeStampOrder ? 1 : 0});
    say("received " + value + " at time " + format(time) + (timeStampOrder ? "" : " (in receive order)"));
  }

  static String format(double value) {
    return value == Math.rint(value) ? Long.toString((long) value) : Double.toString(value);
  }

  /** An empty text when each step's position and Event came once, in order and within the advance to its time. */
  String judge() {
    StringBuilder wrong = new StringBuilder();
    int[] positions = new int[steps + 1], events = new int[steps + 1];
    double last = 0;
    for (int i = 0; i < myDeliveries.size(); ++i) {
      double[] d = myDeliveries.get(i);
      boolean position = myKinds.get(i).equals("p");
      int step = (int) d[1];
      String what = (position ? "position" : "event") + " of step " + step;
      if (step < 1 || step > steps) {
        wrong.append("an unreadable or unknown ").append(what).append("; ");
        continue;
      }
      (position ? positions : events)[step]++;
      if (d[4] == 0) wrong.append("the ").append(what).append(" came in receive order; ");
      if (d[0] != step) wrong.append("the ").append(what).append(" was stamped ").append(d[0]).append("; ");
      if (d[0] < last) wrong.append("the ").append(what).append(" came after a later one; ");
      if (d[3] < 0 || d[0] <= d[2] || d[0] > d[3])
        wrong.append("the ").append(what).append(" came outside the advance to its time; ");
      last = d[0];
    }
    for (int step = 1; step <= steps; ++step)
      if (positions[step] != 1 || events[step] != 1)
        wrong.append("step ").append(step).append(" brought ").append(positions[step]).append(" positions and ")
            .append(events[step]).append(" events; ");
    return wrong.toString();
  }

  /** The verdict line; true when everything came as it should. */
  boolean verdict() {
    String wrong = judge();
    if (!wrong.isEmpty()) {
      say("FAILED: " + wrong);
      return false;
    }
    say("received all " + steps + " positions and " + steps
        + " Events, each before the grant of its time, in time-stamp order");
    return true;
  }
}
