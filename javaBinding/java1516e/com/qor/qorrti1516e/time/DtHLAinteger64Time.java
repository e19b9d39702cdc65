package com.qor.qorrti1516e.time;

import com.qor.qorrti1516e.DtLogicalTime;
import hla.rti1516e.exceptions.CouldNotEncode;
import hla.rti1516e.exceptions.IllegalTimeArithmetic;
import hla.rti1516e.time.HLAinteger64Interval;
import hla.rti1516e.time.HLAinteger64Time;

/** A point of the HLAinteger64Time axis; encoded as 8 bytes, big-endian. */
public final class DtHLAinteger64Time implements HLAinteger64Time, DtLogicalTime<HLAinteger64Time, HLAinteger64Interval> {
  private static final long serialVersionUID = 1L;
  static final int ENCODED_LENGTH = 8;

  private final long value;

  public DtHLAinteger64Time(long value) {
    this.value = value;
  }

  @Override
  public long getValue() {
    return value;
  }

  @Override
  public boolean isInitial() {
    return value == 0L;
  }

  @Override
  public boolean isFinal() {
    return value == Long.MAX_VALUE;
  }

  @Override
  public HLAinteger64Time add(HLAinteger64Interval val) throws IllegalTimeArithmetic {
    if (val == null) throw new IllegalTimeArithmetic("no interval to add");
    return new DtHLAinteger64Time(DtHLAinteger64Interval.checkedSum(value, val.getValue(), "time"));
  }

  @Override
  public HLAinteger64Time subtract(HLAinteger64Interval val) throws IllegalTimeArithmetic {
    if (val == null) throw new IllegalTimeArithmetic("no interval to subtract");
    return new DtHLAinteger64Time(DtHLAinteger64Interval.checkedDifference(value, val.getValue(), "time"));
  }

  @Override
  public HLAinteger64Interval distance(HLAinteger64Time val) {
    return new DtHLAinteger64Interval(DtHLAinteger64Interval.distance(value, val.getValue()));
  }

  @Override
  public int compareTo(HLAinteger64Time other) {
    return Long.compare(value, other.getValue());
  }

  @Override
  public boolean equals(Object other) {
    return other instanceof HLAinteger64Time && compareTo((HLAinteger64Time) other) == 0;
  }

  @Override
  public int hashCode() {
    return Long.hashCode(value);
  }

  @Override
  public String toString() {
    return "HLAinteger64Time<" + value + ">";
  }

  @Override
  public int encodedLength() {
    return ENCODED_LENGTH;
  }

  @Override
  public void encode(byte[] buffer, int offset) throws CouldNotEncode {
    DtHLAinteger64Interval.encodeBits(DtHLAinteger64Interval.toBits(value), buffer, offset);
  }

  @Override
  public String getImplementationName() {
    return "HLAinteger64Time";
  }
}
