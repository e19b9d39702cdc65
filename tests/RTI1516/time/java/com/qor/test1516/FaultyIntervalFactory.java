package com.qor.test1516;

import com.qor.qorrti1516.time.DtLogicalTimeDoubleIntervalFactory;
import hla.rti1516.CouldNotDecode;
import hla.rti1516.LogicalTimeInterval;
import hla.rti1516.LogicalTimeIntervalFactory;

public final class FaultyIntervalFactory implements LogicalTimeIntervalFactory {
  private static final long serialVersionUID = 1L;
  private final DtLogicalTimeDoubleIntervalFactory myFactory = new DtLogicalTimeDoubleIntervalFactory();

  public FaultyIntervalFactory() {}

  public LogicalTimeInterval decode(byte[] buffer, int offset) throws CouldNotDecode {
    return new FaultyInterval(myFactory.decode(buffer, offset));
  }

  public LogicalTimeInterval makeZero() { return new FaultyInterval(myFactory.makeZero()); }

  public LogicalTimeInterval makeEpsilon() { return new FaultyInterval(myFactory.makeEpsilon()); }
}
