package com.qor.qorrti;

import hla.rti.CouldNotDecode;
import hla.rti.LogicalTimeInterval;
import hla.rti.LogicalTimeIntervalFactory;

/** Makes and decodes LogicalTimeIntervalDouble intervals. */
public class LogicalTimeIntervalDoubleFactory implements LogicalTimeIntervalFactory {
  @Override
  public LogicalTimeInterval decode(byte[] buffer, int offset) throws CouldNotDecode {
    return new LogicalTimeIntervalDouble(LogicalTimeDouble.decode(buffer, offset, "interval"));
  }

  @Override
  public LogicalTimeInterval makeEpsilon() {
    return new LogicalTimeIntervalDouble(Double.MIN_VALUE);
  }

  @Override
  public LogicalTimeInterval makeZero() {
    return new LogicalTimeIntervalDouble(0);
  }
}
