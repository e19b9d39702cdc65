package hla.rti1516;

/** Makes a handle back from its encoding. */
public interface ObjectInstanceHandleFactory extends java.io.Serializable {
  ObjectInstanceHandle decode(byte[] buffer, int offset) throws CouldNotDecode, FederateNotExecutionMember;
}
