package com.qor.qorrti1516e.encoding;

import hla.rti1516e.encoding.HLAfloat32LE;

/** Least significant octet first. */
final class DtHLAfloat32LE extends DtFloatValue implements HLAfloat32LE {
  DtHLAfloat32LE(float value) {
    super(value, false);
  }
}
