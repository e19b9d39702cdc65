package com.qor.qorrti1516e.encoding;

import hla.rti1516e.encoding.HLAunicodeChar;

/** One UTF-16 code unit, most significant octet first. */
final class DtHLAunicodeChar extends DtShortValue implements HLAunicodeChar {
  DtHLAunicodeChar(short value) {
    super(value, true);
  }
}
