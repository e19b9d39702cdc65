package com.qor.qorrti;

import java.util.Arrays;

/** Distinct int handles in the order they were added. */
class Rti13HandleList implements java.io.Serializable {
  private static final long serialVersionUID = 1L;
  private int[] myHandles = new int[4];
  private int mySize;

  boolean add(int handle) {
    if (contains(handle)) return false;
    if (mySize == myHandles.length) myHandles = Arrays.copyOf(myHandles, mySize * 2);
    myHandles[mySize++] = handle;
    return true;
  }

  boolean remove(int handle) {
    for (int i = 0; i < mySize; ++i) {
      if (myHandles[i] == handle) {
        System.arraycopy(myHandles, i + 1, myHandles, i, mySize - i - 1);
        --mySize;
        return true;
      }
    }
    return false;
  }

  boolean contains(int handle) {
    for (int i = 0; i < mySize; ++i) {
      if (myHandles[i] == handle) return true;
    }
    return false;
  }

  void clear() {
    mySize = 0;
  }

  int size() {
    return mySize;
  }

  int[] toArray() {
    return Arrays.copyOf(myHandles, mySize);
  }

  Rti13HandleList copy() {
    Rti13HandleList copy = new Rti13HandleList();
    copy.myHandles = toArray();
    if (copy.myHandles.length == 0) copy.myHandles = new int[4];
    copy.mySize = mySize;
    return copy;
  }

  @Override
  public String toString() {
    return Arrays.toString(toArray());
  }
}
