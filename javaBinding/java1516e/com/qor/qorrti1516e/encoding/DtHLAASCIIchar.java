package com.qor.qorrti1516e.encoding;

import hla.rti1516e.encoding.HLAASCIIchar;

/** One 8-bit character. */
final class DtHLAASCIIchar extends DtByteValue implements HLAASCIIchar {
  DtHLAASCIIchar(byte value) {
    super(value, true);
  }
}
