package com.qor.test1516;

import hla.rti1516.IllegalTimeArithmetic;
import hla.rti1516.LogicalTimeInterval;

/** A signed interval held as a long; epsilon is 1. Encoded as LongTime is. */
public final class LongInterval implements LogicalTimeInterval {
  private static final long serialVersionUID = 1L;
  final long myInterval;

  LongInterval(long interval) { myInterval = interval; }

  static long valueOf(Object other) {
    if (other instanceof LongInterval) return ((LongInterval) other).myInterval;
    throw new IllegalArgumentException("LongInterval: not a LongInterval: " + other);
  }

  public boolean isZero() { return myInterval == 0; }

  public boolean isEpsilon() { return myInterval == 1; }

  public LogicalTimeInterval subtract(LogicalTimeInterval other) throws IllegalTimeArithmetic {
    try {
      return new LongInterval(Math.subtractExact(myInterval, valueOf(other)));
    } catch (ArithmeticException e) {
      throw new IllegalTimeArithmetic("LongInterval: difference too large");
    }
  }

  public int compareTo(Object other) { return Long.compare(myInterval, valueOf(other)); }

  @Override
  public boolean equals(Object other) {
    return other instanceof LongInterval && ((LongInterval) other).myInterval == myInterval;
  }

  @Override
  public int hashCode() { return Long.hashCode(myInterval); }

  @Override
  public String toString() { return Long.toString(myInterval); }

  public int encodedLength() { return 8; }

  public void encode(byte[] buffer, int offset) { LongTime.put(myInterval, buffer, offset); }
}
