package hla.rti1516.jlc;

/** A UTF-16 code unit in big-endian order. */
public interface HLAunicodeChar extends DataElement {
  short getValue();
}
