package hla.rti1516;

/** A signed span between two logical times. Implementations are immutable. */
public interface LogicalTimeInterval extends Comparable<Object>, java.io.Serializable {
  boolean isZero();

  boolean isEpsilon();

  /** this - other; the result may be negative. */
  LogicalTimeInterval subtract(LogicalTimeInterval other) throws IllegalTimeArithmetic;

  int compareTo(Object other);

  int encodedLength();

  void encode(byte[] buffer, int offset);
}
