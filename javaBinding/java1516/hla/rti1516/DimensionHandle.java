package hla.rti1516;

/** A handle the RTI hands out; equal handles name the same thing. */
public interface DimensionHandle extends java.io.Serializable {
  boolean equals(Object other);

  int hashCode();

  int encodedLength();

  void encode(byte[] buffer, int offset);

  String toString();
}
