package hla.rti1516e.encoding;

import java.util.Iterator;

public interface HLAfixedRecord extends DataElement, Iterable<DataElement> {
  void add(DataElement dataElement);

  int size();

  DataElement get(int index);

  Iterator<DataElement> iterator();
}
