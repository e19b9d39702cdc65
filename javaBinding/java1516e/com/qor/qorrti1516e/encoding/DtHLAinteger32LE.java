package com.qor.qorrti1516e.encoding;

import hla.rti1516e.encoding.HLAinteger32LE;

/** Least significant octet first. */
final class DtHLAinteger32LE extends DtIntValue implements HLAinteger32LE {
  DtHLAinteger32LE(int value) {
    super(value, false);
  }
}
