package hla.rti1516.jlc;

/** A 64-bit integer in little-endian order. */
public interface HLAinteger64LE extends DataElement {
  long getValue();
}
