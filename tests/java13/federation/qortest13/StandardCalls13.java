package qortest13;

import hla.rti.RTIambassador;
import hla.rti.ResignAction;
import hla.rti.jlc.NullFederateAmbassador;
import hla.rti.jlc.RtiFactory;
import hla.rti.jlc.RtiFactoryFactory;
import java.io.File;

/**
 * A federate of the published HLA 1.3 Java API alone: the factory named by its class, the plain ambassador
 * interface and its tick().
 *
 *   StandardCalls13 FEDFILE FACTORYCLASS
 */
public final class StandardCalls13 {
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

  public static void main(String[] args) {
    try {
      RtiFactory factory = RtiFactoryFactory.getRtiFactory(args[1]);
      check(factory.RtiName() != null, "the factory of the named class");
      RTIambassador rti = factory.createRtiAmbassador();
      rti.createFederationExecution("Standard13", new File(args[0]).toURI().toURL());
      int handle = rti.joinFederationExecution("Standard13", "Standard13", new NullFederateAmbassador());
      check(handle != 0, "a federate handle");
      for (int i = 0; i < 3; ++i) rti.tick();
      System.out.println("ticked");
      rti.resignFederationExecution(ResignAction.NO_ACTION);
      rti.destroyFederationExecution("Standard13");
      try {
        RtiFactoryFactory.getRtiFactory("qortest13.NoSuchFactory");
        check(false, "a factory class that does not exist: nothing raised");
      } catch (hla.rti.RTIinternalError expected) {
        check(true, "a factory class that does not exist");
      }
    } catch (Exception e) {
      e.printStackTrace();
      check(false, "unexpected " + e);
    }
    System.out.println(passed + " passed, " + failed + " failed");
    System.exit(failed == 0 ? 0 : 1);
  }
}
