package com.qor.qorrti1516e.encoding;

import hla.rti1516e.encoding.HLAinteger32BE;

/** Most significant octet first. */
final class DtHLAinteger32BE extends DtIntValue implements HLAinteger32BE {
  DtHLAinteger32BE(int value) {
    super(value, true);
  }
}
