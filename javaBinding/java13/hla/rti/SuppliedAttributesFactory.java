package hla.rti;

/** Makes empty SuppliedAttributes objects. */
public interface SuppliedAttributesFactory {
  SuppliedAttributes create(int capacity);
}
