package com.qor.qorrti1516e.encoding;

import hla.rti1516e.encoding.HLAinteger16BE;

/** Most significant octet first. */
final class DtHLAinteger16BE extends DtShortValue implements HLAinteger16BE {
  DtHLAinteger16BE(short value) {
    super(value, true);
  }
}
