package com.qor.qorrti1516;

import hla.rti1516.CouldNotDecode;
import hla.rti1516.LogicalTimeInterval;

/** The double-valued interval factory under the name that time class settings may still give. */
public final class DtLogicalTimeIntervalDoubleFactory implements DtLogicalTimeIntervalFactory {
  private static final long serialVersionUID = 1L;
  private final com.qor.qorrti1516.time.DtLogicalTimeDoubleIntervalFactory myFactory =
      new com.qor.qorrti1516.time.DtLogicalTimeDoubleIntervalFactory();

  public DtLogicalTimeIntervalDoubleFactory() {}

  @Override
  public LogicalTimeInterval decode(byte[] buffer, int offset) throws CouldNotDecode {
    return myFactory.decode(buffer, offset);
  }

  @Override
  public LogicalTimeInterval makeZero() {
    return myFactory.makeZero();
  }

  @Override
  public LogicalTimeInterval makeEpsilon() {
    return myFactory.makeEpsilon();
  }
}
