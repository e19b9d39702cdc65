package com.qor.qorrti1516e.encoding;

import hla.rti1516e.encoding.ByteWrapper;
import hla.rti1516e.encoding.HLAopaqueData;
import java.util.Iterator;
import java.util.NoSuchElementException;
import java.util.Objects;

/**
 * A count, then the octets. The element keeps its own copy: neither the array given to it nor the one it hands
 * out can change its value behind its back.
 */
final class DtHLAopaqueData extends DtCountedElement implements HLAopaqueData {
  private byte[] value;

  DtHLAopaqueData(byte[] value) {
    super(1);
    setValue(value);
  }

  @Override
  public int size() {
    return value.length;
  }

  @Override
  public byte get(int index) {
    return value[index];
  }

  @Override
  public Iterator<Byte> iterator() {
    byte[] octets = value;
    return new Iterator<Byte>() {
      private int next;

      @Override
      public boolean hasNext() {
        return next < octets.length;
      }

      @Override
      public Byte next() {
        if (next >= octets.length)
          throw new NoSuchElementException();
        return octets[next++];
      }
    };
  }

  @Override
  public byte[] getValue() {
    return value.clone();
  }

  @Override
  public void setValue(byte[] value) {
    this.value = Objects.requireNonNull(value, "HLAopaqueData value is null").clone();
  }

  @Override
  int count() {
    return value.length;
  }

  @Override
  void writeUnits(ByteWrapper wrapper) {
    wrapper.put(value);
  }

  @Override
  void readUnits(ByteWrapper wrapper, int count) {
    byte[] octets = new byte[count];
    wrapper.get(octets);
    value = octets;
  }
}
