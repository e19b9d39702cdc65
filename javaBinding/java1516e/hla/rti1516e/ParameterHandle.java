package hla.rti1516e;

/** A handle the RTI hands out; equal handles denote the same thing within one federation execution. */
public interface ParameterHandle extends java.io.Serializable {
  boolean equals(Object otherObject);

  int hashCode();

  /** The number of bytes that encode writes. */
  int encodedLength();

  void encode(byte[] buffer, int offset);

  String toString();
}
