package hla.rti1516;

/** Makes a handle back from its encoding. */
public interface FederateHandleFactory extends java.io.Serializable {
  FederateHandle decode(byte[] buffer, int offset) throws CouldNotDecode, FederateNotExecutionMember;
}
