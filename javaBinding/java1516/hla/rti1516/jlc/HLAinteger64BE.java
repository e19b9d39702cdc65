package hla.rti1516.jlc;

/** A 64-bit integer in big-endian order. */
public interface HLAinteger64BE extends DataElement {
  long getValue();
}
