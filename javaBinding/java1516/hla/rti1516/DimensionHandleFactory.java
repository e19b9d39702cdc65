package hla.rti1516;

/** Makes a handle back from its encoding. */
public interface DimensionHandleFactory extends java.io.Serializable {
  DimensionHandle decode(byte[] buffer, int offset) throws CouldNotDecode, FederateNotExecutionMember;
}
