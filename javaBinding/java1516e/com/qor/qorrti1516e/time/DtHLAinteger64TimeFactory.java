package com.qor.qorrti1516e.time;

import hla.rti1516e.exceptions.CouldNotDecode;
import hla.rti1516e.time.HLAinteger64Interval;
import hla.rti1516e.time.HLAinteger64Time;
import hla.rti1516e.time.HLAinteger64TimeFactory;

/** The factory of HLAinteger64Time; both the time and the interval factory of the Java-backed native time. */
public final class DtHLAinteger64TimeFactory implements HLAinteger64TimeFactory {
  private static final long serialVersionUID = 1L;

  public DtHLAinteger64TimeFactory() {}

  @Override
  public HLAinteger64Time decodeTime(byte[] buffer, int offset) throws CouldNotDecode {
    return new DtHLAinteger64Time(DtHLAinteger64Interval.fromBits(DtHLAinteger64Interval.decodeBits(buffer, offset)));
  }

  @Override
  public HLAinteger64Interval decodeInterval(byte[] buffer, int offset) throws CouldNotDecode {
    return new DtHLAinteger64Interval(DtHLAinteger64Interval.fromBits(DtHLAinteger64Interval.decodeBits(buffer, offset)));
  }

  @Override
  public HLAinteger64Time makeInitial() {
    return new DtHLAinteger64Time(0L);
  }

  @Override
  public HLAinteger64Time makeFinal() {
    return new DtHLAinteger64Time(Long.MAX_VALUE);
  }

  @Override
  public HLAinteger64Interval makeZero() {
    return new DtHLAinteger64Interval(0);
  }

  @Override
  public HLAinteger64Interval makeEpsilon() {
    return new DtHLAinteger64Interval(1L);
  }

  @Override
  public HLAinteger64Time makeTime(long value) {
    return new DtHLAinteger64Time(value);
  }

  @Override
  public HLAinteger64Interval makeInterval(long value) {
    return new DtHLAinteger64Interval(value);
  }

  @Override
  public String getName() {
    return NAME;
  }
}
