package com.qor.qorrti;

import hla.rti.CouldNotDecode;
import hla.rti.IllegalTimeArithmetic;
import hla.rti.LogicalTime;
import hla.rti.LogicalTimeInterval;

/** A logical time held as a double; encoded as its 8 bytes, most significant first, as libtime13 encodes. */
public class LogicalTimeDouble extends Rti13DoubleValue<LogicalTime> implements LogicalTime {
  public static final int ENCODED_LENGTH = 8;

  public LogicalTimeDouble(double value) {
    super(value, LogicalTimeDouble.class, "a time");
  }

  static double valueOf(LogicalTime time) {
    return valueOf(time, LogicalTimeDouble.class, "a time");
  }

  @Override
  public void decreaseBy(LogicalTimeInterval subtrahend) throws IllegalTimeArithmetic {
    double result = myValue - LogicalTimeIntervalDouble.valueOf(subtrahend);
    if (result < 0) throw new IllegalTimeArithmetic("the time would fall below the initial time");
    myValue = result;
  }

  @Override
  public void encode(byte[] buffer, int offset) {
    long bits = Double.doubleToLongBits(myValue);
    for (int i = ENCODED_LENGTH - 1; i >= 0; --i) {
      buffer[offset + i] = (byte) bits;
      bits >>>= 8;
    }
  }

  /** The double at offset; what names the decoded value in the refusal of a buffer too short for it. */
  static double decode(byte[] buffer, int offset, String what) throws CouldNotDecode {
    if (buffer == null || offset < 0 || buffer.length - offset < ENCODED_LENGTH)
      throw new CouldNotDecode("an encoded " + what + " takes " + ENCODED_LENGTH + " bytes");
    return decodeDouble(buffer, offset);
  }

  static double decodeDouble(byte[] buffer, int offset) {
    long bits = 0;
    for (int i = 0; i < ENCODED_LENGTH; ++i) bits = (bits << 8) | (buffer[offset + i] & 0xff);
    return Double.longBitsToDouble(bits);
  }

  @Override
  public int encodedLength() {
    return ENCODED_LENGTH;
  }

  @Override
  public void increaseBy(LogicalTimeInterval addend) throws IllegalTimeArithmetic {
    myValue += LogicalTimeIntervalDouble.valueOf(addend);
  }

  @Override
  public boolean isFinal() {
    return myValue == Double.MAX_VALUE;
  }

  @Override
  public boolean isInitial() {
    return myValue == 0;
  }

  @Override
  public void setFinal() {
    myValue = Double.MAX_VALUE;
  }

  @Override
  public void setInitial() {
    myValue = 0;
  }

  @Override
  public LogicalTimeInterval subtract(LogicalTime subtrahend) {
    return new LogicalTimeIntervalDouble(myValue - valueOf(subtrahend));
  }
}
