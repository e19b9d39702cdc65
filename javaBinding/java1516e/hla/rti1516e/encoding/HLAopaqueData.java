package hla.rti1516e.encoding;

import java.util.Iterator;

public interface HLAopaqueData extends DataElement, Iterable<Byte> {
  int size();

  byte get(int index);

  Iterator<Byte> iterator();

  byte[] getValue();

  void setValue(byte[] value);
}
