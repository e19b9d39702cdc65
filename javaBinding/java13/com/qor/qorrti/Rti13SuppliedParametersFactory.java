package com.qor.qorrti;

/** Makes empty Rti13SuppliedParameters objects. */
public class Rti13SuppliedParametersFactory implements hla.rti.SuppliedParametersFactory {
  @Override
  public hla.rti.SuppliedParameters create(int capacity) {
    return new Rti13SuppliedParameters();
  }
}
