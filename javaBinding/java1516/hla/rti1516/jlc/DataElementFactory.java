package hla.rti1516.jlc;

/** Makes the element that a variable array decodes at an index. */
public interface DataElementFactory {
  DataElement createElement(int index);
}
