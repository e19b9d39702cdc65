package com.qor.test1516;

import com.qor.qorrti1516.time.DtLogicalTimeDouble;
import com.qor.qorrti1516.time.DtLogicalTimeDoubleFactory;
import hla.rti1516.CouldNotDecode;
import hla.rti1516.LogicalTime;
import hla.rti1516.LogicalTimeFactory;

/** Makes FaultyTimes; bytes beginning with 0xEE are refused with a subclass of CouldNotDecode. */
public final class FaultyTimeFactory implements LogicalTimeFactory {
  private static final long serialVersionUID = 1L;
  private final DtLogicalTimeDoubleFactory myFactory = new DtLogicalTimeDoubleFactory();

  public FaultyTimeFactory() {}

  public LogicalTime decode(byte[] buffer, int offset) throws CouldNotDecode {
    if (buffer.length > offset && buffer[offset] == (byte) 0xEE) throw new CorruptTimeBytes("FaultyTimeFactory: corrupt");
    return new FaultyTime((DtLogicalTimeDouble) myFactory.decode(buffer, offset));
  }

  public LogicalTime makeInitial() { return new FaultyTime((DtLogicalTimeDouble) myFactory.makeInitial()); }

  public LogicalTime makeFinal() { return new FaultyTime((DtLogicalTimeDouble) myFactory.makeFinal()); }
}
