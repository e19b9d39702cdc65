package hla.rti1516.jlc;

/** An ASCII character in one octet. */
public interface HLAASCIIchar extends DataElement {
  byte getValue();
}
