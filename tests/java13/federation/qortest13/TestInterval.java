package qortest13;

import hla.rti.LogicalTimeInterval;

/** The federate's own time interval, encoded as its times are. */
final class TestInterval implements LogicalTimeInterval {
  private double myValue;

  TestInterval(double value) {
    myValue = value;
  }

  static double of(LogicalTimeInterval interval) {
    return ((TestInterval) interval).myValue;
  }

  @Override
  public void encode(byte[] buffer, int offset) {
    TestTime.encodeDouble(myValue, buffer, offset);
  }

  @Override
  public int encodedLength() {
    return 8;
  }

  @Override
  public boolean isEpsilon() {
    return myValue == Double.MIN_VALUE;
  }

  @Override
  public boolean isEqualTo(LogicalTimeInterval value) {
    return myValue == of(value);
  }

  @Override
  public boolean isGreaterThan(LogicalTimeInterval value) {
    return myValue > of(value);
  }

  @Override
  public boolean isGreaterThanOrEqualTo(LogicalTimeInterval value) {
    return myValue >= of(value);
  }

  @Override
  public boolean isLessThan(LogicalTimeInterval value) {
    return myValue < of(value);
  }

  @Override
  public boolean isLessThanOrEqualTo(LogicalTimeInterval value) {
    return myValue <= of(value);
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
    myValue = of(value);
  }

  @Override
  public void setZero() {
    myValue = 0;
  }

  @Override
  public LogicalTimeInterval subtract(LogicalTimeInterval subtrahend) {
    return new TestInterval(myValue - of(subtrahend));
  }

  @Override
  public String toString() {
    return Double.toString(myValue);
  }
}
