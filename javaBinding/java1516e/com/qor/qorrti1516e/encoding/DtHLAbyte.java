package com.qor.qorrti1516e.encoding;

import hla.rti1516e.encoding.HLAbyte;

/** One octet. */
final class DtHLAbyte extends DtByteValue implements HLAbyte {
  DtHLAbyte(byte value) {
    super(value, true);
  }
}
