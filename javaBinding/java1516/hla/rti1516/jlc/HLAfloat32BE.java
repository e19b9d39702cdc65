package hla.rti1516.jlc;

/** A 32-bit IEEE floating-point number in big-endian order. */
public interface HLAfloat32BE extends DataElement {
  float getValue();
}
