package hla.rti1516;

/** Makes a handle back from its encoding. */
public interface ObjectClassHandleFactory extends java.io.Serializable {
  ObjectClassHandle decode(byte[] buffer, int offset) throws CouldNotDecode, FederateNotExecutionMember;
}
