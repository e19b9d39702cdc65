package com.qor.qorrti1516e.encoding;

import hla.rti1516e.encoding.ByteWrapper;
import hla.rti1516e.encoding.DataElement;
import hla.rti1516e.encoding.DataElementFactory;
import hla.rti1516e.encoding.DecoderException;
import hla.rti1516e.encoding.HLAvariableArray;
import java.util.ArrayList;
import java.util.List;
import java.util.Objects;

/**
 * A 4-octet big-endian count, then the elements, each padded to its octet boundary; aligned to 4 or to the
 * elements' boundary when larger. Decoding reuses the elements there and makes the others with the factory.
 */
final class DtHLAvariableArray<T extends DataElement> extends DtSequence<T> implements HLAvariableArray<T> {
  /** Elements that take no octets cost nothing on the wire, so the data cannot bound their number. */
  static final int MAX_EMPTY_ELEMENTS = 65536;

  /** Holds the given elements, none of them null. */
  DtHLAvariableArray(DataElementFactory<T> factory, List<T> given) {
    super(given, new DtElementMaker<>(factory));
  }

  @Override
  public void addElement(T dataElement) {
    elements.add(Objects.requireNonNull(dataElement, "HLAvariableArray element is null"));
  }

  @Override
  public void resize(int newSize) {
    if (newSize < 0)
      throw new IllegalArgumentException("HLAvariableArray size " + newSize + " is negative");
    if (newSize < elements.size()) {
      elements.subList(newSize, elements.size()).clear();
      return;
    }
    List<T> added = new ArrayList<>(newSize - elements.size());
    for (int i = elements.size(); i < newSize; ++i) {
      T element = maker.make(i);
      if (element == null)
        throw new IllegalStateException("HLAvariableArray has no element factory for element " + i);
      added.add(element);
    }
    elements.addAll(added);
  }

  @Override
  public int getOctetBoundary() {
    return Math.max(4, super.getOctetBoundary());
  }

  @Override
  boolean counted() {
    return true;
  }

  @Override
  public void decode(ByteWrapper byteWrapper) throws DecoderException {
    DtDecodeGuard.run(this, forDecoding(byteWrapper), () -> decodeElements(byteWrapper));
  }

  // The list is replaced only when every element decoded: a failure leaves the former one in place.
  private void decodeElements(ByteWrapper wrapper) throws DecoderException {
    alignedNeed(wrapper, getOctetBoundary(), 4);
    int start = wrapper.getPos();
    int count = wrapper.getInt();
    if (count < 0)
      throw new DecoderException("Negative element count " + count + " at position " + start);
    // Elements of at least one octet each cannot outnumber the octets left; only elements of none can.
    if (count > wrapper.remaining() && count > MAX_EMPTY_ELEMENTS) {
      throw new DecoderException("Element count " + count + " at position " + start + " exceeds the "
          + wrapper.remaining() + " bytes that remain");
    }
    List<T> decoded = new ArrayList<>(Math.min(count, wrapper.remaining() + 1));
    int empty = 0;
    for (int i = 0; i < count; ++i) {
      T element = i < elements.size() ? elements.get(i) : maker.make(i);
      if (element == null) {
        throw new DecoderException(maker.canMake() ? "The element factory made no element " + i
                                                   : "HLAvariableArray has no element factory for element " + i);
      }
      int before = wrapper.getPos();
      DtComposite.decodeOne(element, wrapper);
      if (wrapper.getPos() == before && ++empty > MAX_EMPTY_ELEMENTS) {
        throw new DecoderException("More than " + MAX_EMPTY_ELEMENTS + " elements of no bytes");
      }
      decoded.add(element);
    }
    elements = decoded;
  }
}
