package qortest1516.federation;

import hla.rti1516.CouldNotDecode;
import hla.rti1516.LogicalTime;
import hla.rti1516.LogicalTimeFactory;
import hla.rti1516.LogicalTimeInterval;
import hla.rti1516.LogicalTimeIntervalFactory;
import java.nio.ByteBuffer;
import java.util.concurrent.atomic.AtomicInteger;

/**
 * A federate's own double-valued times, in the 8-byte form of the RTI's, whose intervals refuse to subtract once
 * the federate says so: the RTI cannot copy them then.
 */
public final class PickyTimes {
  static volatile boolean refuse;
  // How many time factories the RTI made, and how many times it added to a time (the way it copies one).
  static final AtomicInteger factories = new AtomicInteger();
  static final AtomicInteger additions = new AtomicInteger();

  private PickyTimes() {}

  static double of(Object value) {
    if (value instanceof Time) return ((Time) value).myValue;
    if (value instanceof Interval) return ((Interval) value).myValue;
    throw new IllegalArgumentException("not a picky time: " + value);
  }

  static void put(double value, byte[] buffer, int offset) {
    ByteBuffer.wrap(buffer, offset, 8).putDouble(value);
  }

  static double get(byte[] buffer, int offset) throws CouldNotDecode {
    if (buffer == null || offset < 0 || buffer.length - offset < 8) throw new CouldNotDecode("a picky time needs 8 bytes");
    return ByteBuffer.wrap(buffer, offset, 8).getDouble();
  }

  public static final class Time implements LogicalTime {
    private static final long serialVersionUID = 1L;
    final double myValue;

    Time(double value) {
      myValue = value;
    }

    @Override
    public boolean isInitial() {
      return myValue == 0;
    }

    @Override
    public boolean isFinal() {
      return myValue == Double.MAX_VALUE;
    }

    @Override
    public LogicalTime add(LogicalTimeInterval interval) {
      additions.incrementAndGet();
      return new Time(myValue + of(interval));
    }

    @Override
    public LogicalTime subtract(LogicalTimeInterval interval) {
      return new Time(myValue - of(interval));
    }

    @Override
    public LogicalTimeInterval distance(LogicalTime other) {
      return new Interval(myValue - of(other));
    }

    @Override
    public int compareTo(Object other) {
      return Double.compare(myValue, of(other));
    }

    @Override
    public boolean equals(Object other) {
      return other instanceof Time && ((Time) other).myValue == myValue;
    }

    @Override
    public int hashCode() {
      return Double.hashCode(myValue);
    }

    @Override
    public int encodedLength() {
      return 8;
    }

    @Override
    public void encode(byte[] buffer, int offset) {
      put(myValue, buffer, offset);
    }

    @Override
    public String toString() {
      return Double.toString(myValue);
    }
  }

  public static final class Interval implements LogicalTimeInterval {
    private static final long serialVersionUID = 1L;
    final double myValue;

    Interval(double value) {
      myValue = value;
    }

    @Override
    public boolean isZero() {
      return myValue == 0;
    }

    @Override
    public boolean isEpsilon() {
      return myValue == Double.MIN_NORMAL;
    }

    @Override
    public LogicalTimeInterval subtract(LogicalTimeInterval other) {
      if (refuse) throw new IllegalStateException("refused by the federate's interval");
      return new Interval(myValue - of(other));
    }

    @Override
    public int compareTo(Object other) {
      return Double.compare(myValue, of(other));
    }

    @Override
    public boolean equals(Object other) {
      return other instanceof Interval && ((Interval) other).myValue == myValue;
    }

    @Override
    public int hashCode() {
      return Double.hashCode(myValue);
    }

    @Override
    public int encodedLength() {
      return 8;
    }

    @Override
    public void encode(byte[] buffer, int offset) {
      put(myValue, buffer, offset);
    }

    @Override
    public String toString() {
      return Double.toString(myValue);
    }
  }

  public static final class TimeFactory implements LogicalTimeFactory {
    private static final long serialVersionUID = 1L;

    public TimeFactory() {
      factories.incrementAndGet();
    }

    @Override
    public LogicalTime decode(byte[] buffer, int offset) throws CouldNotDecode {
      return new Time(get(buffer, offset));
    }

    @Override
    public LogicalTime makeInitial() {
      return new Time(0);
    }

    @Override
    public LogicalTime makeFinal() {
      return new Time(Double.MAX_VALUE);
    }
  }

  public static final class IntervalFactory implements LogicalTimeIntervalFactory {
    private static final long serialVersionUID = 1L;

    public IntervalFactory() {}

    @Override
    public LogicalTimeInterval decode(byte[] buffer, int offset) throws CouldNotDecode {
      return new Interval(get(buffer, offset));
    }

    @Override
    public LogicalTimeInterval makeZero() {
      return new Interval(0);
    }

    @Override
    public LogicalTimeInterval makeEpsilon() {
      return new Interval(Double.MIN_NORMAL);
    }
  }
}
