package hla.rti1516.jlc;

import java.util.Iterator;

/** Octets after their count, a big-endian 32-bit integer. */
public interface HLAopaqueData extends DataElement {
  int size();

  byte get(int index);

  Iterator<Byte> iterator();

  byte[] getValue();
}
