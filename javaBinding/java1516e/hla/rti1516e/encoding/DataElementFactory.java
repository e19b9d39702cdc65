package hla.rti1516e.encoding;

/** Makes the element at an index of an array while the array decodes. */
public interface DataElementFactory<T extends DataElement> {
  T createElement(int index);
}
