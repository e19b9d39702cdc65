package com.qor.qorrti;

import hla.rti.FederateHandleSet;
import hla.rti.HandleIterator;

/** A set of federate handles, in the order they were added. */
public class Rti13FederateHandleSet implements FederateHandleSet {
  private static final long serialVersionUID = 1L;
  private Rti13HandleList myHandles = new Rti13HandleList();

  void addHandle(int handle) {
    myHandles.add(handle);
  }

  @Override
  public void add(int federateHandle) {
    myHandles.add(federateHandle);
  }

  @Override
  public void remove(int federateHandle) {
    myHandles.remove(federateHandle);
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
  public boolean isMember(int federateHandle) {
    return myHandles.contains(federateHandle);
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
    Rti13FederateHandleSet copy = new Rti13FederateHandleSet();
    copy.myHandles = myHandles.copy();
    return copy;
  }

  @Override
  public String toString() {
    return myHandles.toString();
  }
}
