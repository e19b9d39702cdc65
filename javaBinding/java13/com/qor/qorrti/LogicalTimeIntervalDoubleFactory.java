package com.qor.qorrti;

import hla.rti.CouldNotDecode;
import hla.rti.LogicalTimeInterval;
import hla.rti.LogicalTimeIntervalFactory;

/** Makes and decodes LogicalTimeIntervalDouble intervals. */
public class LogicalTimeIntervalDoubleFactory implements LogicalTimeIntervalFactory {
  @Override
  public LogicalTimeInterval decode(byte[] buffer, int offset) throws CouldNotDecode {
    if (buffer == null || offset < 0 || buffer.length - offset < LogicalTimeDouble.ENCODED_LENGTH)
      throw new CouldNotDecode("an encoded interval takes " + LogicalTimeDouble.ENCODED_LENGTH + " bytes");
    return new LogicalTimeIntervalDouble(LogicalTimeDouble.decodeDouble(buffer, offset));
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
