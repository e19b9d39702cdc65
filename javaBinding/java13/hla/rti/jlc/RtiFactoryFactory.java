package hla.rti.jlc;

import hla.rti.RTIinternalError;
import java.util.Iterator;
import java.util.ServiceLoader;

/**
 * Finds the RTI: the class that the system property hla.rti.jlc.RtiFactory names, else the first one that a
 * jar on the class path offers in META-INF/services/hla.rti.jlc.RtiFactory.
 */
public final class RtiFactoryFactory {
  private RtiFactoryFactory() {}

  public static RtiFactory getRtiFactory() throws RTIinternalError {
    String named = System.getProperty("hla.rti.jlc.RtiFactory");
    if (named != null && !named.isEmpty()) {
      try {
        return (RtiFactory) Class.forName(named).getDeclaredConstructor().newInstance();
      } catch (ReflectiveOperationException | ClassCastException e) {
        throw new RTIinternalError("cannot make the RTI factory " + named + ": " + e);
      }
    }
    try {
      Iterator<RtiFactory> found = ServiceLoader.load(RtiFactory.class).iterator();
      if (found.hasNext()) return found.next();
    } catch (java.util.ServiceConfigurationError e) {
      throw new RTIinternalError("cannot make the RTI factory: " + e.getMessage());
    }
    throw new RTIinternalError("no RTI factory on the class path");
  }
}
