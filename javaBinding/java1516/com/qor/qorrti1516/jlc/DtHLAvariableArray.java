package com.qor.qorrti1516.jlc;

import hla.rti1516.jlc.ByteWrapper;
import hla.rti1516.jlc.DataElement;
import hla.rti1516.jlc.DataElementFactory;
import hla.rti1516.jlc.HLAvariableArray;
import java.util.ArrayList;
import java.util.List;

/**
 * The element count, a big-endian 32-bit integer, then the elements; decoding makes each element with the
 * factory and replaces the elements only when the whole array was read. Each element takes at least one octet,
 * so a count beyond the bytes that remain is refused before anything is made.
 */
public final class DtHLAvariableArray extends DtComposite implements HLAvariableArray {
  private final DataElementFactory myFactory;

  public DtHLAvariableArray(DataElementFactory factory, DataElement[] elements) {
    super(true);
    myFactory = factory;
    if (elements != null)
      for (DataElement element : elements) addElement(element);
  }

  @Override
  public void addElement(DataElement dataElement) {
    addMember(dataElement, "HLAvariableArray");
  }

  /** At least that of the count; an empty array takes that of the element its factory makes. */
  @Override
  public int getOctetBoundary() {
    int boundary = boundaryOver(4);
    if (members().isEmpty() && myFactory != null) {
      DataElement prototype = myFactory.createElement(0);
      if (prototype != null)
        boundary = Math.max(boundary, boundaryOf(prototype));
    }
    return boundary;
  }

  @Override
  public void decode(ByteWrapper byteWrapper) {
    int start = nonNull(byteWrapper).getPos();
    try {
      if (myFactory == null)
        throw new IllegalStateException("HLAvariableArray: no element factory to decode with");
      padForRead(byteWrapper, getOctetBoundary(), 4);
      int at = byteWrapper.getPos();
      int count = byteWrapper.getInt();
      if (count < 0)
        throw new IllegalArgumentException("HLAvariableArray: negative count " + count + " at position " + at);
      if (count > byteWrapper.remaining())
        throw new ArrayIndexOutOfBoundsException("HLAvariableArray: count " + count + " at position " + at + " exceeds the "
            + byteWrapper.remaining() + " bytes that remain");
      List<DataElement> elements = new ArrayList<>(count);
      for (int i = 0; i < count; ++i) {
        DataElement element = myFactory.createElement(i);
        if (element == null)
          throw new IllegalStateException("HLAvariableArray: the factory made no element for index " + i);
        decodeMember(byteWrapper, element);
        elements.add(element);
      }
      replaceMembers(elements);
    } catch (RuntimeException failed) {
      rewind(byteWrapper, start);
      throw failed;
    }
  }
}
