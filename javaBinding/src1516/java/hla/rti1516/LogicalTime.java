package hla.rti1516;

/** A point on a federation's time axis. Implementations are immutable: arithmetic returns new times. */
public interface LogicalTime extends Comparable<Object>, java.io.Serializable {
  boolean isInitial();

  boolean isFinal();

  LogicalTime add(LogicalTimeInterval interval) throws IllegalTimeArithmetic;

  LogicalTime subtract(LogicalTimeInterval interval) throws IllegalTimeArithmetic;

  /** The signed difference this - other. */
  LogicalTimeInterval distance(LogicalTime other);

  int compareTo(Object other);

  int encodedLength();

  void encode(byte[] buffer, int offset);
}
