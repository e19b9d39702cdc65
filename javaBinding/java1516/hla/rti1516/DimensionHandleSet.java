package hla.rti1516;

/** A set of DimensionHandles. */
public interface DimensionHandleSet extends java.util.Set<DimensionHandle>, Cloneable, java.io.Serializable {}
