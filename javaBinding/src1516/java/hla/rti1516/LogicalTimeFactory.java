package hla.rti1516;

public interface LogicalTimeFactory extends java.io.Serializable {
  LogicalTime decode(byte[] buffer, int offset) throws CouldNotDecode;

  LogicalTime makeInitial();

  LogicalTime makeFinal();
}
