package hla.rti1516e;

public interface ParameterHandleValueMapFactory extends java.io.Serializable {
  ParameterHandleValueMap create(int capacity);
}
