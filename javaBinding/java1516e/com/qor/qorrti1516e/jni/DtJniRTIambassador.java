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

  native void connect(com.qor.qorrti1516e.DtFederateAmbassador federate, String callbackModel, String settings,
                      long ambassador);

  native void connect(com.qor.qorrti1516e.DtFederateAmbassador federate, String callbackModel, long ambassador);

  native void createFederationExecution1(long factory);

  native void createFederationExecution2(long factory);

  native void createFederationExecution3(long factory);

  native void createFederationExecution4(long factory);

  native void destroyFederationExecution(long factory);

  native void joinFederationExecution1(long factory);

  native void joinFederationExecution2(long factory);

  native void joinFederationExecution3(long factory);

  native void joinFederationExecution4(long factory);

  native void resignFederationExecution(long factory);

  native void registerFederationSynchronizationPoint1(long factory);

  native void registerFederationSynchronizationPoint2(long factory);

  native void synchronizationPointAchieved1(long factory);

  native void synchronizationPointAchieved2(long factory);

  native void requestFederationSave1(long factory);

  native void requestFederationSave3(long factory);

  native void requestFederationSave4(long factory);

  native void requestFederationRestore(long factory);

  native void requestFederationSave2(hla.rti1516e.LogicalTime<?, ?> time, long factory);

  native void listFederationExecutions(long ambassador);

  native void federateSaveBegun(long ambassador);

  native void federateSaveComplete(long ambassador);

  native void federateSaveNotComplete(long ambassador);

  native void abortFederationSave(long ambassador);

  native void queryFederationSaveStatus(long ambassador);

  native void federateRestoreComplete(long ambassador);

  native void federateRestoreNotComplete(long ambassador);

  native void abortFederationRestore(long ambassador);

  native void queryFederationRestoreStatus(long ambassador);

  // ---- declaration management and support service natives ----

  native void publishObjectClassAttributes(long factory);

  native void unpublishObjectClass(long factory);

  native void unpublishObjectClassAttributes(long factory);

  native void publishInteractionClass(long factory);

  native void unpublishInteractionClass(long factory);

  native void subscribeObjectClassAttributes1(long factory);

  native void subscribeObjectClassAttributes2(long factory);

  native void subscribeObjectClassAttributesPassively1(long factory);

  native void subscribeObjectClassAttributesPassively2(long factory);

  native void unsubscribeObjectClass(long factory);

  native void unsubscribeObjectClassAttributes(long factory);

  native void subscribeInteractionClass(long factory);

  native void subscribeInteractionClassPassively(long factory);

  native void unsubscribeInteractionClass(long factory);

  native void getAutomaticResignDirective(long factory);

  native void setAutomaticResignDirective(long factory);

  native void getFederateHandle(long factory);

  native void getFederateName(long factory);

  native void getObjectClassHandle(long factory);

  native void getObjectClassName(long factory);

  native void getKnownObjectClassHandle(long factory);

  native void getObjectInstanceHandle(long factory);

  native void getObjectInstanceName(long factory);

  native void getAttributeHandle(long factory);

  native void getAttributeName(long factory);

  native void getUpdateRateValue(long factory);

  native void getUpdateRateValueForAttribute(long factory);

  native void getInteractionClassHandle(long factory);

  native void getInteractionClassName(long factory);

  native void getParameterHandle(long factory);

  native void getParameterName(long factory);

  native void getOrderType(long factory);

  native void getOrderName(long factory);

  native void getTransportationTypeHandle(long factory);

  native void getTransportationTypeName(long factory);

  native void getAvailableDimensionsForClassAttribute(long factory);

  native void getAvailableDimensionsForInteractionClass(long factory);

  native void getDimensionHandle(long factory);

  native void getDimensionName(long factory);

  native void getDimensionUpperBound(long factory);

  native void getDimensionHandleSet(long factory);

  native void getRangeBounds(long factory);

  native void setRangeBounds(long factory);

  native void normalizeFederateHandle(long factory);

  native void normalizeServiceGroup(long factory);

  native void enableObjectClassRelevanceAdvisorySwitch(long factory);

  native void disableObjectClassRelevanceAdvisorySwitch(long factory);

  native void enableAttributeRelevanceAdvisorySwitch(long factory);

  native void disableAttributeRelevanceAdvisorySwitch(long factory);

  native void enableAttributeScopeAdvisorySwitch(long factory);

  native void disableAttributeScopeAdvisorySwitch(long factory);

  native void enableInteractionRelevanceAdvisorySwitch(long factory);

  native void disableInteractionRelevanceAdvisorySwitch(long factory);

  // ---- object management natives ----

  // ---- ownership management natives ----

  // ---- time management and time query natives ----

  // ---- data distribution management natives ----
}
