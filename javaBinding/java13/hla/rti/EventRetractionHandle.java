package hla.rti;

/** What the RTI answers a time-stamped message with, and takes back to retract it. */
public interface EventRetractionHandle extends java.io.Serializable {}
