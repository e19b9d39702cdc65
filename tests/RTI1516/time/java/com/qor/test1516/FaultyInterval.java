package com.qor.test1516;

import com.qor.qorrti1516.time.DtLogicalTimeDoubleInterval;
import hla.rti1516.IllegalTimeArithmetic;
import hla.rti1516.InvalidLogicalTimeInterval;
import hla.rti1516.LogicalTimeInterval;

/** A double interval whose comparisons fail on the value 13. */
public final class FaultyInterval implements LogicalTimeInterval {
  private static final long serialVersionUID = 1L;
  final DtLogicalTimeDoubleInterval myInterval;

  FaultyInterval(LogicalTimeInterval interval) {
    myInterval = (DtLogicalTimeDoubleInterval) interval;
  }

  static DtLogicalTimeDoubleInterval inner(Object other) {
    return other instanceof FaultyInterval ? ((FaultyInterval) other).myInterval : (DtLogicalTimeDoubleInterval) other;
  }

  public boolean isZero() { return myInterval.isZero(); }

  public boolean isEpsilon() { return myInterval.isEpsilon(); }

  public LogicalTimeInterval subtract(LogicalTimeInterval other) throws IllegalTimeArithmetic {
    return new FaultyInterval(myInterval.subtract(inner(other)));
  }

  public int compareTo(Object other) {
    if (myInterval.getValue() == 13 || inner(other).getValue() == 13)
      throw new IllegalStateException(new InvalidLogicalTimeInterval("FaultyInterval: 13 cannot be compared"));
    return myInterval.compareTo(inner(other));
  }

  public int encodedLength() { return myInterval.encodedLength(); }

  public void encode(byte[] buffer, int offset) { myInterval.encode(buffer, offset); }

  public String toString() { return "FaultyInterval<" + myInterval + ">"; }
}
