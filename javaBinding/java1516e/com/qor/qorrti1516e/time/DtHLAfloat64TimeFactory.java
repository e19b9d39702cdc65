package com.qor.qorrti1516e.time;

import hla.rti1516e.exceptions.CouldNotDecode;
import hla.rti1516e.time.HLAfloat64Interval;
import hla.rti1516e.time.HLAfloat64Time;
import hla.rti1516e.time.HLAfloat64TimeFactory;

/** The factory of HLAfloat64Time; both the time and the interval factory of the Java-backed native time. */
public final class DtHLAfloat64TimeFactory implements HLAfloat64TimeFactory {
  private static final long serialVersionUID = 1L;

  public DtHLAfloat64TimeFactory() {}

  @Override
  public HLAfloat64Time decodeTime(byte[] buffer, int offset) throws CouldNotDecode {
    return new DtHLAfloat64Time(DtHLAfloat64Interval.fromBits(DtHLAfloat64Interval.decodeBits(buffer, offset)));
  }

  @Override
  public HLAfloat64Interval decodeInterval(byte[] buffer, int offset) throws CouldNotDecode {
    return new DtHLAfloat64Interval(DtHLAfloat64Interval.fromBits(DtHLAfloat64Interval.decodeBits(buffer, offset)));
  }

  @Override
  public HLAfloat64Time makeInitial() {
    return new DtHLAfloat64Time(0.0);
  }

  @Override
  public HLAfloat64Time makeFinal() {
    return new DtHLAfloat64Time(Double.MAX_VALUE);
  }

  @Override
  public HLAfloat64Interval makeZero() {
    return new DtHLAfloat64Interval(0);
  }

  @Override
  public HLAfloat64Interval makeEpsilon() {
    return new DtHLAfloat64Interval(Double.MIN_VALUE);
  }

  @Override
  public HLAfloat64Time makeTime(double value) {
    return new DtHLAfloat64Time(value);
  }

  @Override
  public HLAfloat64Interval makeInterval(double value) {
    return new DtHLAfloat64Interval(value);
  }

  @Override
  public String getName() {
    return NAME;
  }
}
