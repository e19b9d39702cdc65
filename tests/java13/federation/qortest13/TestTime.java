package qortest13;

import hla.rti.IllegalTimeArithmetic;
import hla.rti.LogicalTime;
import hla.rti.LogicalTimeInterval;

/** The federate's own time: a double, encoded in 8 bytes, most significant first, as its libtime13 encodes. */
final class TestTime implements LogicalTime {
  private double myValue;

  TestTime(double value) {
    myValue = value;
  }

  static void encodeDouble(double value, byte[] buffer, int offset) {
    long bits = Double.doubleToLongBits(value);
    for (int i = 7; i >= 0; --i) {
      buffer[offset + i] = (byte) bits;
      bits >>>= 8;
    }
  }

  static double decodeDouble(byte[] buffer, int offset) {
    long bits = 0;
    for (int i = 0; i < 8; ++i) bits = (bits << 8) | (buffer[offset + i] & 0xff);
    return Double.longBitsToDouble(bits);
  }

  private static double of(LogicalTime time) {
    return ((TestTime) time).myValue;
  }

  @Override
  public void decreaseBy(LogicalTimeInterval subtrahend) throws IllegalTimeArithmetic {
    myValue -= TestInterval.of(subtrahend);
  }

  @Override
  public void encode(byte[] buffer, int offset) {
    encodeDouble(myValue, buffer, offset);
  }

  @Override
  public int encodedLength() {
    return 8;
  }

  @Override
  public void increaseBy(LogicalTimeInterval addend) throws IllegalTimeArithmetic {
    myValue += TestInterval.of(addend);
  }

  @Override
  public boolean isEqualTo(LogicalTime value) {
    return myValue == of(value);
  }

  @Override
  public boolean isFinal() {
    return myValue == Double.MAX_VALUE;
  }

  @Override
  public boolean isGreaterThan(LogicalTime value) {
    return myValue > of(value);
  }

  @Override
  public boolean isGreaterThanOrEqualTo(LogicalTime value) {
    return myValue >= of(value);
  }

  @Override
  public boolean isInitial() {
    return myValue == 0;
  }

  @Override
  public boolean isLessThan(LogicalTime value) {
    return myValue < of(value);
  }

  @Override
  public boolean isLessThanOrEqualTo(LogicalTime value) {
    return myValue <= of(value);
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
    myValue = of(value);
  }

  @Override
  public LogicalTimeInterval subtract(LogicalTime subtrahend) {
    return new TestInterval(myValue - of(subtrahend));
  }

  @Override
  public String toString() {
    return Double.toString(myValue);
  }
}
