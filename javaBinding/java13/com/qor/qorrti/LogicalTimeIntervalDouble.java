package com.qor.qorrti;

import hla.rti.LogicalTimeInterval;

/** A logical time interval held as a double, encoded as the times are. */
public class LogicalTimeIntervalDouble extends Rti13DoubleValue<LogicalTimeInterval> implements LogicalTimeInterval {
  public LogicalTimeIntervalDouble(double value) {
    super(value, LogicalTimeIntervalDouble.class, "an interval");
  }

  static double valueOf(LogicalTimeInterval interval) {
    return valueOf(interval, LogicalTimeIntervalDouble.class, "an interval");
  }

  @Override
  public void encode(byte[] buffer, int offset) {
    new LogicalTimeDouble(myValue).encode(buffer, offset);
  }

  @Override
  public int encodedLength() {
    return LogicalTimeDouble.ENCODED_LENGTH;
  }

  @Override
  public boolean isEpsilon() {
    return myValue == Double.MIN_VALUE;
  }

  @Override
  public boolean isZero() {
    return myValue == 0;
  }

  @Override
  public void setEpsilon() {
    myValue = Double.MIN_VALUE;
  }

  @Override
  public void setZero() {
    myValue = 0;
  }

  @Override
  public LogicalTimeInterval subtract(LogicalTimeInterval subtrahend) {
    return new LogicalTimeIntervalDouble(myValue - valueOf(subtrahend));
  }
}
