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
  native void reserveObjectInstanceName(long factory);

  native void releaseObjectInstanceName(long factory);

  native void reserveMultipleObjectInstanceName(long factory);

  native void releaseMultipleObjectInstanceName(long factory);

  native void registerObjectInstance1(long factory);

  native void registerObjectInstance2(long factory);

  native void updateAttributeValues1(long factory);

  native void updateAttributeValues2(hla.rti1516e.LogicalTime<?, ?> time, long factory);

  native void updateAttributeValues3(long factory);

  native void updateAttributeValues4(long factory);

  native void sendInteraction1(long factory);

  native void sendInteraction2(hla.rti1516e.LogicalTime<?, ?> time, long factory);

  native void sendInteraction3(long factory);

  native void sendInteraction4(long factory);

  native void deleteObjectInstance1(long factory);

  native void deleteObjectInstance2(hla.rti1516e.LogicalTime<?, ?> time, long factory);

  native void deleteObjectInstance3(long factory);

  native void deleteObjectInstance4(long factory);

  native void localDeleteObjectInstance(long factory);

  native void requestAttributeValueUpdate(long factory);

  native void requestObjectClassAttributeValueUpdate(long factory);

  native void requestAttributeTransportationTypeChange(long factory);

  native void queryAttributeTransportationType(long factory);

  native void requestInteractionTransportationTypeChange(long factory);

  native void queryInteractionTransportationType(long factory);

  // ---- ownership management natives ----
  native void unconditionalAttributeOwnershipDivestiture(long factory);

  native void negotiatedAttributeOwnershipDivestiture(long factory);

  native void confirmDivestiture(long factory);

  native void attributeOwnershipAcquisition(long factory);

  native void attributeOwnershipAcquisitionIfAvailable(long factory);

  native void attributeOwnershipReleaseDenied(long factory);

  native void attributeOwnershipDivestitureIfWanted(long factory);

  native void cancelNegotiatedAttributeOwnershipDivestiture(long factory);

  native void cancelAttributeOwnershipAcquisition(long factory);

  native void queryAttributeOwnership(long factory);

  native void isAttributeOwnedByFederate(long factory);

  // ---- time management and time query natives ----
  native void enableTimeRegulation(hla.rti1516e.LogicalTimeInterval<?> lookahead, long ambassador);

  native void enableTimeRegulation(double lookahead, long ambassador);

  native void enableTimeRegulation(long lookahead, long ambassador);

  native void modifyLookahead(hla.rti1516e.LogicalTimeInterval<?> lookahead, long ambassador);

  native void modifyLookahead(double lookahead, long ambassador);

  native void modifyLookahead(long lookahead, long ambassador);

  native void timeAdvanceRequest(hla.rti1516e.LogicalTime<?, ?> time, long ambassador);

  native void timeAdvanceRequest(double time, long ambassador);

  native void timeAdvanceRequest(long time, long ambassador);

  native void timeAdvanceRequestAvailable(hla.rti1516e.LogicalTime<?, ?> time, long ambassador);

  native void timeAdvanceRequestAvailable(double time, long ambassador);

  native void timeAdvanceRequestAvailable(long time, long ambassador);

  native void nextMessageRequest(hla.rti1516e.LogicalTime<?, ?> time, long ambassador);

  native void nextMessageRequest(double time, long ambassador);

  native void nextMessageRequest(long time, long ambassador);

  native void nextMessageRequestAvailable(hla.rti1516e.LogicalTime<?, ?> time, long ambassador);

  native void nextMessageRequestAvailable(double time, long ambassador);

  native void nextMessageRequestAvailable(long time, long ambassador);

  native void flushQueueRequest(hla.rti1516e.LogicalTime<?, ?> time, long ambassador);

  native void flushQueueRequest(double time, long ambassador);

  native void flushQueueRequest(long time, long ambassador);

  native void disableTimeRegulation(long ambassador);

  native void enableTimeConstrained(long ambassador);

  native void disableTimeConstrained(long ambassador);

  native void enableAsynchronousDelivery(long ambassador);

  native void disableAsynchronousDelivery(long ambassador);

  native void retract(long factory);

  native void changeAttributeOrderType(long factory);

  native void changeInteractionOrderType(long factory);

  native hla.rti1516e.TimeQueryReturn queryGALT(long ambassador);

  native Double queryGALTDouble(long ambassador);

  native Long queryGALTInteger(long ambassador);

  native hla.rti1516e.LogicalTime<?, ?> queryLogicalTime(long ambassador);

  native double queryLogicalTimeDouble(long ambassador);

  native long queryLogicalTimeLong(long ambassador);

  native hla.rti1516e.TimeQueryReturn queryLITS(long ambassador);

  native Double queryLITSDouble(long ambassador);

  native Long queryLITSInteger(long ambassador);

  native hla.rti1516e.LogicalTimeInterval<?> queryLookahead(long ambassador);

  native double queryLookaheadDouble(long ambassador);

  native long queryLookaheadLong(long ambassador);

  // ---- data distribution management natives ----
  native void createRegion(long factory);

  native void commitRegionModifications(long factory);

  native void deleteRegion(long factory);

  native void registerObjectInstanceWithRegions1(long factory);

  native void registerObjectInstanceWithRegions2(long factory);

  native void associateRegionsForUpdates(long factory);

  native void unassociateRegionsForUpdates(long factory);

  native void subscribeObjectClassAttributesWithRegions1(long factory);

  native void subscribeObjectClassAttributesWithRegions2(long factory);

  native void subscribeObjectClassAttributesPassivelyWithRegions1(long factory);

  native void subscribeObjectClassAttributesPassivelyWithRegions2(long factory);

  native void unsubscribeObjectClassAttributesWithRegions(long factory);

  native void subscribeInteractionClassWithRegions(long factory);

  native void subscribeInteractionClassPassivelyWithRegions(long factory);

  native void unsubscribeInteractionClassWithRegions(long factory);

  native void sendInteractionWithRegions1(long factory);

  native void sendInteractionWithRegions2(hla.rti1516e.LogicalTime<?, ?> time, long factory);

  native void sendInteractionWithRegions3(long factory);

  native void sendInteractionWithRegions4(long factory);

  native void requestAttributeValueUpdateWithRegions(long factory);
}
