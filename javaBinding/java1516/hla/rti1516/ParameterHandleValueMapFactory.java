package hla.rti1516;

public interface ParameterHandleValueMapFactory extends java.io.Serializable {
  ParameterHandleValueMap create(int capacity);
}
