package hla.rti1516;

/** A set of RegionHandles. */
public interface RegionHandleSet extends java.util.Set<RegionHandle>, Cloneable, java.io.Serializable {}
