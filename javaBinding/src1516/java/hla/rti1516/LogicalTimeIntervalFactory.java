package hla.rti1516;

public interface LogicalTimeIntervalFactory extends java.io.Serializable {
  LogicalTimeInterval decode(byte[] buffer, int offset) throws CouldNotDecode;

  LogicalTimeInterval makeZero();

  LogicalTimeInterval makeEpsilon();
}
