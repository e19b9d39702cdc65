package hla.rti1516e;

import java.util.ServiceLoader;

/**
 * Finds a time factory by its name or its class among the factories that the class path offers through
 * META-INF/services/hla.rti1516e.LogicalTimeFactory. An empty or null name is the standard float time.
 */
public final class LogicalTimeFactoryFactory {
  private LogicalTimeFactoryFactory() {}

  @SuppressWarnings("rawtypes")
  public static LogicalTimeFactory getLogicalTimeFactory(String name) {
    String wanted = name == null || name.isEmpty() ? "HLAfloat64Time" : name;
    for (LogicalTimeFactory factory : ServiceLoader.load(LogicalTimeFactory.class)) {
      if (wanted.equals(factory.getName())) return factory;
    }
    return null;
  }

  @SuppressWarnings("rawtypes")
  public static <T extends LogicalTimeFactory> T getLogicalTimeFactory(Class<T> logicalTimeFactoryClass) {
    if (logicalTimeFactoryClass == null) return null;
    for (LogicalTimeFactory factory : ServiceLoader.load(LogicalTimeFactory.class)) {
      if (logicalTimeFactoryClass.isInstance(factory)) return logicalTimeFactoryClass.cast(factory);
    }
    return null;
  }
}
