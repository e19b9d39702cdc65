package hla.rti1516.jlc;

/** ASCII characters after their count, a big-endian 32-bit integer. */
public interface HLAASCIIstring extends DataElement {
  String getValue();
}
