package com.qor.qorrti1516e.time;

import hla.rti1516e.exceptions.IllegalTimeArithmetic;

/** The arithmetic and the bits of the HLAfloat64Time values, which its time and interval share. */
final class DtHLAfloat64Arithmetic {
  private DtHLAfloat64Arithmetic() {}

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
}
