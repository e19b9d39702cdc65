package hla.rti1516;

/** A region the RTI made for this federate or announced to it. */
public interface RegionHandle extends java.io.Serializable {
  boolean equals(Object other);

  int hashCode();

  String toString();
}
