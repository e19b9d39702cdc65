package com.qor.qorrti1516.time;

/**
 * The double value of a time or an interval and what both do alike with it: they compare only with another of
 * their own class, and print and hash as the value. The classes are final: equal means of the same class.
 */
abstract class DtDoubleValue implements java.io.Serializable {
  private static final long serialVersionUID = 1L;

  final double myValue;

  DtDoubleValue(double value) {
    myValue = value;
  }

  public double getValue() {
    return myValue;
  }

  static double valueOf(Object other, Class<? extends DtDoubleValue> kind) {
    if (kind.isInstance(other)) return ((DtDoubleValue) other).myValue;
    String name = kind.getSimpleName();
    throw new IllegalArgumentException(name + ": not a " + name + ": " + other);
  }

  @Override
  public boolean equals(Object other) {
    return other != null && other.getClass() == getClass() && ((DtDoubleValue) other).myValue == myValue;
  }

  @Override
  public int hashCode() {
    return Double.hashCode(myValue);
  }

  public int compareTo(Object other) {
    return Double.compare(myValue, valueOf(other, getClass()));
  }

  @Override
  public String toString() {
    return Double.toString(myValue);
  }
}
