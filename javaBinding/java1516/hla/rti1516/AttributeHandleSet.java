package hla.rti1516;

/** A set of AttributeHandles. */
public interface AttributeHandleSet extends java.util.Set<AttributeHandle>, Cloneable, java.io.Serializable {}
