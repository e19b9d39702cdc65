package hla.rti1516;

public interface DimensionHandleSetFactory extends java.io.Serializable {
  DimensionHandleSet create();
}
