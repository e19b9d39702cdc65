package hla.rti1516;

/** Names one time-stamped message for its retraction. */
public interface MessageRetractionHandle extends java.io.Serializable {
  boolean equals(Object other);

  int hashCode();

  int encodedLength();

  void encode(byte[] buffer, int offset);

  String toString();
}
