package com.qor.qorrti1516.jni;

/** A Java handle on a native value: its address and whether the Java side owns it. */
public abstract class DtJniNativeValue {
  private final long myNativePtr;
  private final boolean myOwned;

  protected DtJniNativeValue(long nativePtr, boolean owned) {
    myNativePtr = nativePtr;
    myOwned = owned;
  }

  public final long nativePtr() {
    return myNativePtr;
  }

  public final boolean owned() {
    return myOwned;
  }
}
