package hla.rti;

/** Makes empty FederateHandleSet objects. */
public interface FederateHandleSetFactory {
  FederateHandleSet create(int capacity);
}
