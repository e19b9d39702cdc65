package com.qor.qorrti1516e.encoding;

import hla.rti1516e.encoding.HLAfloat64BE;

/** Most significant octet first. */
final class DtHLAfloat64BE extends DtDoubleValue implements HLAfloat64BE {
  DtHLAfloat64BE(double value) {
    super(value, true);
  }
}
