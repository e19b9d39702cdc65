package com.qor.qorrti1516.jni;

/** The RTI's own names, without an ambassador. */
public final class DtJniRTI1516 {
  static {
    System.loadLibrary("jbind2000");
  }

  private DtJniRTI1516() {}

  public static native String rtiName();

  public static native String rtiVersion();
}
