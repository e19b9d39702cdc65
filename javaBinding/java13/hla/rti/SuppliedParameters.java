package hla.rti;

/** The parameter values a federate supplies: pairs of a parameter handle and its value's bytes. */
public interface SuppliedParameters extends Cloneable, java.io.Serializable {
  void add(int handle, byte[] value);

  void empty();

  int getHandle(int index) throws ArrayIndexOutOfBounds;

  byte[] getValue(int index) throws ArrayIndexOutOfBounds;

  int getValueLength(int index) throws ArrayIndexOutOfBounds;

  byte[] getValueReference(int index) throws ArrayIndexOutOfBounds;

  void remove(int handle) throws ArrayIndexOutOfBounds;

  void removeAt(int index) throws ArrayIndexOutOfBounds;

  int size();
}
