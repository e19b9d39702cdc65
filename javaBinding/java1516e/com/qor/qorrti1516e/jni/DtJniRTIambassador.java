package com.qor.qorrti1516e.jni;

import java.nio.ByteBuffer;
import java.nio.ByteOrder;

/**
 * The native side of a Java RTI ambassador: the ambassador of the Java-federate engine (myNativePtr) and the
 * message factory over this object's direct buffer, through which every service's arguments and results
 * cross in the byte forms the natives read and write.
 */
public class DtJniRTIambassador implements AutoCloseable {
  static {
    System.loadLibrary("jbind2010");
  }

  /** The largest message a service or its results may take, in bytes. */
  public static final int MESSAGE_BUFFER_SIZE = 1 << 20;

  // Read and cleared by the native finalize.
  private long myNativePtr;
  private final ByteBuffer myMessageBuf;
  private final long myMessageBufNativePtr;

  public DtJniRTIambassador() {
    myNativePtr = getNativePtr();
    myMessageBuf = ByteBuffer.allocateDirect(MESSAGE_BUFFER_SIZE).order(ByteOrder.nativeOrder());
    myMessageBufNativePtr = getMessageBufNativePtr(myMessageBuf, myNativePtr);
  }

  /** The ambassador pointer; 0 once closed. */
  long nativePtr() {
    return myNativePtr;
  }

  long messageBufNativePtr() {
    return myMessageBufNativePtr;
  }

  ByteBuffer messageBuf() {
    return myMessageBuf;
  }

  /** Frees the native ambassador and its message factory; natives called through them afterwards raise. */
  @Override
  public synchronized void close() {
    finalize(myNativePtr);
  }

  // ---- lifecycle ----
  native long getNativePtr();

  native long getMessageBufNativePtr(ByteBuffer buffer, long ambassador);

  native void finalize(long ambassador);

  native void disconnect(long ambassador);

  native void evokeCallback(long factory);

  native void evokeMultipleCallbacks(long factory);

  native void enableCallbacks(long ambassador);

  native void disableCallbacks(long ambassador);

  native String getHLAversion();

  native hla.rti1516e.LogicalTimeFactory getTimeFactory(long ambassador);

  native void setTimeFactories(Object first, Object second);
}
