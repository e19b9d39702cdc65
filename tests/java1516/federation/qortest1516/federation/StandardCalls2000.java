package qortest1516.federation;

import hla.rti1516.RTIambassador;
import hla.rti1516.jlc.RtiFactory;
import hla.rti1516.jlc.RtiFactoryFactory;
import java.io.File;

/**
 * A federate of the published 1516-2000 Java API alone: its ambassador from the factory's getRtiAmbassador.
 *
 *   StandardCalls2000 FDDFILE
 */
public final class StandardCalls2000 {
  private StandardCalls2000() {}

  public static void main(String[] args) {
    int passed = 0;
    int failed = 0;
    try {
      RtiFactory factory = RtiFactoryFactory.getRtiFactory();
      RTIambassador rti = factory.getRtiAmbassador();
      rti.createFederationExecution("Standard2000", new File(args[0]).toURI().toURL());
      rti.destroyFederationExecution("Standard2000");
      ++passed;
      System.out.println("created and destroyed");
    } catch (Exception e) {
      e.printStackTrace();
      ++failed;
      System.out.println("FAILED unexpected " + e);
    }
    System.out.println(passed + " passed, " + failed + " failed");
    System.exit(failed == 0 ? 0 : 1);
  }
}
