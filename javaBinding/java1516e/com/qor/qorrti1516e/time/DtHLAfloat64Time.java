package com.qor.qorrti1516e.time;

import com.qor.qorrti1516e.DtLogicalTime;
import hla.rti1516e.exceptions.CouldNotEncode;
import hla.rti1516e.exceptions.IllegalTimeArithmetic;
import hla.rti1516e.time.HLAfloat64Interval;
import hla.rti1516e.time.HLAfloat64Time;

/** A point of the HLAfloat64Time axis; encoded as 8 bytes, big-endian. */
public final class DtHLAfloat64Time implements HLAfloat64Time, DtLogicalTime<HLAfloat64Time, HLAfloat64Interval> {
  private static final long serialVersionUID = 1L;
  static final int ENCODED_LENGTH = 8;

  private final double value;

  public DtHLAfloat64Time(double value) {
    this.value = value;
  }

  @Override
  public double getValue() {
    return value;
  }

  @Override
  public boolean isInitial() {
    return value == 0.0;
  }

  @Override
  public boolean isFinal() {
    return value == Double.MAX_VALUE;
  }

  @Override
  public HLAfloat64Time add(HLAfloat64Interval val) throws IllegalTimeArithmetic {
    if (val == null) throw new IllegalTimeArithmetic("no interval to add");
    return new DtHLAfloat64Time(DtHLAfloat64Interval.checkedSum(value, val.getValue(), "time"));
  }

  @Override
  public HLAfloat64Time subtract(HLAfloat64Interval val) throws IllegalTimeArithmetic {
    if (val == null) throw new IllegalTimeArithmetic("no interval to subtract");
    return new DtHLAfloat64Time(DtHLAfloat64Interval.checkedDifference(value, val.getValue(), "time"));
  }

  @Override
  public HLAfloat64Interval distance(HLAfloat64Time val) {
    return new DtHLAfloat64Interval(DtHLAfloat64Interval.distance(value, val.getValue()));
  }

  @Override
  public int compareTo(HLAfloat64Time other) {
    return Double.compare(value, other.getValue());
  }

  @Override
  public boolean equals(Object other) {
    return other instanceof HLAfloat64Time && compareTo((HLAfloat64Time) other) == 0;
  }

  @Override
  public int hashCode() {
    return Double.hashCode(value);
  }

  @Override
  public String toString() {
    return "HLAfloat64Time<" + value + ">";
  }

  @Override
  public int encodedLength() {
    return ENCODED_LENGTH;
  }

  @Override
  public void encode(byte[] buffer, int offset) throws CouldNotEncode {
    DtHLAfloat64Interval.encodeBits(DtHLAfloat64Interval.toBits(value), buffer, offset);
  }

  @Override
  public String getImplementationName() {
    return "HLAfloat64Time";
  }
}
