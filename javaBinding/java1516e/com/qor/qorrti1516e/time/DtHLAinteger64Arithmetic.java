package com.qor.qorrti1516e.time;

import hla.rti1516e.exceptions.IllegalTimeArithmetic;

/** The arithmetic and the bits of the HLAinteger64Time values, which its time and interval share. */
final class DtHLAinteger64Arithmetic {
  private DtHLAinteger64Arithmetic() {}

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
}
