package hla.rti;

/** Makes the logical time intervals of one implementation. */
public interface LogicalTimeIntervalFactory {
  LogicalTimeInterval decode(byte[] buffer, int offset) throws CouldNotDecode;

  LogicalTimeInterval makeEpsilon();

  LogicalTimeInterval makeZero();
}
