package hla.rti1516;

/** Makes a handle back from its encoding. */
public interface InteractionClassHandleFactory extends java.io.Serializable {
  InteractionClassHandle decode(byte[] buffer, int offset) throws CouldNotDecode, FederateNotExecutionMember;
}
