package hla.rti1516.jlc;

import java.util.Iterator;

/** Fields one after the other, each at its own octet boundary. */
public interface HLAfixedRecord extends DataElement {
  void add(DataElement dataElement);

  int size();

  DataElement get(int index);

  Iterator<DataElement> iterator();
}
