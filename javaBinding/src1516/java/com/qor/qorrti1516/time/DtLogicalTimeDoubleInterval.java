package com.qor.qorrti1516.time;

import com.qor.qorrti1516.DtLogicalTimeInterval;
import hla.rti1516.CouldNotDecode;
import hla.rti1516.IllegalTimeArithmetic;
import hla.rti1516.LogicalTimeInterval;

/** A signed interval held as a double; epsilon is the smallest normal positive double. */
public final class DtLogicalTimeDoubleInterval extends DtDoubleValue implements DtLogicalTimeInterval {
  private static final long serialVersionUID = 1L;
  static final double EPSILON = Double.MIN_NORMAL;

  public DtLogicalTimeDoubleInterval(double interval) {
    super(interval);
    if (Double.isNaN(interval) || Double.isInfinite(interval))
      throw new IllegalArgumentException("DtLogicalTimeDoubleInterval: invalid interval " + interval);
  }

  static double valueOf(Object other) {
    return valueOf(other, DtLogicalTimeDoubleInterval.class);
  }

  @Override
  public boolean isZero() {
    return myValue == 0.0;
  }

  @Override
  public boolean isEpsilon() {
    return myValue == EPSILON;
  }

  @Override
  public LogicalTimeInterval subtract(LogicalTimeInterval other) throws IllegalTimeArithmetic {
    double x = valueOf(other);
    if (x == 0) return this;
    double result = myValue - x;
    // Rounding must never swallow a non-zero step.
    if (result == myValue) result = x < 0 ? Math.nextUp(myValue) : Math.nextDown(myValue);
    if (Double.isInfinite(result))
      throw new IllegalTimeArithmetic("DtLogicalTimeDoubleInterval: Difference is too large");
    return new DtLogicalTimeDoubleInterval(result);
  }

  @Override
  public int encodedLength() {
    return DtLogicalTimeDouble.ENCODED_LENGTH;
  }

  @Override
  public void encode(byte[] buffer, int offset) {
    putDouble(myValue, buffer, offset);
  }

  static void putDouble(double value, byte[] buffer, int offset) {
    long bits = Double.doubleToLongBits(value);
    for (int i = 0; i < 8; ++i) buffer[offset + i] = (byte) (bits >>> (56 - 8 * i));
  }

  /** The double at offset; what names the decoded value in the refusal of a buffer too short for it. */
  static double decode(byte[] buffer, int offset, String what) throws CouldNotDecode {
    if (buffer == null || offset < 0 || buffer.length - offset < DtLogicalTimeDouble.ENCODED_LENGTH)
      throw new CouldNotDecode(what + " needs " + DtLogicalTimeDouble.ENCODED_LENGTH + " bytes, got "
          + (buffer == null ? 0 : Math.max(0, buffer.length - offset)));
    return getDouble(buffer, offset);
  }

  static double getDouble(byte[] buffer, int offset) {
    long bits = 0;
    for (int i = 0; i < 8; ++i) bits = (bits << 8) | (buffer[offset + i] & 0xffL);
    return Double.longBitsToDouble(bits);
  }
}
