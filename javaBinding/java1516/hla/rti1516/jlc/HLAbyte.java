package hla.rti1516.jlc;

/** One octet of a value. */
public interface HLAbyte extends DataElement {
  byte getValue();
}
