package hla.rti1516;

public interface RegionHandleSetFactory extends java.io.Serializable {
  RegionHandleSet create();
}
