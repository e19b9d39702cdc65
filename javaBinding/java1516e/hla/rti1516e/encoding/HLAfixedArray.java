package hla.rti1516e.encoding;

import java.util.Iterator;

public interface HLAfixedArray<T extends DataElement> extends DataElement, Iterable<T> {
  int size();

  T get(int index);

  Iterator<T> iterator();
}
