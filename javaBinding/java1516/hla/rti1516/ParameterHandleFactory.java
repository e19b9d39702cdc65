package hla.rti1516;

/** Makes a handle back from its encoding. */
public interface ParameterHandleFactory extends java.io.Serializable {
  ParameterHandle decode(byte[] buffer, int offset) throws CouldNotDecode, FederateNotExecutionMember;
}
