package hla.rti1516.jlc;

/** A 32-bit IEEE floating-point number in little-endian order. */
public interface HLAfloat32LE extends DataElement {
  float getValue();
}
