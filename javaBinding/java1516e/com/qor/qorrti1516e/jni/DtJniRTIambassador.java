package com.qor.qorrti1516e.jni;

import java.lang.ref.Cleaner;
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

  // An ambassador collected without close frees its native side through this: the action may not refer to
  // the collected object, so it calls the native on an instance that owns nothing.
  private static final Cleaner CLEANER = Cleaner.create();
  private static final DtJniRTIambassador RELEASER = new DtJniRTIambassador(true);

  // Read and cleared by the native finalize.
  private long myNativePtr;
  private final ByteBuffer myMessageBuf;
  private final long myMessageBufNativePtr;
  private final Cleaner.Cleanable myCleanable;

  public DtJniRTIambassador() {
    myNativePtr = getNativePtr();
    myMessageBuf = ByteBuffer.allocateDirect(MESSAGE_BUFFER_SIZE).order(ByteOrder.nativeOrder());
    myMessageBufNativePtr = getMessageBufNativePtr(myMessageBuf, myNativePtr);
    long pointer = myNativePtr;
    myCleanable = CLEANER.register(this, () -> RELEASER.finalize(pointer));
  }

  private DtJniRTIambassador(boolean releaser) {
    myNativePtr = 0;
    myMessageBuf = null;
    myMessageBufNativePtr = 0;
    myCleanable = null;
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
    // The action finds the pointer freed already and does nothing more.
    myCleanable.clean();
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

  native hla.rti1516e.LogicalTimeFactory<?, ?> getTimeFactory(long ambassador);

  native void setTimeFactories(Object first, Object second);

  // ---- federation management natives ----

  // ---- declaration management and support service natives ----

  // ---- object management natives ----

  // ---- ownership management natives ----

  // ---- time management and time query natives ----

  // ---- data distribution management natives ----
}
