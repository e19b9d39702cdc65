package com.qor.test1516;

import hla.rti1516.IllegalTimeArithmetic;
import hla.rti1516.LogicalTime;
import hla.rti1516.LogicalTimeInterval;

/**
 * A logical time held as a long, from 0 (initial) to Long.MAX_VALUE (final), encoded in 8 bytes most significant
 * first: the bytes of the newer API's integer time, for a federation on that time.
 */
public final class LongTime implements LogicalTime {
  private static final long serialVersionUID = 1L;
  final long myTime;

  LongTime(long time) {
    if (time < 0) throw new IllegalArgumentException("LongTime: negative time " + time);
    myTime = time;
  }

  static long valueOf(Object other) {
    if (other instanceof LongTime) return ((LongTime) other).myTime;
    throw new IllegalArgumentException("LongTime: not a LongTime: " + other);
  }

  public boolean isInitial() { return myTime == 0; }

  public boolean isFinal() { return myTime == Long.MAX_VALUE; }

  public LogicalTime add(LogicalTimeInterval interval) throws IllegalTimeArithmetic {
    return step(LongInterval.valueOf(interval));
  }

  public LogicalTime subtract(LogicalTimeInterval interval) throws IllegalTimeArithmetic {
    long x = LongInterval.valueOf(interval);
    if (x == Long.MIN_VALUE) throw new IllegalTimeArithmetic("LongTime: interval too large");
    return step(-x);
  }

  private LogicalTime step(long x) throws IllegalTimeArithmetic {
    if (x > 0 && myTime > Long.MAX_VALUE - x) throw new IllegalTimeArithmetic("LongTime: time too large");
    if (myTime + x < 0) throw new IllegalTimeArithmetic("LongTime: negative time");
    return new LongTime(myTime + x);
  }

  public LogicalTimeInterval distance(LogicalTime other) { return new LongInterval(myTime - valueOf(other)); }

  public int compareTo(Object other) { return Long.compare(myTime, valueOf(other)); }

  @Override
  public boolean equals(Object other) { return other instanceof LongTime && ((LongTime) other).myTime == myTime; }

  @Override
  public int hashCode() { return Long.hashCode(myTime); }

  @Override
  public String toString() { return Long.toString(myTime); }

  public int encodedLength() { return 8; }

  public void encode(byte[] buffer, int offset) { put(myTime, buffer, offset); }

  static void put(long value, byte[] buffer, int offset) {
    for (int i = 0; i < 8; ++i) buffer[offset + i] = (byte) (value >>> (56 - 8 * i));
  }

  static long get(byte[] buffer, int offset) {
    long value = 0;
    for (int i = 0; i < 8; ++i) value = (value << 8) | (buffer[offset + i] & 0xffL);
    return value;
  }
}
