package com.qor.qorrti;

/** Makes empty Rti13SuppliedAttributes objects. */
public class Rti13SuppliedAttributesFactory implements hla.rti.SuppliedAttributesFactory {
  @Override
  public hla.rti.SuppliedAttributes create(int capacity) {
    return new Rti13SuppliedAttributes();
  }
}
