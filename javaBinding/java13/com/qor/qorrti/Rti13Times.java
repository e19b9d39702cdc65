package com.qor.qorrti;

import hla.rti.CouldNotDecode;
import hla.rti.LogicalTime;
import hla.rti.LogicalTimeFactory;
import hla.rti.LogicalTimeInterval;
import hla.rti.LogicalTimeIntervalFactory;
import hla.rti.RTIinternalError;

/**
 * How times cross to the natives. Unless RTI_JAVA_TIME_CLASS and RTI_JAVA_TIME_INTERVAL_CLASS are both set,
 * they cross as doubles: a time of the federate's own class whose encoding is libtime13's (8 bytes, the
 * double's bits most significant first) is read as that double, and a double coming back is made into the
 * federate's class through its factory from the same 8 bytes.
 */
final class Rti13Times {
  static final boolean ENCODED =
      System.getenv("RTI_JAVA_TIME_CLASS") != null && System.getenv("RTI_JAVA_TIME_INTERVAL_CLASS") != null;

  private Rti13Times() {}

  private static Double fromEncoding(int length, java.util.function.Consumer<byte[]> encode) {
    if (length != LogicalTimeDouble.ENCODED_LENGTH) return null;
    byte[] bytes = new byte[length];
    encode.accept(bytes);
    return LogicalTimeDouble.decodeDouble(bytes, 0);
  }

  /** The time as a double when times cross so and its encoding allows it; null otherwise. */
  static Double asDouble(LogicalTime time) {
    if (ENCODED) return null;
    if (time instanceof LogicalTimeDouble) return ((LogicalTimeDouble) time).getValue();
    return fromEncoding(time.encodedLength(), bytes -> time.encode(bytes, 0));
  }

  static Double asDouble(LogicalTimeInterval interval) {
    if (ENCODED) return null;
    if (interval instanceof LogicalTimeIntervalDouble) return ((LogicalTimeIntervalDouble) interval).getValue();
    return fromEncoding(interval.encodedLength(), bytes -> interval.encode(bytes, 0));
  }

  private interface Decoder<T> {
    T decode(byte[] buffer, int offset) throws CouldNotDecode;
  }

  // The value through the federate's factory, from its 8 bytes; what names the factory and what it makes.
  private static <T> T decoded(Decoder<T> factory, double value, String what) throws RTIinternalError {
    byte[] bytes = new byte[LogicalTimeDouble.ENCODED_LENGTH];
    new LogicalTimeDouble(value).encode(bytes, 0);
    try {
      return factory.decode(bytes, 0);
    } catch (CouldNotDecode e) {
      throw new RTIinternalError("the federate's " + what + value + ": " + e.getMessage());
    }
  }

  static LogicalTime time(LogicalTimeFactory factory, double value) throws RTIinternalError {
    if (factory instanceof LogicalTimeDoubleFactory) return new LogicalTimeDouble(value);
    return decoded(factory::decode, value, "time factory cannot make the time ");
  }

  static LogicalTimeInterval interval(LogicalTimeIntervalFactory factory, double value) throws RTIinternalError {
    if (factory instanceof LogicalTimeIntervalDoubleFactory) return new LogicalTimeIntervalDouble(value);
    return decoded(factory::decode, value, "interval factory cannot make ");
  }
}
