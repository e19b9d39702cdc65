package hla.rti1516e.encoding;

import java.util.Iterator;

public interface HLAvariableArray<T extends DataElement> extends DataElement, Iterable<T> {
  void addElement(T dataElement);

  int size();

  T get(int index);

  Iterator<T> iterator();

  /** Grows the array with elements of its factory, or shortens it, to the size. */
  void resize(int newSize);
}
