package com.qor.qorrti1516.jlc;

import hla.rti1516.jlc.HLAboolean;

public final class DtHLAboolean extends DtFixedElement implements HLAboolean {
  public DtHLAboolean() {
    this(false);
  }

  public DtHLAboolean(boolean value) {
    super(4, true, value ? 1L : 0L);
  }

  @Override
  public boolean getValue() {
    return bits() != 0;
  }

  /** Only 1 and 0 are booleans. */
  @Override
  void check(long bits) {
    if (bits != 0 && bits != 1)
      throw new IllegalArgumentException("HLAboolean: " + (int) bits + " is neither 1 (true) nor 0 (false)");
  }

  @Override
  String valueText() {
    return String.valueOf(getValue());
  }
}
