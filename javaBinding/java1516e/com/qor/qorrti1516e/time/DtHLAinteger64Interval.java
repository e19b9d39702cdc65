package com.qor.qorrti1516e.time;

import com.qor.qorrti1516e.DtLogicalTimeInterval;
import hla.rti1516e.exceptions.CouldNotDecode;
import hla.rti1516e.exceptions.CouldNotEncode;
import hla.rti1516e.exceptions.IllegalTimeArithmetic;
import hla.rti1516e.time.HLAinteger64Interval;

/** A length on the HLAinteger64Time axis; encoded as 8 bytes, big-endian. */
public final class DtHLAinteger64Interval implements HLAinteger64Interval, DtLogicalTimeInterval<HLAinteger64Interval> {
  private static final long serialVersionUID = 1L;

  private final long value;

  public DtHLAinteger64Interval(long value) {
    this.value = value;
  }

  @Override
  public long getValue() {
    return value;
  }

  @Override
  public boolean isZero() {
    return value == 0;
  }

  @Override
  public boolean isEpsilon() {
    return value == 1L;
  }

  @Override
  public HLAinteger64Interval add(HLAinteger64Interval addend) throws IllegalTimeArithmetic {
    if (addend == null) throw new IllegalTimeArithmetic("no interval to add");
    return new DtHLAinteger64Interval(checkedSum(value, addend.getValue(), "interval"));
  }

  @Override
  public HLAinteger64Interval subtract(HLAinteger64Interval subtrahend) throws IllegalTimeArithmetic {
    if (subtrahend == null) throw new IllegalTimeArithmetic("no interval to subtract");
    return new DtHLAinteger64Interval(checkedDifference(value, subtrahend.getValue(), "interval"));
  }

  @Override
  public int compareTo(HLAinteger64Interval other) {
    return Long.compare(value, other.getValue());
  }

  @Override
  public boolean equals(Object other) {
    return other instanceof HLAinteger64Interval && compareTo((HLAinteger64Interval) other) == 0;
  }

  @Override
  public int hashCode() {
    return Long.hashCode(value);
  }

  @Override
  public String toString() {
    return "HLAinteger64Interval<" + value + ">";
  }

  @Override
  public int encodedLength() {
    return DtHLAinteger64Time.ENCODED_LENGTH;
  }

  @Override
  public void encode(byte[] buffer, int offset) throws CouldNotEncode {
    encodeBits(toBits(value), buffer, offset);
  }

  @Override
  public String getImplementationName() {
    return "HLAinteger64Time";
  }

  static long checkedSum(long a, long b, String what) throws IllegalTimeArithmetic {
    try {
      return Math.addExact(a, b);
    } catch (ArithmeticException overflow) {
      throw new IllegalTimeArithmetic(what + " out of range: " + a + " + " + b);
    }
  }

  static long checkedDifference(long a, long b, String what) throws IllegalTimeArithmetic {
    try {
      return Math.subtractExact(a, b);
    } catch (ArithmeticException overflow) {
      throw new IllegalTimeArithmetic(what + " out of range: " + a + " - " + b);
    }
  }

  static long distance(long a, long b) {
    // The distance between the extremes does not fit: it saturates.
    try {
      return Math.abs(Math.subtractExact(a, b));
    } catch (ArithmeticException overflow) {
      return Long.MAX_VALUE;
    }
  }

  static long toBits(long value) {
    return value;
  }

  static long fromBits(long bits) {
    return bits;
  }

  static void encodeBits(long bits, byte[] buffer, int offset) throws CouldNotEncode {
    if (buffer == null || offset < 0 || offset > buffer.length - DtHLAinteger64Time.ENCODED_LENGTH) {
      throw new CouldNotEncode("8 bytes do not fit at offset " + offset);
    }
    for (int i = 0; i < 8; ++i) buffer[offset + i] = (byte) (bits >>> (56 - 8 * i));
  }

  static long decodeBits(byte[] buffer, int offset) throws CouldNotDecode {
    if (buffer == null || offset < 0 || offset > buffer.length - DtHLAinteger64Time.ENCODED_LENGTH) {
      throw new CouldNotDecode("8 bytes are needed at offset " + offset);
    }
    long bits = 0;
    for (int i = 0; i < 8; ++i) bits = (bits << 8) | (buffer[offset + i] & 0xffL);
    return bits;
  }
}
