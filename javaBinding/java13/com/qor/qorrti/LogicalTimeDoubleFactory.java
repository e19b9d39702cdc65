package com.qor.qorrti;

import hla.rti.CouldNotDecode;
import hla.rti.LogicalTime;
import hla.rti.LogicalTimeFactory;

/** Makes and decodes LogicalTimeDouble times. */
public class LogicalTimeDoubleFactory implements LogicalTimeFactory {
  @Override
  public LogicalTime decode(byte[] buffer, int offset) throws CouldNotDecode {
    if (buffer == null || offset < 0 || buffer.length - offset < LogicalTimeDouble.ENCODED_LENGTH)
      throw new CouldNotDecode("an encoded time takes " + LogicalTimeDouble.ENCODED_LENGTH + " bytes");
    return new LogicalTimeDouble(LogicalTimeDouble.decodeDouble(buffer, offset));
  }

  @Override
  public LogicalTime makeInitial() {
    return new LogicalTimeDouble(0);
  }
}
