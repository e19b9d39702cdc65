package com.qor.qorrti1516e.jni;

/**
 * A Java handle on a native value that the natives hand to Java: its address and whether the Java side owns
 * it. The handle is only carried; the natives alone read the address.
 */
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
