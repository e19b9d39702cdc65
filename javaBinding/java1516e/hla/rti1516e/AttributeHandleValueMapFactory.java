package hla.rti1516e;

public interface AttributeHandleValueMapFactory extends java.io.Serializable {
  AttributeHandleValueMap create(int capacity);
}
