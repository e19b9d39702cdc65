package hla.rti.jlc;

import hla.rti.RTIinternalError;
import java.util.Iterator;
import java.util.ServiceLoader;

/**
 * Finds the RTI: the class that the system property hla.rti.jlc.RtiFactory names, else the first one that a
 * jar on the class path offers in META-INF/services/hla.rti.jlc.RtiFactory; or the factory class the caller
 * names.
 */
public final class RtiFactoryFactory {
  private RtiFactoryFactory() {}

  /** The RTI whose factory is the class of that name. */
  public static RtiFactory getRtiFactory(String factoryClassName) throws RTIinternalError {
    if (factoryClassName == null || factoryClassName.isEmpty())
      throw new RTIinternalError("no RTI factory class named");
    try {
      return (RtiFactory) Class.forName(factoryClassName).getDeclaredConstructor().newInstance();
    } catch (ReflectiveOperationException | ClassCastException | LinkageError e) {
      throw new RTIinternalError("cannot make the RTI factory " + factoryClassName + ": " + e);
    }
  }

  public static RtiFactory getRtiFactory() throws RTIinternalError {
    String named = System.getProperty("hla.rti.jlc.RtiFactory");
    if (named != null && !named.isEmpty()) return getRtiFactory(named);
    try {
      Iterator<RtiFactory> found = ServiceLoader.load(RtiFactory.class).iterator();
      if (found.hasNext()) return found.next();
    } catch (java.util.ServiceConfigurationError e) {
      throw new RTIinternalError("cannot make the RTI factory: " + e.getMessage());
    }
    throw new RTIinternalError("no RTI factory on the class path");
  }
}
