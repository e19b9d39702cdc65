package com.qor.qorrti1516e.time;

import com.qor.qorrti1516e.DtLogicalTimeInterval;
import hla.rti1516e.exceptions.CouldNotDecode;
import hla.rti1516e.exceptions.CouldNotEncode;
import hla.rti1516e.exceptions.IllegalTimeArithmetic;
import hla.rti1516e.time.HLAfloat64Interval;

/** A length on the HLAfloat64Time axis; encoded as 8 bytes, big-endian. */
public final class DtHLAfloat64Interval implements HLAfloat64Interval, DtLogicalTimeInterval<HLAfloat64Interval> {
  private static final long serialVersionUID = 1L;

  private final double value;

  public DtHLAfloat64Interval(double value) {
    this.value = value;
  }

  @Override
  public double getValue() {
    return value;
  }

  @Override
  public boolean isZero() {
    return value == 0;
  }

  @Override
  public boolean isEpsilon() {
    return value == Double.MIN_VALUE;
  }

  @Override
  public HLAfloat64Interval add(HLAfloat64Interval addend) throws IllegalTimeArithmetic {
    if (addend == null) throw new IllegalTimeArithmetic("no interval to add");
    return new DtHLAfloat64Interval(checkedSum(value, addend.getValue(), "interval"));
  }

  @Override
  public HLAfloat64Interval subtract(HLAfloat64Interval subtrahend) throws IllegalTimeArithmetic {
    if (subtrahend == null) throw new IllegalTimeArithmetic("no interval to subtract");
    return new DtHLAfloat64Interval(checkedDifference(value, subtrahend.getValue(), "interval"));
  }

  @Override
  public int compareTo(HLAfloat64Interval other) {
    return Double.compare(value, other.getValue());
  }

  @Override
  public boolean equals(Object other) {
    return other instanceof HLAfloat64Interval && compareTo((HLAfloat64Interval) other) == 0;
  }

  @Override
  public int hashCode() {
    return Double.hashCode(value);
  }

  @Override
  public String toString() {
    return "HLAfloat64Interval<" + value + ">";
  }

  @Override
  public int encodedLength() {
    return DtHLAfloat64Time.ENCODED_LENGTH;
  }

  @Override
  public void encode(byte[] buffer, int offset) throws CouldNotEncode {
    encodeBits(toBits(value), buffer, offset);
  }

  @Override
  public String getImplementationName() {
    return "HLAfloat64Time";
  }

  static double checkedSum(double a, double b, String what) throws IllegalTimeArithmetic {
    double sum = a + b;
    if (Double.isNaN(sum) || Double.isNaN(a) || Double.isNaN(b)) throw new IllegalTimeArithmetic("not a number: " + what);
    return sum;
  }

  static double checkedDifference(double a, double b, String what) throws IllegalTimeArithmetic {
    double difference = a - b;
    if (Double.isNaN(difference)) throw new IllegalTimeArithmetic("not a number: " + what);
    return difference;
  }

  static double distance(double a, double b) {
    return Math.abs(a - b);
  }

  static long toBits(double value) {
    return Double.doubleToLongBits(value);
  }

  static double fromBits(long bits) {
    return Double.longBitsToDouble(bits);
  }

  static void encodeBits(long bits, byte[] buffer, int offset) throws CouldNotEncode {
    if (buffer == null || offset < 0 || offset > buffer.length - DtHLAfloat64Time.ENCODED_LENGTH) {
      throw new CouldNotEncode("8 bytes do not fit at offset " + offset);
    }
    for (int i = 0; i < 8; ++i) buffer[offset + i] = (byte) (bits >>> (56 - 8 * i));
  }

  static long decodeBits(byte[] buffer, int offset) throws CouldNotDecode {
    if (buffer == null || offset < 0 || offset > buffer.length - DtHLAfloat64Time.ENCODED_LENGTH) {
      throw new CouldNotDecode("8 bytes are needed at offset " + offset);
    }
    long bits = 0;
    for (int i = 0; i < 8; ++i) bits = (bits << 8) | (buffer[offset + i] & 0xffL);
    return bits;
  }
}
