package hla.rti1516;

public interface FederateHandleSetFactory extends java.io.Serializable {
  FederateHandleSet create();
}
