package com.qor.qorrti1516e.encoding;

import hla.rti1516e.encoding.HLAinteger64BE;

/** Most significant octet first. */
final class DtHLAinteger64BE extends DtLongValue implements HLAinteger64BE {
  DtHLAinteger64BE(long value) {
    super(value, true);
  }
}
