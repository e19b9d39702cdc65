package com.qor.qorrti1516e.jni;

import com.qor.qorrti1516e.time.DtHLAinteger64TimeFactory;
import hla.rti1516e.LogicalTimeFactory;
import hla.rti1516e.exceptions.CouldNotDecode;
import hla.rti1516e.time.HLAinteger64Interval;
import hla.rti1516e.time.HLAinteger64Time;

/**
 * The integer time's factory whose zero is the largest interval: a copy of a time made by adding zero overflows,
 * for the tests of what a failed time assignment reports.
 */
public final class LargeZeroFactory implements LogicalTimeFactory<HLAinteger64Time, HLAinteger64Interval> {
  private static final long serialVersionUID = 1L;
  private final DtHLAinteger64TimeFactory myTimes = new DtHLAinteger64TimeFactory();

  @Override
  public HLAinteger64Time decodeTime(byte[] buffer, int offset) throws CouldNotDecode {
    return myTimes.decodeTime(buffer, offset);
  }

  @Override
  public HLAinteger64Interval decodeInterval(byte[] buffer, int offset) throws CouldNotDecode {
    return myTimes.decodeInterval(buffer, offset);
  }

  @Override
  public HLAinteger64Time makeInitial() {
    return myTimes.makeInitial();
  }

  @Override
  public HLAinteger64Time makeFinal() {
    return myTimes.makeFinal();
  }

  @Override
  public HLAinteger64Interval makeZero() {
    return myTimes.makeInterval(Long.MAX_VALUE);
  }

  @Override
  public HLAinteger64Interval makeEpsilon() {
    return myTimes.makeEpsilon();
  }

  @Override
  public String getName() {
    return "LargeZero";
  }
}
