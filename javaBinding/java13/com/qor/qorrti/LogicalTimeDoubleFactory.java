package com.qor.qorrti;

import hla.rti.CouldNotDecode;
import hla.rti.LogicalTime;
import hla.rti.LogicalTimeFactory;

/** Makes and decodes LogicalTimeDouble times. */
public class LogicalTimeDoubleFactory implements LogicalTimeFactory {
  @Override
  public LogicalTime decode(byte[] buffer, int offset) throws CouldNotDecode {
    return new LogicalTimeDouble(LogicalTimeDouble.decode(buffer, offset, "time"));
  }

  @Override
  public LogicalTime makeInitial() {
    return new LogicalTimeDouble(0);
  }
}
