package hla.rti1516e;

import hla.rti1516e.exceptions.CouldNotEncode;
import hla.rti1516e.exceptions.IllegalTimeArithmetic;
import hla.rti1516e.exceptions.InvalidLogicalTimeInterval;

/** A length of logical time; values never change, arithmetic gives new intervals. */
public interface LogicalTimeInterval<U extends LogicalTimeInterval<U>> extends Comparable<U>, java.io.Serializable {
  boolean isZero();

  boolean isEpsilon();

  U add(U addend) throws IllegalTimeArithmetic, InvalidLogicalTimeInterval;

  U subtract(U subtrahend) throws IllegalTimeArithmetic, InvalidLogicalTimeInterval;

  int compareTo(U other);

  String toString();

  boolean equals(Object other);

  int hashCode();

  int encodedLength();

  void encode(byte[] buffer, int offset) throws CouldNotEncode;

  String getImplementationName();
}
