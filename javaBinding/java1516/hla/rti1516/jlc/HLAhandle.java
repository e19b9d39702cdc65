package hla.rti1516.jlc;

/** The encoded form of a handle, as octets after their count. */
public interface HLAhandle extends DataElement {
  byte[] getValue();
}
