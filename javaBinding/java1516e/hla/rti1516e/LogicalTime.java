package hla.rti1516e;

import hla.rti1516e.exceptions.CouldNotEncode;
import hla.rti1516e.exceptions.IllegalTimeArithmetic;

/** A point on a federation's time axis; values never change, arithmetic gives new times. */
public interface LogicalTime<T extends LogicalTime<T, U>, U extends LogicalTimeInterval<U>>
    extends Comparable<T>, java.io.Serializable {
  boolean isInitial();

  boolean isFinal();

  T add(U val) throws IllegalTimeArithmetic;

  T subtract(U val) throws IllegalTimeArithmetic;

  U distance(T val);

  int compareTo(T other);

  String toString();

  boolean equals(Object other);

  int hashCode();

  int encodedLength();

  void encode(byte[] buffer, int offset) throws CouldNotEncode;

  String getImplementationName();
}
