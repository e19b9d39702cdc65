package com.qor.qorrti;

import hla.rti.AttributeHandleSet;
import hla.rti.HandleIterator;

/** A set of attribute handles, in the order they were added. */
public class Rti13AttributeHandleSet implements AttributeHandleSet {
  private static final long serialVersionUID = 1L;
  private Rti13HandleList myHandles = new Rti13HandleList();

  void addHandle(int handle) {
    myHandles.add(handle);
  }

  @Override
  public void add(int attributeHandle) {
    myHandles.add(attributeHandle);
  }

  @Override
  public void remove(int attributeHandle) {
    myHandles.remove(attributeHandle);
  }

  @Override
  public void empty() {
    myHandles.clear();
  }

  @Override
  public boolean isEmpty() {
    return myHandles.size() == 0;
  }

  @Override
  public boolean isMember(int attributeHandle) {
    return myHandles.contains(attributeHandle);
  }

  @Override
  public int size() {
    return myHandles.size();
  }

  @Override
  public HandleIterator handles() {
    return new Rti13HandleIterator(myHandles.toArray());
  }

  @Override
  public Object clone() {
    Rti13AttributeHandleSet copy = new Rti13AttributeHandleSet();
    copy.myHandles = myHandles.copy();
    return copy;
  }

  @Override
  public String toString() {
    return myHandles.toString();
  }
}
