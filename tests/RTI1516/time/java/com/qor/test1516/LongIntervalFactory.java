package com.qor.test1516;

import hla.rti1516.CouldNotDecode;
import hla.rti1516.LogicalTimeInterval;
import hla.rti1516.LogicalTimeIntervalFactory;

/** Makes and decodes LongIntervals. */
public final class LongIntervalFactory implements LogicalTimeIntervalFactory {
  private static final long serialVersionUID = 1L;

  public LongIntervalFactory() {}

  public LogicalTimeInterval decode(byte[] buffer, int offset) throws CouldNotDecode {
    if (buffer == null || offset < 0 || buffer.length - offset < 8)
      throw new CouldNotDecode("LongIntervalFactory: 8 bytes");
    return new LongInterval(LongTime.get(buffer, offset));
  }

  public LogicalTimeInterval makeZero() { return new LongInterval(0); }

  public LogicalTimeInterval makeEpsilon() { return new LongInterval(1); }
}
