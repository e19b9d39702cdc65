package hla.rti1516;

/** A set of FederateHandles. */
public interface FederateHandleSet extends java.util.Set<FederateHandle>, Cloneable, java.io.Serializable {}
