package hla.rti1516;

/** Makes a retraction handle back from its encoding. */
public interface MessageRetractionHandleFactory extends java.io.Serializable {
  MessageRetractionHandle decode(byte[] buffer, int offset) throws CouldNotDecode;
}
