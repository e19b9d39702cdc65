package com.qor.qorrti1516e.jni;

import com.qor.qorrti1516e.time.DtHLAinteger64Interval;
import com.qor.qorrti1516e.time.DtHLAinteger64TimeFactory;
import hla.rti1516e.LogicalTimeFactory;
import hla.rti1516e.exceptions.CouldNotDecode;
import hla.rti1516e.exceptions.CouldNotEncode;
import hla.rti1516e.time.HLAinteger64Interval;
import hla.rti1516e.time.HLAinteger64Time;

/**
 * The integer time's factory whose intervals answer a sum with null and no exception: the RTI cannot copy them,
 * for the tests of what an interval assignment then leaves.
 */
public final class NullCopyFactory implements LogicalTimeFactory<HLAinteger64Time, HLAinteger64Interval> {
  private static final long serialVersionUID = 1L;
  private final DtHLAinteger64TimeFactory myTimes = new DtHLAinteger64TimeFactory();

  /** An integer interval whose sums are null. */
  public static final class Interval implements HLAinteger64Interval {
    private static final long serialVersionUID = 1L;
    private final DtHLAinteger64Interval myValue;

    Interval(long value) {
      myValue = new DtHLAinteger64Interval(value);
    }

    @Override
    public long getValue() {
      return myValue.getValue();
    }

    @Override
    public boolean isZero() {
      return myValue.isZero();
    }

    @Override
    public boolean isEpsilon() {
      return myValue.isEpsilon();
    }

    @Override
    public HLAinteger64Interval add(HLAinteger64Interval addend) {
      return null;
    }

    @Override
    public HLAinteger64Interval subtract(HLAinteger64Interval subtrahend) {
      return null;
    }

    @Override
    public int compareTo(HLAinteger64Interval other) {
      return Long.compare(getValue(), other.getValue());
    }

    @Override
    public boolean equals(Object other) {
      return other instanceof Interval && ((Interval) other).getValue() == getValue();
    }

    @Override
    public int hashCode() {
      return Long.hashCode(getValue());
    }

    @Override
    public String toString() {
      return "NullCopy<" + getValue() + ">";
    }

    @Override
    public int encodedLength() {
      return myValue.encodedLength();
    }

    @Override
    public void encode(byte[] buffer, int offset) throws CouldNotEncode {
      myValue.encode(buffer, offset);
    }

    @Override
    public String getImplementationName() {
      return "NullCopy";
    }
  }

  @Override
  public HLAinteger64Time decodeTime(byte[] buffer, int offset) throws CouldNotDecode {
    return myTimes.decodeTime(buffer, offset);
  }

  @Override
  public HLAinteger64Interval decodeInterval(byte[] buffer, int offset) throws CouldNotDecode {
    return new Interval(myTimes.decodeInterval(buffer, offset).getValue());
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
    return new Interval(0);
  }

  @Override
  public HLAinteger64Interval makeEpsilon() {
    return new Interval(1);
  }

  @Override
  public String getName() {
    return "NullCopy";
  }
}
