package com.qor.qorrti;

/** Makes empty Rti13FederateHandleSet objects. */
public class Rti13FederateHandleSetFactory implements hla.rti.FederateHandleSetFactory {
  @Override
  public hla.rti.FederateHandleSet create(int capacity) {
    return new Rti13FederateHandleSet();
  }
}
