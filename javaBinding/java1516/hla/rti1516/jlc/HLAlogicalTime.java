package hla.rti1516.jlc;

/** The encoded form of a logical time, as octets after their count. */
public interface HLAlogicalTime extends DataElement {
  byte[] getValue();
}
