package qortest1516.federation;

import hla.rti1516.FederateInternalError;
import hla.rti1516.FederationExecutionAlreadyExists;
import hla.rti1516.MobileFederateServices;
import hla.rti1516.RTIambassador;
import hla.rti1516.ResignAction;
import hla.rti1516.jlc.NullFederateAmbassador;
import hla.rti1516.jlc.RtiFactory;
import hla.rti1516.jlc.RtiFactoryFactory;
import java.io.File;

/**
 * A federate alone in its federation whose callback throws: the name reservation's answer throws a
 * FederateInternalError ("typed"), one whose text cannot be read ("nullText": its toString() answers null) or a
 * RuntimeException ("unchecked"), or closes the federate's own ambassador
 * ("close", or "closeAsync" for a callback on the RTI's own thread while the federate waits outside the RTI). It
 * reports what its evoke call saw. With "lookahead" it regulates on times of its own, reports how many time
 * factories and copies its time queries made, then lets its intervals refuse to be copied and reports what its
 * lookahead query raised.
 *
 * <p>Arguments: typed|nullText|unchecked|close|closeAsync|lookahead, the FDD, the federation name.
 */
public final class ThrowingFederate2000 extends NullFederateAmbassador {
  private final String myMode;
  private volatile boolean myCalled;
  private RTIambassador myAmb;

  private ThrowingFederate2000(String mode) {
    myMode = mode;
  }

  @Override
  public void objectInstanceNameReservationSucceeded(String name) throws FederateInternalError {
    System.out.println("cb objectInstanceNameReservationSucceeded " + name);
    System.out.flush();
    if (myMode.startsWith("close")) {
      ((com.qor.qorrti1516.DtRTIambassador) myAmb).close();
      System.out.println("closed inside the callback");
      // Only now: on the RTI's own thread the waiting federate would otherwise go on before the close.
      myCalled = true;
      return;
    }
    myCalled = true;
    if (myMode.equals("typed")) throw new FederateInternalError("thrown by the federate");
    if (myMode.equals("nullText")) throw new WithoutText();
    throw new IllegalStateException("thrown by the federate");
  }

  private void run(String fdd, String federation) throws Exception {
    RtiFactory rti = RtiFactoryFactory.getRtiFactory();
    RTIambassador amb = rti.createRtiAmbassador();
    myAmb = amb;
    try {
      amb.createFederationExecution(federation, new File(fdd).toURI().toURL());
    } catch (FederationExecutionAlreadyExists exists) {
      System.out.println("federation exists already");
    }
    if (myMode.equals("lookahead")) {
      lookahead(amb, federation);
      return;
    }
    amb.joinFederationExecution("Thrower", federation, this,
        new MobileFederateServices(rti.getLogicalTimeFactory(), rti.getLogicalTimeIntervalFactory()));
    amb.reserveObjectInstanceName("Thing-1");
    long end = System.nanoTime() + 30_000_000_000L;
    while (!myCalled && System.nanoTime() < end) {
      // closeAsync: the callback comes on the RTI's own thread while this one waits outside the RTI.
      if (myMode.equals("closeAsync")) {
        Thread.sleep(20);
        continue;
      }
      try {
        amb.evokeMultipleCallbacks(0.02, 0.05);
      } catch (Exception raised) {
        System.out.println("evoke raised " + raised);
      }
    }
    System.out.println("called " + myCalled);
    if (myMode.startsWith("close")) {
      // The closed ambassador refuses every service; a new one ends the federation.
      try {
        amb.resignFederationExecution(ResignAction.NO_ACTION);
        System.out.println("not refused after close");
      } catch (hla.rti1516.RTIinternalError refused) {
        System.out.println("refused after close: " + refused.getMessage());
      }
      amb = rti.createRtiAmbassador();
    } else {
      amb.resignFederationExecution(ResignAction.NO_ACTION);
    }
    try {
      amb.destroyFederationExecution(federation);
    } catch (hla.rti1516.FederatesCurrentlyJoined | hla.rti1516.FederationExecutionDoesNotExist refused) {
      // Only after a close: its federate may not have left yet, or it took the federation with it.
      if (!myMode.startsWith("close")) throw refused;
      System.out.println("destroy refused " + refused);
    }
    System.out.println("end Thrower");
  }

  // A federate internal error whose text reads as null.
  private static final class WithoutText extends FederateInternalError {
    private static final long serialVersionUID = 1L;

    WithoutText() {
      super("never read");
    }

    @Override
    public String toString() {
      return null;
    }
  }

  private volatile boolean myRegulating;

  @Override
  public void timeRegulationEnabled(hla.rti1516.LogicalTime time) {
    myRegulating = true;
  }

  // Regulating on the federate's own times, asks for its lookahead once the intervals refuse to be copied.
  private void lookahead(RTIambassador amb, String federation) throws Exception {
    amb.joinFederationExecution("Lookahead", federation, this,
        new MobileFederateServices(new PickyTimes.TimeFactory(), new PickyTimes.IntervalFactory()));
    amb.enableTimeRegulation(new PickyTimes.IntervalFactory().decode(new byte[] {0x3f, (byte) 0xf0, 0, 0, 0, 0, 0, 0}, 0));
    long end = System.nanoTime() + 30_000_000_000L;
    while (!myRegulating && System.nanoTime() < end) amb.evokeMultipleCallbacks(0.02, 0.05);
    System.out.println("regulating " + myRegulating + " lookahead " + amb.queryLookahead());
    // Each time query makes a time factory of its own; the GALT answer is the time the RTI filled, not a copy.
    int factories = PickyTimes.factories.get();
    amb.queryLogicalTime();
    amb.queryLITS();
    System.out.println("time factories for two queries " + (PickyTimes.factories.get() - factories));
    int additions = PickyTimes.additions.get();
    amb.queryGALT();
    int galtAdditions = PickyTimes.additions.get() - additions;
    additions = PickyTimes.additions.get();
    amb.queryLogicalTime();
    System.out.println("a GALT query copies " + (PickyTimes.additions.get() - additions - galtAdditions)
        + " time less than a logical time query");
    PickyTimes.refuse = true;
    try {
      System.out.println("not refused: lookahead " + amb.queryLookahead());
    } catch (Exception refused) {
      System.out.println("lookahead refused " + refused);
    }
    PickyTimes.refuse = false;
    amb.disableTimeRegulation();
    amb.resignFederationExecution(ResignAction.NO_ACTION);
    amb.destroyFederationExecution(federation);
    System.out.println("end Lookahead");
  }

  public static void main(String[] args) {
    try {
      new ThrowingFederate2000(args[0]).run(args[1], args[2]);
      System.exit(0);
    } catch (Exception failed) {
      System.out.println("FAILED: " + failed);
      System.exit(1);
    }
  }
}
