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
public final class DtLogicalTimeDouble implements DtLogicalTime {
  private static final long serialVersionUID = 1L;
  static final int ENCODED_LENGTH = 8;

  private final double myTime;

  public DtLogicalTimeDouble(double time) {
    if (Double.isNaN(time) || time < 0) throw new IllegalArgumentException("DtLogicalTimeDouble: invalid time " + time);
    myTime = time;
  }

  public double getValue() {
    return myTime;
  }

  @Override
  public boolean isInitial() {
    return myTime == 0.0;
  }

  @Override
  public boolean isFinal() {
    return myTime == Double.MAX_VALUE;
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
    if (x > 0 && x >= Double.MAX_VALUE - myTime)
      throw new IllegalTimeArithmetic("DtLogicalTimeDouble: " + what + " of interval would create a time that is too large");
    double result = myTime + x;
    if (result < 0)
      throw new IllegalTimeArithmetic("DtLogicalTimeDouble: " + what + " of interval would create a negative time");
    // Rounding must never swallow a non-zero step.
    if (result == myTime) result = x > 0 ? Math.nextUp(myTime) : Math.nextDown(myTime);
    return new DtLogicalTimeDouble(Math.max(result, 0.0));
  }

  @Override
  public LogicalTimeInterval distance(LogicalTime other) {
    return new DtLogicalTimeDoubleInterval(myTime - valueOf(other));
  }

  static double valueOf(Object other) {
    if (other instanceof DtLogicalTimeDouble) return ((DtLogicalTimeDouble) other).myTime;
    throw new IllegalArgumentException("DtLogicalTimeDouble: not a DtLogicalTimeDouble: " + other);
  }

  @Override
  public int compareTo(Object other) {
    return Double.compare(myTime, valueOf(other));
  }

  @Override
  public boolean equals(Object other) {
    return other instanceof DtLogicalTimeDouble && ((DtLogicalTimeDouble) other).myTime == myTime;
  }

  @Override
  public int hashCode() {
    return Double.hashCode(myTime);
  }

  @Override
  public String toString() {
    return Double.toString(myTime);
  }

  @Override
  public int encodedLength() {
    return ENCODED_LENGTH;
  }

  @Override
  public void encode(byte[] buffer, int offset) {
    DtLogicalTimeDoubleInterval.putDouble(myTime, buffer, offset);
  }
}
