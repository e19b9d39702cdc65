package hla.rti1516;

public interface AttributeHandleSetFactory extends java.io.Serializable {
  AttributeHandleSet create();
}
