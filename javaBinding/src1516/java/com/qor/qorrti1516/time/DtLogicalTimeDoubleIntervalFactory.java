package com.qor.qorrti1516.time;

import com.qor.qorrti1516.DtLogicalTimeIntervalFactory;
import hla.rti1516.CouldNotDecode;
import hla.rti1516.LogicalTimeInterval;

/** Makes and decodes double-valued logical time intervals; open to the same factory under its older name. */
public class DtLogicalTimeDoubleIntervalFactory implements DtLogicalTimeIntervalFactory {
  private static final long serialVersionUID = 1L;

  public DtLogicalTimeDoubleIntervalFactory() {}

  @Override
  public LogicalTimeInterval decode(byte[] buffer, int offset) throws CouldNotDecode {
    double value = DtLogicalTimeDoubleInterval.decode(buffer, offset, "DtLogicalTimeDoubleIntervalFactory: an interval");
    if (Double.isNaN(value) || Double.isInfinite(value))
      throw new CouldNotDecode("DtLogicalTimeDoubleIntervalFactory: not an interval: " + value);
    return new DtLogicalTimeDoubleInterval(value);
  }

  @Override
  public LogicalTimeInterval makeZero() {
    return new DtLogicalTimeDoubleInterval(0.0);
  }

  @Override
  public LogicalTimeInterval makeEpsilon() {
    return new DtLogicalTimeDoubleInterval(DtLogicalTimeDoubleInterval.EPSILON);
  }
}
