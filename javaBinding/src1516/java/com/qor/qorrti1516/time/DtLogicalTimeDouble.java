package com.qor.qorrti1516.time;

import com.qor.qorrti1516.DtLogicalTime;
import hla.rti1516.IllegalTimeArithmetic;
import hla.rti1516.LogicalTime;
import hla.rti1516.LogicalTimeInterval;

/**
 * A logical time held as a double, from 0 (initial) to Double.MAX_VALUE (final). Its encoding is the IEEE 754
 * value in 8 bytes, most significant first, the same bytes as the float time of the newer API, so that federates
 * of both meet on one time axis.
 */
public final class DtLogicalTimeDouble extends DtDoubleValue implements DtLogicalTime {
  private static final long serialVersionUID = 1L;
  static final int ENCODED_LENGTH = 8;

  public DtLogicalTimeDouble(double time) {
    super(time);
    if (Double.isNaN(time) || time < 0) throw new IllegalArgumentException("DtLogicalTimeDouble: invalid time " + time);
  }

  @Override
  public boolean isInitial() {
    return myValue == 0.0;
  }

  @Override
  public boolean isFinal() {
    return myValue == Double.MAX_VALUE;
  }

  @Override
  public LogicalTime add(LogicalTimeInterval interval) throws IllegalTimeArithmetic {
    return step(DtLogicalTimeDoubleInterval.valueOf(interval), "Addition");
  }

  @Override
  public LogicalTime subtract(LogicalTimeInterval interval) throws IllegalTimeArithmetic {
    return step(-DtLogicalTimeDoubleInterval.valueOf(interval), "Subtraction");
  }

  private LogicalTime step(double x, String what) throws IllegalTimeArithmetic {
    if (Double.isNaN(x)) throw new IllegalTimeArithmetic("DtLogicalTimeDouble: Interval is not a number");
    if (x == 0) return this;
    if (x > 0 && x >= Double.MAX_VALUE - myValue)
      throw new IllegalTimeArithmetic("DtLogicalTimeDouble: " + what + " of interval would create a time that is too large");
    double result = myValue + x;
    if (result < 0)
      throw new IllegalTimeArithmetic("DtLogicalTimeDouble: " + what + " of interval would create a negative time");
    // Rounding must never swallow a non-zero step.
    if (result == myValue) result = x > 0 ? Math.nextUp(myValue) : Math.nextDown(myValue);
    return new DtLogicalTimeDouble(Math.max(result, 0.0));
  }

  @Override
  public LogicalTimeInterval distance(LogicalTime other) {
    return new DtLogicalTimeDoubleInterval(myValue - valueOf(other));
  }

  static double valueOf(Object other) {
    return valueOf(other, DtLogicalTimeDouble.class);
  }

  @Override
  public int encodedLength() {
    return ENCODED_LENGTH;
  }

  @Override
  public void encode(byte[] buffer, int offset) {
    DtLogicalTimeDoubleInterval.putDouble(myValue, buffer, offset);
  }
}
