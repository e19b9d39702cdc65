package hla.rti1516;

/** The values of parameters, each an encoded byte array. */
public interface ParameterHandleValueMap extends java.util.Map<ParameterHandle, byte[]>, Cloneable, java.io.Serializable {}
