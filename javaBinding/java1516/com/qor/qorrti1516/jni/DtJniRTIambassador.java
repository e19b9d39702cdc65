package com.qor.qorrti1516.jni;

import hla.rti1516.LogicalTime;
import hla.rti1516.LogicalTimeInterval;
import java.lang.ref.Cleaner;
import java.nio.ByteBuffer;

/**
 * The natives of one RTI ambassador: the native ambassador (myNativePtr) and the message factory over this
 * object's direct buffer (myMessageBufNativePtr), through which every service's arguments and results cross.
 */
public final class DtJniRTIambassador {
  static {
    System.loadLibrary("jbind2000");
  }

  /** The largest message a service or its results may take, in bytes. */
  public static final int MESSAGE_BUFFER_SIZE = 1 << 20;

  // An ambassador collected without close frees its native side through this; the action may not refer to the
  // collected object.
  private static final Cleaner CLEANER = Cleaner.create();
  // The native ambassadors still held when the virtual machine shuts down go before the process ends: their
  // threads must not outlive the C++ objects that the process's exit destroys.
  private static final java.util.Set<Cleaner.Cleanable> LIVE = java.util.concurrent.ConcurrentHashMap.newKeySet();

  static {
    Runtime.getRuntime().addShutdownHook(new Thread(() -> {
      for (Cleaner.Cleanable live : LIVE) live.clean();
    }, "QOR RTI ambassadors"));
  }

  private volatile long myNativePtr;
  // Each thread's own buffer and the message factory over it: a callback delivered on another thread may call
  // services while a call of the federate's thread is in progress.
  private final ThreadLocal<DtMessage> myMessages;
  private final Cleaner.Cleanable myCleanable;

  public DtJniRTIambassador() {
    long pointer = getNativePtr();
    myNativePtr = pointer;
    myMessages = ThreadLocal.withInitial(this::newMessage);
    Cleaner.Cleanable[] self = new Cleaner.Cleanable[1];
    self[0] = CLEANER.register(this, () -> {
      LIVE.remove(self[0]);
      release(pointer);
    });
    myCleanable = self[0];
    LIVE.add(myCleanable);
  }

  private DtMessage newMessage() {
    DtMessage message = new DtMessage(MESSAGE_BUFFER_SIZE);
    long pointer = myNativePtr;
    // After close the value stays 0 and every native refuses it.
    if (pointer != 0) message.setNativePtr(getMessageBufNativePtr(message.buffer(), pointer));
    return message;
  }

  private static void release(long pointer) {
    finalize(pointer);
  }

  public long nativePtr() {
    return myNativePtr;
  }

  /** The calling thread's message. */
  public DtMessage message() {
    return myMessages.get();
  }

  /** Frees the native ambassador; natives called with its values afterwards raise. */
  public synchronized void close() {
    myNativePtr = 0;
    myCleanable.clean();
  }

  // ---- the native ambassador, its buffer and the callback pump ----
  static native long getNativePtr();

  static native void finalize(long ambassador);

  static native long getMessageBufNativePtr(ByteBuffer buffer, long ambassador);

  public native void setTimeFactories(Object timeFactory, Object intervalFactory);

  public native void evokeCallback(long buffer);

  public native void evokeMultipleCallbacks(long buffer);

  public native void enableCallbacks(long ambassador);

  public native void disableCallbacks(long ambassador);

  public native String getHLAversion();

  // ---- federation execution ----
  public native void createFederationExecution(long buffer);

  public native void destroyFederationExecution(long buffer);

  public native void joinFederationExecution(Object federateAmbassador, long buffer);

  public native void resignFederationExecution(long buffer);

  // ---- synchronization, save and restore ----
  public native void registerFederationSynchronizationPoint1(long buffer);

  public native void registerFederationSynchronizationPoint2(long buffer);

  public native void synchronizationPointAchieved(long buffer);

  public native void requestFederationSave(long buffer);

  public native void requestFederationSave(LogicalTime time, long buffer);

  public native void federateSaveBegun(long ambassador);

  public native void federateSaveComplete(long ambassador);

  public native void federateSaveNotComplete(long ambassador);

  public native void queryFederationSaveStatus(long ambassador);

  public native void requestFederationRestore(long buffer);

  public native void federateRestoreComplete(long ambassador);

  public native void federateRestoreNotComplete(long ambassador);

  public native void queryFederationRestoreStatus(long ambassador);

  // ---- declaration management ----
  public native void publishObjectClassAttributes(long buffer);

  public native void unpublishObjectClass(long buffer);

  public native void unpublishObjectClassAttributes(long buffer);

  public native void publishInteractionClass(long buffer);

  public native void unpublishInteractionClass(long buffer);

  public native void subscribeObjectClassAttributes(long buffer);

  public native void subscribeObjectClassAttributesPassively(long buffer);

  public native void unsubscribeObjectClass(long buffer);

  public native void unsubscribeObjectClassAttributes(long buffer);

  public native void subscribeInteractionClass(long buffer);

  public native void subscribeInteractionClassPassively(long buffer);

  public native void unsubscribeInteractionClass(long buffer);

  // ---- object management ----
  public native void reserveObjectInstanceName(long buffer);

  public native void registerObjectInstance1(long buffer);

  public native void registerObjectInstance2(long buffer);

  public native void updateAttributeValues(long buffer);

  public native void updateAttributeValues(LogicalTime time, long buffer);

  public native void sendInteraction(long buffer);

  public native void sendInteraction(LogicalTime time, long buffer);

