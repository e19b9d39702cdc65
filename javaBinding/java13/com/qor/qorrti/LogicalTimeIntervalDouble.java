package com.qor.qorrti;

import hla.rti.LogicalTimeInterval;

/** A logical time interval held as a double, encoded as the times are. */
public class LogicalTimeIntervalDouble implements LogicalTimeInterval {
  private double myValue;

  public LogicalTimeIntervalDouble(double value) {
    myValue = value;
  }

  public double getValue() {
    return myValue;
  }

  static double valueOf(LogicalTimeInterval interval) {
    if (!(interval instanceof LogicalTimeIntervalDouble))
      throw new IllegalArgumentException("not an interval of this implementation: " + interval);
    return ((LogicalTimeIntervalDouble) interval).myValue;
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
  public boolean isEqualTo(LogicalTimeInterval value) {
    return myValue == valueOf(value);
  }

  @Override
  public boolean isGreaterThan(LogicalTimeInterval value) {
    return myValue > valueOf(value);
  }

  @Override
  public boolean isGreaterThanOrEqualTo(LogicalTimeInterval value) {
    return myValue >= valueOf(value);
  }

  @Override
  public boolean isLessThan(LogicalTimeInterval value) {
    return myValue < valueOf(value);
  }

  @Override
  public boolean isLessThanOrEqualTo(LogicalTimeInterval value) {
    return myValue <= valueOf(value);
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
  public void setTo(LogicalTimeInterval value) {
    myValue = valueOf(value);
  }

  @Override
  public void setZero() {
    myValue = 0;
  }

  @Override
  public LogicalTimeInterval subtract(LogicalTimeInterval subtrahend) {
    return new LogicalTimeIntervalDouble(myValue - valueOf(subtrahend));
  }

  @Override
  public boolean equals(Object other) {
    return other instanceof LogicalTimeIntervalDouble && ((LogicalTimeIntervalDouble) other).myValue == myValue;
  }

  @Override
  public int hashCode() {
    return Double.hashCode(myValue);
  }

  @Override
  public String toString() {
    return Double.toString(myValue);
  }
}
