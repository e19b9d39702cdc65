package hla.rti1516.jlc;

/** A 64-bit IEEE floating-point number in little-endian order. */
public interface HLAfloat64LE extends DataElement {
  double getValue();
}
