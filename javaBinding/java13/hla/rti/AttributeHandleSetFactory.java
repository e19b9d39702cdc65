package hla.rti;

/** Makes empty AttributeHandleSet objects. */
public interface AttributeHandleSetFactory {
  AttributeHandleSet create(int capacity);
}
