package com.qor.qorrti1516e.encoding;

import hla.rti1516e.encoding.HLAinteger16LE;

/** Least significant octet first. */
final class DtHLAinteger16LE extends DtShortValue implements HLAinteger16LE {
  DtHLAinteger16LE(short value) {
    super(value, false);
  }
}