  public native void deleteObjectInstance(long buffer);

  public native void deleteObjectInstance(LogicalTime time, long buffer);

  public native void localDeleteObjectInstance(long buffer);

  public native void changeAttributeTransportationType(long buffer);

  public native void changeInteractionTransportationType(long buffer);

  public native void requestInstanceAttributeValueUpdate(long buffer);

  public native void requestClassAttributeValueUpdate(long buffer);

  // ---- time management ----
  public native void enableTimeRegulation(LogicalTimeInterval lookahead, long ambassador);

  public native void disableTimeRegulation(long ambassador);

  public native void enableTimeConstrained(long ambassador);

  public native void disableTimeConstrained(long ambassador);

  public native void timeAdvanceRequest(LogicalTime time, long ambassador);

  public native void timeAdvanceRequestAvailable(LogicalTime time, long ambassador);

  public native void nextMessageRequest(LogicalTime time, long ambassador);

  public native void nextMessageRequestAvailable(LogicalTime time, long ambassador);

  public native void flushQueueRequest(LogicalTime time, long ambassador);

  public native LogicalTime queryLogicalTime(long ambassador);

  // ---- names and handles ----
  public native void getObjectClassHandle(long buffer);

  public native void getObjectClassName(long buffer);

  public native void getAttributeHandle(long buffer);

  public native void getInteractionClassHandle(long buffer);

  public native void getParameterHandle(long buffer);
  // ---- ownership management ----
  public native void unconditionalAttributeOwnershipDivestiture(long buffer);

  public native void negotiatedAttributeOwnershipDivestiture(long buffer);

  public native void confirmDivestiture(long buffer);

  public native void attributeOwnershipAcquisition(long buffer);

  public native void attributeOwnershipAcquisitionIfAvailable(long buffer);

  public native void attributeOwnershipDivestitureIfWanted(long buffer);

  public native void cancelNegotiatedAttributeOwnershipDivestiture(long buffer);

  public native void cancelAttributeOwnershipAcquisition(long buffer);

  public native void queryAttributeOwnership(long buffer);

  public native void isAttributeOwnedByFederate(long buffer);

  // ---- the rest of time management ----
  public native void enableAsynchronousDelivery(long ambassador);

  public native void disableAsynchronousDelivery(long ambassador);

  public native void modifyLookahead(LogicalTimeInterval lookahead, long ambassador);

  public native LogicalTimeInterval queryLookahead(long ambassador);

  public native hla.rti1516.TimeQueryReturn queryGALT(long ambassador);

  public native hla.rti1516.TimeQueryReturn queryLITS(long ambassador);

  public native void retract(long buffer);

  public native void changeAttributeOrderType(long buffer);

  public native void changeInteractionOrderType(long buffer);

  // ---- data distribution management ----
  public native void createRegion(long buffer);

  public native void commitRegionModifications(long buffer);

  public native void deleteRegion(long buffer);

  public native void registerObjectInstanceWithRegions1(long buffer);

  public native void associateRegionsForUpdates(long buffer);

  public native void unassociateRegionsForUpdates(long buffer);

  public native void subscribeObjectClassAttributesWithRegions(long buffer);

  public native void subscribeObjectClassAttributesPassivelyWithRegions(long buffer);

  public native void unsubscribeObjectClassAttributesWithRegions(long buffer);

  public native void subscribeInteractionClassWithRegions(long buffer);

  public native void subscribeInteractionClassPassivelyWithRegions(long buffer);

  public native void unsubscribeInteractionClassWithRegions(long buffer);

  public native void sendInteractionWithRegions(long buffer);

  public native void getDimensionHandle(long buffer);

  public native void getRangeBounds(long buffer);

  public native void setRangeBounds(long buffer);
  // ---- the rest of the support services ----
  public native void getAttributeName(long buffer);

  public native void getInteractionClassName(long buffer);

  public native void getParameterName(long buffer);

  public native void getObjectInstanceHandle(long buffer);

  public native void getObjectInstanceName(long buffer);

  public native void getDimensionName(long buffer);

  public native void getKnownObjectClassHandle(long buffer);

  public native void enableObjectClassRelevanceAdvisorySwitch(long ambassador);

  public native void disableObjectClassRelevanceAdvisorySwitch(long ambassador);

  public native void enableAttributeRelevanceAdvisorySwitch(long ambassador);

  public native void disableAttributeRelevanceAdvisorySwitch(long ambassador);

  public native void enableAttributeScopeAdvisorySwitch(long ambassador);

  public native void disableAttributeScopeAdvisorySwitch(long ambassador);

  public native void enableInteractionRelevanceAdvisorySwitch(long ambassador);

  public native void disableInteractionRelevanceAdvisorySwitch(long ambassador);
  // ---- the rest of data distribution and of the support services ----
  public native void registerObjectInstanceWithRegions2(long buffer);

  public native void requestAttributeValueUpdateWithRegions(long buffer);

  public native void getDimensionUpperBound(long buffer);

  public native void getAvailableDimensionsForClassAttribute(long buffer);

  public native void getAvailableDimensionsForInteractionClass(long buffer);

  public native void getDimensionHandleSet(long buffer);

  public native void getTransportationType(long buffer);

  public native void getTransportationName(long buffer);

  public native void getOrderType(long buffer);

  public native void getOrderName(long buffer);

  public native void normalizeFederateHandle(long buffer);

  public native void normalizeServiceGroup(long buffer);

  public native void sendInteractionWithRegions(LogicalTime time, long buffer);
}
