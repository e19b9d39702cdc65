package com.qor.qorrti1516e.encoding;

import hla.rti1516e.encoding.HLAoctet;

/** One octet. */
final class DtHLAoctet extends DtByteValue implements HLAoctet {
  DtHLAoctet(byte value) {
    super(value, true);
  }
}
