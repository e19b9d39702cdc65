package hla.rti1516e;

public interface FederateHandleSetFactory extends java.io.Serializable {
  FederateHandleSet create();
}
