package com.qor.qorrti1516.jlc;

/** A string of code units of one size after their count; it prints as its value. */
abstract class DtStringElement extends DtCountedElement {
  DtStringElement(int unit, byte[] units) {
    super(unit, units);
  }

  /** The value a string element is made of; null is refused, naming the element's type. */
  static String given(String value, String type) {
    if (value == null) throw new NullPointerException(type + ": no string (null)");
    return value;
  }

  public abstract String getValue();

  @Override
  final String valueText() {
    return getValue();
  }
}
