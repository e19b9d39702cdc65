package com.qor.qorrti1516.time;

import com.qor.qorrti1516.DtLogicalTimeFactory;
import hla.rti1516.CouldNotDecode;
import hla.rti1516.LogicalTime;

/** Makes and decodes double-valued logical times; open to the same factory under its older name. */
public class DtLogicalTimeDoubleFactory implements DtLogicalTimeFactory {
  private static final long serialVersionUID = 1L;

  public DtLogicalTimeDoubleFactory() {}

  @Override
  public LogicalTime decode(byte[] buffer, int offset) throws CouldNotDecode {
    double value = DtLogicalTimeDoubleInterval.decode(buffer, offset, "DtLogicalTimeDoubleFactory: a time");
    if (Double.isNaN(value) || value < 0 || Double.isInfinite(value))
      throw new CouldNotDecode("DtLogicalTimeDoubleFactory: not a logical time: " + value);
    return new DtLogicalTimeDouble(value);
  }

  @Override
  public LogicalTime makeInitial() {
    return new DtLogicalTimeDouble(0.0);
  }

  @Override
  public LogicalTime makeFinal() {
    return new DtLogicalTimeDouble(Double.MAX_VALUE);
  }
}
