package hla.rti1516.jlc;

/** UTF-16 code units in big-endian order after their count. */
public interface HLAunicodeString extends DataElement {
  String getValue();
}
