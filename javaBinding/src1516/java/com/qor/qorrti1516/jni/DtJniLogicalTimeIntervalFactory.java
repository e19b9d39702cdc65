package com.qor.qorrti1516.jni;

/** A Java handle on a native logical time interval factory. */
public final class DtJniLogicalTimeIntervalFactory extends DtJniNativeValue {
  public DtJniLogicalTimeIntervalFactory(long nativePtr, boolean owned) {
    super(nativePtr, owned);
  }
}
