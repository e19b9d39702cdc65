package hla.rti1516;

/** The values of attributes, each an encoded byte array. */
public interface AttributeHandleValueMap extends java.util.Map<AttributeHandle, byte[]>, Cloneable, java.io.Serializable {}
