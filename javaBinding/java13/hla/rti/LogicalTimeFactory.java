package hla.rti;

/** Makes the logical times of one implementation. */
public interface LogicalTimeFactory {
  LogicalTime decode(byte[] buffer, int offset) throws CouldNotDecode;

  LogicalTime makeInitial();
}
