package com.qor.qorrti1516e.jni;

/** The name and version texts of the native RTI. */
public final class DtJniRTI1516e {
  static {
    System.loadLibrary("jbind2010");
  }

  public native String rtiName();

  public native String rtiVersion();
}
