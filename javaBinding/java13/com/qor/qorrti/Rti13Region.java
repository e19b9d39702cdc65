package com.qor.qorrti;

/** A region that the RTI handed to this federate: created, found by its token, or carried by a callback. */
public class Rti13Region extends com.qor.qorrti.jni.Region {
  public Rti13Region(long nativePointer, boolean ownership) {
    super(nativePointer, ownership);
  }

  /** The region of an address from the natives, or null for 0. */
  static Rti13Region named(long nativePointer, boolean ownership) {
    return nativePointer != 0 ? new Rti13Region(nativePointer, ownership) : null;
  }

  /** The address of a region of this RTI for the natives; null is 0, and an object of another RTI refused. */
  static long pointerOf(hla.rti.Region region) {
    if (region == null) throw new NullPointerException("the region must not be null");
    if (!(region instanceof com.qor.qorrti.jni.Region))
      throw new IllegalArgumentException("not a region of this RTI: " + region);
    return ((com.qor.qorrti.jni.Region) region).nativePointer();
  }
}
