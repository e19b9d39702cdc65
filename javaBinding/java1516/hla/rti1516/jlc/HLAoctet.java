package hla.rti1516.jlc;

/** One octet. */
public interface HLAoctet extends DataElement {
  byte getValue();
}
