package com.qor.test1516;

import com.qor.qorrti1516.time.DtLogicalTimeDouble;
import hla.rti1516.IllegalTimeArithmetic;
import hla.rti1516.InvalidLogicalTime;
import hla.rti1516.LogicalTime;
import hla.rti1516.LogicalTimeInterval;

/** A double time whose comparisons fail on the value 13 and whose toString fails on 7. */
public final class FaultyTime implements LogicalTime {
  private static final long serialVersionUID = 1L;
  final DtLogicalTimeDouble myTime;

  FaultyTime(DtLogicalTimeDouble time) {
    myTime = time;
  }

  static DtLogicalTimeDouble inner(Object other) {
    return other instanceof FaultyTime ? ((FaultyTime) other).myTime : (DtLogicalTimeDouble) other;
  }

  public boolean isInitial() { return myTime.isInitial(); }

  public boolean isFinal() { return myTime.isFinal(); }

  public LogicalTime add(LogicalTimeInterval interval) throws IllegalTimeArithmetic {
    return new FaultyTime((DtLogicalTimeDouble) myTime.add(FaultyInterval.inner(interval)));
  }

  public LogicalTime subtract(LogicalTimeInterval interval) throws IllegalTimeArithmetic {
    return new FaultyTime((DtLogicalTimeDouble) myTime.subtract(FaultyInterval.inner(interval)));
  }

  public LogicalTimeInterval distance(LogicalTime other) {
    return new FaultyInterval(myTime.distance(inner(other)));
  }

  public int compareTo(Object other) {
    if (myTime.getValue() == 13 || inner(other).getValue() == 13)
      throw new IllegalStateException(new InvalidLogicalTime("FaultyTime: 13 cannot be compared"));
    return myTime.compareTo(inner(other));
  }

  public int encodedLength() { return myTime.encodedLength(); }

  public void encode(byte[] buffer, int offset) { myTime.encode(buffer, offset); }

  public String toString() {
    if (myTime.getValue() == 7) throw new IllegalStateException("FaultyTime: 7 has no text");
    return "FaultyTime<" + myTime + ">";
  }
}
