package hla.rti;

/** A set of federate handles. */
public interface FederateHandleSet extends Cloneable, java.io.Serializable {
  void add(int federateHandle);

  void remove(int federateHandle) throws ArrayIndexOutOfBounds;

  void empty();

  boolean isEmpty();

  boolean isMember(int federateHandle);

  int size();

  HandleIterator handles();

  Object clone();
}
