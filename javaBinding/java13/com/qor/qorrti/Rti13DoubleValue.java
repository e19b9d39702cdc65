package com.qor.qorrti;

/**
 * The double value of a time or an interval and what both do alike with it: they compare with, and are set to,
 * only another of their own kind (V, its type in the API), and they print and hash as the value.
 */
abstract class Rti13DoubleValue<V> {
  double myValue;
  private final Class<?> myKind;
  private final String myWhat;

  Rti13DoubleValue(double value, Class<?> kind, String what) {
    myValue = value;
    myKind = kind;
    myWhat = what;
  }

  public double getValue() {
    return myValue;
  }

  static double valueOf(Object value, Class<?> kind, String what) {
    if (!kind.isInstance(value)) throw new IllegalArgumentException("not " + what + " of this implementation: " + value);
    return ((Rti13DoubleValue<?>) value).myValue;
  }

  private double of(V value) {
    return valueOf(value, myKind, myWhat);
  }

  public boolean isEqualTo(V value) {
    return myValue == of(value);
  }

  public boolean isGreaterThan(V value) {
    return myValue > of(value);
  }

  public boolean isGreaterThanOrEqualTo(V value) {
    return myValue >= of(value);
  }

  public boolean isLessThan(V value) {
    return myValue < of(value);
  }

  public boolean isLessThanOrEqualTo(V value) {
    return myValue <= of(value);
  }

  public void setTo(V value) {
    myValue = of(value);
  }

  @Override
  public boolean equals(Object other) {
    return myKind.isInstance(other) && ((Rti13DoubleValue<?>) other).myValue == myValue;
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
