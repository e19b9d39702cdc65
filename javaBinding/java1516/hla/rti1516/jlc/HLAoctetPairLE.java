package hla.rti1516.jlc;

/** Two octets in little-endian order. */
public interface HLAoctetPairLE extends DataElement {
  short getValue();
}
