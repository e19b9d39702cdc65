package com.qor.qorrti1516e.encoding;

import hla.rti1516e.encoding.HLAoctetPairBE;

/** Two octets, the high one of the value first. */
final class DtHLAoctetPairBE extends DtShortValue implements HLAoctetPairBE {
  DtHLAoctetPairBE(short value) {
    super(value, true);
  }
}
