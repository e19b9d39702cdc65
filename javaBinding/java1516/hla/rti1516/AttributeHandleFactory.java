package hla.rti1516;

/** Makes a handle back from its encoding. */
public interface AttributeHandleFactory extends java.io.Serializable {
  AttributeHandle decode(byte[] buffer, int offset) throws CouldNotDecode, FederateNotExecutionMember;
}
