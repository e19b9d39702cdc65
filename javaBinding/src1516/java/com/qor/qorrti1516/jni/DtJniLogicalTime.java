package com.qor.qorrti1516.jni;

/** A Java handle on a native logical time. */
public final class DtJniLogicalTime extends DtJniNativeValue {
  public DtJniLogicalTime(long nativePtr, boolean owned) {
    super(nativePtr, owned);
  }
}
