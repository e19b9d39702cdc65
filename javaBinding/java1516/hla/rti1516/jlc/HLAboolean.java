package hla.rti1516.jlc;

/** A boolean as a big-endian 32-bit integer, 1 for true and 0 for false. */
public interface HLAboolean extends DataElement {
  boolean getValue();
}
