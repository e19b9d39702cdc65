package com.qor.test1516;

import hla.rti1516.CouldNotDecode;
import hla.rti1516.LogicalTime;
import hla.rti1516.LogicalTimeFactory;

/** Makes and decodes LongTimes. */
public final class LongTimeFactory implements LogicalTimeFactory {
  private static final long serialVersionUID = 1L;

  public LongTimeFactory() {}

  public LogicalTime decode(byte[] buffer, int offset) throws CouldNotDecode {
    if (buffer == null || offset < 0 || buffer.length - offset < 8) throw new CouldNotDecode("LongTimeFactory: 8 bytes");
    long value = LongTime.get(buffer, offset);
    if (value < 0) throw new CouldNotDecode("LongTimeFactory: negative time " + value);
    return new LongTime(value);
  }

  public LogicalTime makeInitial() { return new LongTime(0); }

  public LogicalTime makeFinal() { return new LongTime(Long.MAX_VALUE); }
}
