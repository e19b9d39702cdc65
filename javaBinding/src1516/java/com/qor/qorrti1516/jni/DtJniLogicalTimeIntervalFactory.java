package com.qor.qorrti1516.jni;

/** A Java handle on a native logical time interval factory: its address and whether the Java side owns it. */
public final class DtJniLogicalTimeIntervalFactory {
  private final long myNativePtr;
  private final boolean myOwned;

  public DtJniLogicalTimeIntervalFactory(long nativePtr, boolean owned) {
    myNativePtr = nativePtr;
    myOwned = owned;
  }

  public long nativePtr() {
    return myNativePtr;
  }

  public boolean owned() {
    return myOwned;
  }
}
