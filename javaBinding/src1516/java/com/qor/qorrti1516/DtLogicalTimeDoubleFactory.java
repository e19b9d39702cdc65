package com.qor.qorrti1516;

import hla.rti1516.CouldNotDecode;
import hla.rti1516.LogicalTime;

/** The double-valued time factory under the name that time class settings may still give. */
public final class DtLogicalTimeDoubleFactory implements DtLogicalTimeFactory {
  private static final long serialVersionUID = 1L;
  private final com.qor.qorrti1516.time.DtLogicalTimeDoubleFactory myFactory =
      new com.qor.qorrti1516.time.DtLogicalTimeDoubleFactory();

  public DtLogicalTimeDoubleFactory() {}

  @Override
  public LogicalTime decode(byte[] buffer, int offset) throws CouldNotDecode {
    return myFactory.decode(buffer, offset);
  }

  @Override
  public LogicalTime makeInitial() {
    return myFactory.makeInitial();
  }

  @Override
  public LogicalTime makeFinal() {
    return myFactory.makeFinal();
  }
}
