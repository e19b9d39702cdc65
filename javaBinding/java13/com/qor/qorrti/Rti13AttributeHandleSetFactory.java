package com.qor.qorrti;

/** Makes empty Rti13AttributeHandleSet objects. */
public class Rti13AttributeHandleSetFactory implements hla.rti.AttributeHandleSetFactory {
  @Override
  public hla.rti.AttributeHandleSet create(int capacity) {
    return new Rti13AttributeHandleSet();
  }
}
