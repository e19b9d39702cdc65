package hla.rti1516.jlc;

/** A 16-bit integer in little-endian order. */
public interface HLAinteger16LE extends DataElement {
  short getValue();
}
