package hla.rti1516.jlc;

/** A 64-bit IEEE floating-point number in big-endian order. */
public interface HLAfloat64BE extends DataElement {
  double getValue();
}
