package hla.rti1516e;

public interface DimensionHandleSetFactory extends java.io.Serializable {
  DimensionHandleSet create();
}
