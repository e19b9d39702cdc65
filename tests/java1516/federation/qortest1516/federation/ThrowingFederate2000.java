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
 * FederateInternalError ("typed") or a RuntimeException ("unchecked"). It reports what its evoke call saw.
 *
 * <p>Arguments: typed|unchecked, the FDD, the federation name.
 */
public final class ThrowingFederate2000 extends NullFederateAmbassador {
  private final boolean myTyped;
  private volatile boolean myCalled;

  private ThrowingFederate2000(boolean typed) {
    myTyped = typed;
  }

  @Override
  public void objectInstanceNameReservationSucceeded(String name) throws FederateInternalError {
    myCalled = true;
    System.out.println("cb objectInstanceNameReservationSucceeded " + name);
    System.out.flush();
    if (myTyped) throw new FederateInternalError("thrown by the federate");
    throw new IllegalStateException("thrown by the federate");
  }

  private void run(String fdd, String federation) throws Exception {
    RtiFactory rti = RtiFactoryFactory.getRtiFactory();
    RTIambassador amb = rti.createRtiAmbassador();
    try {
      amb.createFederationExecution(federation, new File(fdd).toURI().toURL());
    } catch (FederationExecutionAlreadyExists exists) {
      System.out.println("federation exists already");
    }
    amb.joinFederationExecution("Thrower", federation, this,
        new MobileFederateServices(rti.getLogicalTimeFactory(), rti.getLogicalTimeIntervalFactory()));
    amb.reserveObjectInstanceName("Thing-1");
    long end = System.nanoTime() + 30_000_000_000L;
    while (!myCalled && System.nanoTime() < end) {
      try {
        amb.evokeMultipleCallbacks(0.02, 0.05);
      } catch (Exception raised) {
        System.out.println("evoke raised " + raised);
      }
    }
    System.out.println("called " + myCalled);
    amb.resignFederationExecution(ResignAction.NO_ACTION);
    amb.destroyFederationExecution(federation);
    System.out.println("end Thrower");
  }

  public static void main(String[] args) {
    try {
      new ThrowingFederate2000(args[0].equals("typed")).run(args[1], args[2]);
      System.exit(0);
    } catch (Exception failed) {
      System.out.println("FAILED: " + failed);
      System.exit(1);
    }
  }
}
