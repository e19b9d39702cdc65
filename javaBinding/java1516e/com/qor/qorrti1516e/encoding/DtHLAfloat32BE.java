package com.qor.qorrti1516e.encoding;

import hla.rti1516e.encoding.HLAfloat32BE;

/** Most significant octet first. */
final class DtHLAfloat32BE extends DtFloatValue implements HLAfloat32BE {
  DtHLAfloat32BE(float value) {
    super(value, true);
  }
}
