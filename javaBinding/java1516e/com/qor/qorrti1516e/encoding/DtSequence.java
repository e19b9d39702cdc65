package com.qor.qorrti1516e.encoding;

import hla.rti1516e.encoding.ByteWrapper;
import hla.rti1516e.encoding.DataElement;
import hla.rti1516e.encoding.DecoderException;
import hla.rti1516e.encoding.EncoderException;
import java.util.Collections;
import java.util.Iterator;
import java.util.List;

/**
 * Elements in order, each padded to its own octet boundary, without a count: the fixed array and the fixed
 * record; the variable array puts its count in front. Holds the factory that makes more elements, if any.
 */
abstract class DtSequence<T extends DataElement> extends DtElement {
  List<T> elements;
  final DtElementMaker<T> maker;

  DtSequence(List<T> elements, DtElementMaker<T> maker) {
    this.elements = elements;
    this.maker = maker;
  }

  public final int size() {
    return elements.size();
  }

  public final T get(int index) {
    return elements.get(index);
  }

  public final Iterator<T> iterator() {
    return Collections.unmodifiableList(elements).iterator();
  }

  /** The largest boundary of the elements; without elements, that of the elements the factory makes, or 1. */
  @Override
  public int getOctetBoundary() {
    int boundary = elements.isEmpty() ? maker.boundary() : 1;
    for (T element : elements) boundary = Math.max(boundary, boundaryOf(element));
    return boundary;
  }

  /** Whether a count of the elements, 4 bytes, comes before them. */
  boolean counted() {
    return false;
  }

  @Override
  public int getEncodedLength() {
    return clampLength(DtComposite.lengthOf(elements, counted() ? 4 : 0));
  }

  @Override
  public void encode(ByteWrapper byteWrapper) throws EncoderException {
    DtComposite.encode(forEncoding(byteWrapper), getOctetBoundary(), counted(), elements);
  }

  @Override
  public void decode(ByteWrapper byteWrapper) throws DecoderException {
    DtDecodeGuard.run(this, forDecoding(byteWrapper), () -> {
      skipPadding(byteWrapper, getOctetBoundary());
      DtComposite.decodeAll(elements, byteWrapper);
    });
  }
}
