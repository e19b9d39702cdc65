package com.qor.qorrti1516e.encoding;

import hla.rti1516e.encoding.DataElement;
import hla.rti1516e.encoding.DataElementFactory;

/**
 * The element factory of an array, and the octet boundary of the elements it makes, which an array without
 * elements still reports: the C++ encoders align it by its prototype, and so do these.
 */
final class DtElementMaker<T extends DataElement> {
  private final DataElementFactory<T> factory;
  private int boundary;

  DtElementMaker(DataElementFactory<T> factory) {
    this.factory = factory;
  }

  boolean canMake() {
    return factory != null;
  }

  /** A new element for an index; null when there is no factory or it made none. */
  T make(int index) {
    return factory == null ? null : factory.createElement(index);
  }

  /** The boundary of a made element, found once; 1 without a factory. */
  int boundary() {
    if (boundary == 0) {
      T probe = make(0);
      boundary = probe == null ? 1 : DtElement.boundaryOf(probe);
    }
    return boundary;
  }
}
