package com.qor.qorrti1516.jni;

/** A Java handle on a native logical time factory. */
public final class DtJniLogicalTimeFactory extends DtJniNativeValue {
  public DtJniLogicalTimeFactory(long nativePtr, boolean owned) {
    super(nativePtr, owned);
  }
}
