package hla.rti1516e;

import hla.rti1516e.exceptions.CouldNotDecode;

/** Makes and decodes the times and intervals of one time implementation. */
public interface LogicalTimeFactory<T extends LogicalTime<T, U>, U extends LogicalTimeInterval<U>>
    extends java.io.Serializable {
  T decodeTime(byte[] buffer, int offset) throws CouldNotDecode;

  U decodeInterval(byte[] buffer, int offset) throws CouldNotDecode;

  T makeInitial();

  T makeFinal();

  U makeZero();

  U makeEpsilon();

  String getName();
}
