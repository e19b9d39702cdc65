package hla.rti1516.jlc;

/** A 32-bit integer in big-endian order. */
public interface HLAinteger32BE extends DataElement {
  int getValue();
}
