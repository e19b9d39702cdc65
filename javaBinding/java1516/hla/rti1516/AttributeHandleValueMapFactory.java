package hla.rti1516;

public interface AttributeHandleValueMapFactory extends java.io.Serializable {
  AttributeHandleValueMap create(int capacity);
}
