package com.qor.qorrti1516.time;

import com.qor.qorrti1516.DtLogicalTimeInterval;
import hla.rti1516.IllegalTimeArithmetic;
import hla.rti1516.LogicalTimeInterval;

/** A signed interval held as a double; epsilon is the smallest normal positive double. */
public final class DtLogicalTimeDoubleInterval implements DtLogicalTimeInterval {
  private static final long serialVersionUID = 1L;
  static final double EPSILON = Double.MIN_NORMAL;

  private final double myInterval;

  public DtLogicalTimeDoubleInterval(double interval) {
    if (Double.isNaN(interval) || Double.isInfinite(interval))
      throw new IllegalArgumentException("DtLogicalTimeDoubleInterval: invalid interval " + interval);
    myInterval = interval;
  }

  public double getValue() {
    return myInterval;
  }

  static double valueOf(Object other) {
    if (other instanceof DtLogicalTimeDoubleInterval) return ((DtLogicalTimeDoubleInterval) other).myInterval;
    throw new IllegalArgumentException("DtLogicalTimeDoubleInterval: not a DtLogicalTimeDoubleInterval: " + other);
  }

  @Override
  public boolean isZero() {
    return myInterval == 0.0;
  }

  @Override
  public boolean isEpsilon() {
    return myInterval == EPSILON;
  }

  @Override
  public LogicalTimeInterval subtract(LogicalTimeInterval other) throws IllegalTimeArithmetic {
    double x = valueOf(other);
    if (x == 0) return this;
    double result = myInterval - x;
    // Rounding must never swallow a non-zero step.
    if (result == myInterval) result = x < 0 ? Math.nextUp(myInterval) : Math.nextDown(myInterval);
    if (Double.isInfinite(result))
      throw new IllegalTimeArithmetic("DtLogicalTimeDoubleInterval: Difference is too large");
    return new DtLogicalTimeDoubleInterval(result);
  }

  @Override
  public int compareTo(Object other) {
    return Double.compare(myInterval, valueOf(other));
  }

  @Override
  public boolean equals(Object other) {
    return other instanceof DtLogicalTimeDoubleInterval && ((DtLogicalTimeDoubleInterval) other).myInterval == myInterval;
  }

  @Override
  public int hashCode() {
    return Double.hashCode(myInterval);
  }

  @Override
  public String toString() {
    return Double.toString(myInterval);
  }

  @Override
  public int encodedLength() {
    return DtLogicalTimeDouble.ENCODED_LENGTH;
  }

  @Override
  public void encode(byte[] buffer, int offset) {
    putDouble(myInterval, buffer, offset);
  }

  static void putDouble(double value, byte[] buffer, int offset) {
    long bits = Double.doubleToLongBits(value);
    for (int i = 0; i < 8; ++i) buffer[offset + i] = (byte) (bits >>> (56 - 8 * i));
  }

  static double getDouble(byte[] buffer, int offset) {
    long bits = 0;
    for (int i = 0; i < 8; ++i) bits = (bits << 8) | (buffer[offset + i] & 0xffL);
    return Double.longBitsToDouble(bits);
  }
}
