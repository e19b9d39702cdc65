package com.qor.qorrti;

import hla.rti.HandleIterator;

/** A walk over a copy of a set's handles. */
public class Rti13HandleIterator implements HandleIterator {
  private final int[] myHandles;
  private int myIndex;

  Rti13HandleIterator(int[] handles) {
    myHandles = handles;
  }

  @Override
  public int first() {
    myIndex = 0;
    return isValid() ? myHandles[0] : 0;
  }

  @Override
  public boolean isValid() {
    return myIndex < myHandles.length;
  }

  @Override
  public int next() {
    if (myIndex < myHandles.length) ++myIndex;
    return isValid() ? myHandles[myIndex] : 0;
  }
}
