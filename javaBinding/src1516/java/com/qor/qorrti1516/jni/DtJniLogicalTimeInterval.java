package com.qor.qorrti1516.jni;

/** A Java handle on a native logical time interval. */
public final class DtJniLogicalTimeInterval extends DtJniNativeValue {
  public DtJniLogicalTimeInterval(long nativePtr, boolean owned) {
    super(nativePtr, owned);
  }
}
