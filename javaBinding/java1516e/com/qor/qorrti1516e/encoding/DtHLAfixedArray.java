package com.qor.qorrti1516e.encoding;

import hla.rti1516e.encoding.DataElement;
import hla.rti1516e.encoding.DataElementFactory;
import hla.rti1516e.encoding.HLAfixedArray;
import java.util.ArrayList;
import java.util.List;
import java.util.Objects;

/**
 * The elements in order, each padded to its octet boundary; no count. Its length is fixed when it is made; an
 * array without elements is aligned as the elements its factory makes.
 */
final class DtHLAfixedArray<T extends DataElement> extends DtSequence<T> implements HLAfixedArray<T> {
  DtHLAfixedArray(DataElementFactory<T> factory, int size) {
    super(new ArrayList<>(), new DtElementMaker<>(factory));
    Objects.requireNonNull(factory, "HLAfixedArray element factory is null");
    if (size < 0) throw new IllegalArgumentException("HLAfixedArray size " + size + " is negative");
    for (int i = 0; i < size; ++i) {
      elements.add(Objects.requireNonNull(factory.createElement(i), "The element factory made no element " + i));
    }
  }

  /** Holds the given elements, none of them null. */
  DtHLAfixedArray(List<T> given) {
    super(given, new DtElementMaker<>(null));
  }
}
