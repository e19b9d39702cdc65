package com.qor.qorrti;

import hla.rti.IllegalTimeArithmetic;
import hla.rti.LogicalTime;
import hla.rti.LogicalTimeInterval;

/** A logical time held as a double; encoded as its 8 bytes, most significant first, as libtime13 encodes. */
public class LogicalTimeDouble implements LogicalTime {
  public static final int ENCODED_LENGTH = 8;
  private double myValue;

  public LogicalTimeDouble(double value) {
    myValue = value;
  }

  public double getValue() {
    return myValue;
  }

  static double valueOf(LogicalTime time) {
    if (!(time instanceof LogicalTimeDouble))
      throw new IllegalArgumentException("not a time of this implementation: " + time);
    return ((LogicalTimeDouble) time).myValue;
  }

  @Override
  public void decreaseBy(LogicalTimeInterval subtrahend) throws IllegalTimeArithmetic {
    double result = myValue - LogicalTimeIntervalDouble.valueOf(subtrahend);
    if (result < 0) throw new IllegalTimeArithmetic("the time would fall below the initial time");
    myValue = result;
  }

  @Override
  public void encode(byte[] buffer, int offset) {
    long bits = Double.doubleToLongBits(myValue);
    for (int i = ENCODED_LENGTH - 1; i >= 0; --i) {
      buffer[offset + i] = (byte) bits;
      bits >>>= 8;
    }
  }

  static double decodeDouble(byte[] buffer, int offset) {
    long bits = 0;
    for (int i = 0; i < ENCODED_LENGTH; ++i) bits = (bits << 8) | (buffer[offset + i] & 0xff);
    return Double.longBitsToDouble(bits);
  }

  @Override
  public int encodedLength() {
    return ENCODED_LENGTH;
  }

  @Override
  public void increaseBy(LogicalTimeInterval addend) throws IllegalTimeArithmetic {
    myValue += LogicalTimeIntervalDouble.valueOf(addend);
  }

  @Override
  public boolean isEqualTo(LogicalTime value) {
    return myValue == valueOf(value);
  }

  @Override
  public boolean isFinal() {
    return myValue == Double.MAX_VALUE;
  }

  @Override
  public boolean isGreaterThan(LogicalTime value) {
    return myValue > valueOf(value);
  }

  @Override
  public boolean isGreaterThanOrEqualTo(LogicalTime value) {
    return myValue >= valueOf(value);
  }

  @Override
  public boolean isInitial() {
    return myValue == 0;
  }

  @Override
  public boolean isLessThan(LogicalTime value) {
    return myValue < valueOf(value);
  }

  @Override
  public boolean isLessThanOrEqualTo(LogicalTime value) {
    return myValue <= valueOf(value);
  }

  @Override
  public void setFinal() {
    myValue = Double.MAX_VALUE;
  }

  @Override
  public void setInitial() {
    myValue = 0;
  }

  @Override
  public void setTo(LogicalTime value) {
    myValue = valueOf(value);
  }

  @Override
  public LogicalTimeInterval subtract(LogicalTime subtrahend) {
    return new LogicalTimeIntervalDouble(myValue - valueOf(subtrahend));
  }

  @Override
  public boolean equals(Object other) {
    return other instanceof LogicalTimeDouble && ((LogicalTimeDouble) other).myValue == myValue;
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
