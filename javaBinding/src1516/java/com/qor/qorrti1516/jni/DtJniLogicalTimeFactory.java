package com.qor.qorrti1516.jni;

/** A Java handle on a native logical time factory: its address and whether the Java side owns it. */
public final class DtJniLogicalTimeFactory {
  private final long myNativePtr;
  private final boolean myOwned;

  public DtJniLogicalTimeFactory(long nativePtr, boolean owned) {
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
