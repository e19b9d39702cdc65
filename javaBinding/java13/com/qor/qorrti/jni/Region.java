package com.qor.qorrti.jni;

import hla.rti.ArrayIndexOutOfBounds;
import java.lang.ref.Cleaner;

/**
 * A region of the RTI seen from Java: the address of the C++ region (_native_ptr) and whether this object owns
 * it (_native_ownership). The natives reach the region through that address, checked against the regions the
 * RTI handed out; a region this object owns is deleted once it is collected.
 */
public class Region implements hla.rti.Region {
  static {
    System.loadLibrary("jbind13");
  }

  private static final Cleaner CLEANER = Cleaner.create();

  // Read by the natives.
  private final long _native_ptr;
  private final boolean _native_ownership;

  public Region(long nativePointer, boolean ownership) {
    _native_ptr = nativePointer;
    _native_ownership = ownership;
    // The action may not refer to this object: it finalizes a twin over the same address.
    if (ownership && nativePointer != 0) CLEANER.register(this, () -> new Region(nativePointer).finalizeNative());
  }

  private Region(long nativePointer) {
    _native_ptr = nativePointer;
    _native_ownership = true;
  }

  /** The address the natives take; 0 for no region. */
  public long nativePointer() {
    return _native_ptr;
  }

  public boolean ownsNative() {
    return _native_ownership;
  }

  @Override
  public native long getRangeLowerBound(int extentIndex, int dimensionHandle) throws ArrayIndexOutOfBounds;

  @Override
  public native long getRangeUpperBound(int extentIndex, int dimensionHandle) throws ArrayIndexOutOfBounds;

  @Override
  public native void setRangeLowerBound(int extentIndex, int dimensionHandle, long bound) throws ArrayIndexOutOfBounds;

  @Override
  public native void setRangeUpperBound(int extentIndex, int dimensionHandle, long bound) throws ArrayIndexOutOfBounds;

  @Override
  public native int getSpaceHandle();

  @Override
  public native long getNumberOfExtents();

  @Override
  public native long getRangeLowerBoundNotificationLimit(int extentIndex, int dimensionHandle)
      throws ArrayIndexOutOfBounds;

  @Override
  public native long getRangeUpperBoundNotificationLimit(int extentIndex, int dimensionHandle)
      throws ArrayIndexOutOfBounds;

  /** Deletes the C++ region when this object owns it and it is still live. */
  public void finalizeNative() {
    finalize();
  }

  @SuppressWarnings({"deprecation", "removal"})
  @Override
  protected native void finalize();

  @Override
  public String toString() {
    return "Region@" + Long.toHexString(_native_ptr);
  }
}
