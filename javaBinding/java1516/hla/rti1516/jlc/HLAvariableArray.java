package hla.rti1516.jlc;

import java.util.Iterator;

/** Elements after their count, a big-endian 32-bit integer, each at its own octet boundary. */
public interface HLAvariableArray extends DataElement {
  void addElement(DataElement dataElement);

  int size();

  DataElement get(int index);

  Iterator<DataElement> iterator();
}
