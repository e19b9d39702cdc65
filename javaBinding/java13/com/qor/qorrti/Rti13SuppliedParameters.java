package com.qor.qorrti;

import hla.rti.ArrayIndexOutOfBounds;
import hla.rti.SuppliedParameters;
import java.util.ArrayList;
import java.util.List;

/** Parameter handles with their values' bytes, in the order they were added. */
public class Rti13SuppliedParameters implements SuppliedParameters {
  private static final long serialVersionUID = 1L;
  private final List<Integer> myHandles = new ArrayList<>();
  private final List<byte[]> myValues = new ArrayList<>();

  @Override
  public void add(int handle, byte[] value) {
    if (value == null) throw new NullPointerException("the value must not be null");
    myHandles.add(handle);
    myValues.add(value.clone());
  }

  @Override
  public void empty() {
    myHandles.clear();
    myValues.clear();
  }

  private void check(int index) throws ArrayIndexOutOfBounds {
    if (index < 0 || index >= myHandles.size())
      throw new ArrayIndexOutOfBounds("index " + index + " of " + myHandles.size() + " values");
  }

  @Override
  public int getHandle(int index) throws ArrayIndexOutOfBounds {
    check(index);
    return myHandles.get(index);
  }

  @Override
  public byte[] getValue(int index) throws ArrayIndexOutOfBounds {
    check(index);
    return myValues.get(index).clone();
  }

  @Override
  public int getValueLength(int index) throws ArrayIndexOutOfBounds {
    check(index);
    return myValues.get(index).length;
  }

  @Override
  public byte[] getValueReference(int index) throws ArrayIndexOutOfBounds {
    check(index);
    return myValues.get(index);
  }

  @Override
  public void remove(int handle) throws ArrayIndexOutOfBounds {
    int index = myHandles.indexOf(handle);
    if (index < 0) throw new ArrayIndexOutOfBounds("no value of handle " + handle);
    removeAt(index);
  }

  @Override
  public void removeAt(int index) throws ArrayIndexOutOfBounds {
    check(index);
    myHandles.remove(index);
    myValues.remove(index);
  }

  @Override
  public int size() {
    return myHandles.size();
  }
}
