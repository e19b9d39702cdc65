package hla.rti;

/** A set of attribute handles. */
public interface AttributeHandleSet extends Cloneable, java.io.Serializable {
  void add(int attributeHandle) throws AttributeNotDefined;

  void remove(int attributeHandle) throws AttributeNotDefined;

  void empty();

  boolean isEmpty();

  boolean isMember(int attributeHandle);

  int size();

  HandleIterator handles();

  Object clone();
}
