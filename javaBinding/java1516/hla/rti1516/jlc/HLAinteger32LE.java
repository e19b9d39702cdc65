package hla.rti1516.jlc;

/** A 32-bit integer in little-endian order. */
public interface HLAinteger32LE extends DataElement {
  int getValue();
}
