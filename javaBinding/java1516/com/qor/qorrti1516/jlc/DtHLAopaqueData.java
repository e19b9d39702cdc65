package com.qor.qorrti1516.jlc;

import hla.rti1516.jlc.HLAopaqueData;
import java.util.Iterator;
import java.util.NoSuchElementException;

public final class DtHLAopaqueData extends DtOctetValue implements HLAopaqueData {
  public DtHLAopaqueData() {
    this(new byte[0]);
  }

  public DtHLAopaqueData(byte[] value) {
    super(value, "HLAopaqueData");
  }

  @Override
  public int size() {
    return octets().length;
  }

  @Override
  public byte get(int index) {
    return octets()[index];
  }

  @Override
  public Iterator<Byte> iterator() {
    byte[] octets = octets();
    return new Iterator<Byte>() {
      private int myNext;

      @Override
      public boolean hasNext() {
        return myNext < octets.length;
      }

      @Override
      public Byte next() {
        if (myNext >= octets.length)
          throw new NoSuchElementException("HLAopaqueData: no octet after the last");
        return octets[myNext++];
      }
    };
  }
}
