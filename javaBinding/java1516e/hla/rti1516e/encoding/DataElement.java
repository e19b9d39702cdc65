package hla.rti1516e.encoding;

/** A value of the standard data types that encodes itself into bytes and decodes itself from them. */
public interface DataElement {
  /** The alignment, in bytes, that the element's encoding starts on. */
  int getOctetBoundary();

  void encode(ByteWrapper byteWrapper) throws EncoderException;

  int getEncodedLength();

  byte[] toByteArray() throws EncoderException;

  void decode(ByteWrapper byteWrapper) throws DecoderException;

  void decode(byte[] bytes) throws DecoderException;
}
