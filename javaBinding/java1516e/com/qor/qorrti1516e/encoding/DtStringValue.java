package com.qor.qorrti1516e.encoding;

import java.util.Objects;

/** A counted element whose value is a string of as many units as characters. */
abstract class DtStringValue extends DtCountedElement {
  private final String kind;
  private String value;

  DtStringValue(String kind, int unitSize, String value) {
    super(unitSize);
    this.kind = kind;
    setValue(value);
  }

  public final String getValue() {
    return value;
  }

  public final void setValue(String value) {
    this.value = Objects.requireNonNull(value, kind + " value is null");
  }

  @Override
  final int count() {
    return value.length();
  }
}
