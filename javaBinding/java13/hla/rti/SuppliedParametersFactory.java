package hla.rti;

/** Makes empty SuppliedParameters objects. */
public interface SuppliedParametersFactory {
  SuppliedParameters create(int capacity);
}
