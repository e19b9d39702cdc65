package hla.rti1516.jlc;

/** Two octets in big-endian order. */
public interface HLAoctetPairBE extends DataElement {
  short getValue();
}
