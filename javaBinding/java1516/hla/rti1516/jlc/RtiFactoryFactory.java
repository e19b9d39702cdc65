package hla.rti1516.jlc;

import hla.rti1516.RTIinternalError;
import java.util.Iterator;
import java.util.LinkedHashSet;
import java.util.ServiceConfigurationError;
import java.util.ServiceLoader;
import java.util.Set;

/** Finds the RTIs on the class path through META-INF/services/hla.rti1516.jlc.RtiFactory. */
public final class RtiFactoryFactory {
  private RtiFactoryFactory() {}

  /** The RTI of that name. */
  public static RtiFactory getRtiFactory(String name) throws RTIinternalError {
    if (name == null) throw new RTIinternalError("no RTI name given");
    for (RtiFactory factory : getAvailableRtiFactories()) {
      if (name.equals(factory.RtiName())) return factory;
    }
    throw new RTIinternalError("no RTI named \"" + name + "\" on the class path");
  }

  /** The first RTI found. */
  public static RtiFactory getRtiFactory() throws RTIinternalError {
    Set<RtiFactory> factories = getAvailableRtiFactories();
    if (factories.isEmpty()) throw new RTIinternalError("no RTI on the class path");
    return factories.iterator().next();
  }

  public static Set<RtiFactory> getAvailableRtiFactories() {
    Set<RtiFactory> factories = new LinkedHashSet<>();
    Iterator<RtiFactory> found = ServiceLoader.load(RtiFactory.class).iterator();
    // A provider that cannot be made is passed over and the others are still offered; a lookup that fails
    // as a whole ends the search. The bound is far above the RTIs any class path holds.
    for (int tried = 0; tried < 1024; ++tried) {
      boolean more;
      try {
        more = found.hasNext();
      } catch (ServiceConfigurationError broken) {
        break;
      }
      if (!more) break;
      try {
        factories.add(found.next());
      } catch (ServiceConfigurationError broken) {
        // the next provider is tried
      }
    }
    return factories;
  }
}
