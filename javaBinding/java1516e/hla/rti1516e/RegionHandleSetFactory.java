package hla.rti1516e;

public interface RegionHandleSetFactory extends java.io.Serializable {
  RegionHandleSet create();
}
