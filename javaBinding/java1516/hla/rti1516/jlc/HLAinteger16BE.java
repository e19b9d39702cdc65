package hla.rti1516.jlc;

/** A 16-bit integer in big-endian order. */
public interface HLAinteger16BE extends DataElement {
  short getValue();
}
