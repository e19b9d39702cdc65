package com.qor.qorrti1516e.time;

import hla.rti1516e.exceptions.CouldNotDecode;
import hla.rti1516e.exceptions.CouldNotEncode;

/** The 8-byte, big-endian encoding of the built-in times and intervals. */
final class DtTimeBits {
  static final int ENCODED_LENGTH = 8;

  private DtTimeBits() {}

  static void encodeBits(long bits, byte[] buffer, int offset) throws CouldNotEncode {
    if (buffer == null || offset < 0 || offset > buffer.length - ENCODED_LENGTH) {
      throw new CouldNotEncode("8 bytes do not fit at offset " + offset);
    }
    for (int i = 0; i < 8; ++i) buffer[offset + i] = (byte) (bits >>> (56 - 8 * i));
  }

  static long decodeBits(byte[] buffer, int offset) throws CouldNotDecode {
    if (buffer == null || offset < 0 || offset > buffer.length - ENCODED_LENGTH) {
      throw new CouldNotDecode("8 bytes are needed at offset " + offset);
    }
    long bits = 0;
    for (int i = 0; i < 8; ++i) bits = (bits << 8) | (buffer[offset + i] & 0xffL);
    return bits;
  }
}
