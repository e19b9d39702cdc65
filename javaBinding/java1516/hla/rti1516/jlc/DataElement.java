package hla.rti1516.jlc;

/** A value in the HLA data representation. */
public interface DataElement {
  /** The multiple of which its encoding starts, counted from the start of the wrapper. */
  int getOctetBoundary();

  void encode(ByteWrapper byteWrapper);

  int getEncodedLength();

  byte[] toByteArray();

  void decode(ByteWrapper byteWrapper);

  void decode(byte[] bytes);
}
