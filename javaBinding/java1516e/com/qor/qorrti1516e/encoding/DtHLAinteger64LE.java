package com.qor.qorrti1516e.encoding;

import hla.rti1516e.encoding.HLAinteger64LE;

/** Least significant octet first. */
final class DtHLAinteger64LE extends DtLongValue implements HLAinteger64LE {
  DtHLAinteger64LE(long value) {
    super(value, false);
  }
}
