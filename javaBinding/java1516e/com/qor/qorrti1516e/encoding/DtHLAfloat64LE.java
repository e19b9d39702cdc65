package com.qor.qorrti1516e.encoding;

import hla.rti1516e.encoding.HLAfloat64LE;

/** Least significant octet first. */
final class DtHLAfloat64LE extends DtDoubleValue implements HLAfloat64LE {
  DtHLAfloat64LE(double value) {
    super(value, false);
  }
}
