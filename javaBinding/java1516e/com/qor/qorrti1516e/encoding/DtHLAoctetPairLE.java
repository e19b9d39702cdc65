package com.qor.qorrti1516e.encoding;

import hla.rti1516e.encoding.HLAoctetPairLE;

/** Two octets, the low one of the value first. */
final class DtHLAoctetPairLE extends DtShortValue implements HLAoctetPairLE {
  DtHLAoctetPairLE(short value) {
    super(value, false);
  }
}
