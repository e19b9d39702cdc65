package hla.rti1516e;

public interface AttributeHandleSetFactory extends java.io.Serializable {
  AttributeHandleSet create();
}
