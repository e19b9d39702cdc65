package com.qor.qorrti1516;

import com.qor.qorrti1516.jni.DtJniRTIambassador;
import com.qor.qorrti1516.jni.DtMessage;
import hla.rti1516.*;

/**
 * The RTI ambassador of a Java federate: each service writes its arguments into the ambassador's buffer, calls
 * its native and reads the results back. The natives raise the service's exceptions themselves. Each thread
 * has a buffer of its own, so that a callback on another thread never meets a call in progress.
 */
public final class DtRTIambassador implements RTIambassador {
  private final DtJniRTIambassador myJni;
  private final long myAmbassador;
  // The federate ambassador of the last join: its buffer and the Java ambassador it calls stay referenced while
  // the native side may deliver callbacks to it.
  private volatile DtFederateAmbassador myFederate;

  public DtRTIambassador() {
    myJni = new DtJniRTIambassador();
    myAmbassador = myJni.nativePtr();
  }

  private static void given(Object value, String what) {
    if (value == null) throw new NullPointerException(what + " must not be null");
  }

  // ---- federation management ----

  @Override
  public void createFederationExecution(String executionName, java.net.URL fdd)
      throws FederationExecutionAlreadyExists, CouldNotOpenFDD, ErrorReadingFDD, RTIinternalError {
    DtMessage m = myJni.message();
    given(fdd, "the FDD");
    String path = "file".equals(fdd.getProtocol()) ? fdd.getPath() : fdd.toString();
    m.start().putString(executionName).putString(path);
    myJni.createFederationExecution(m.nativePtr());
  }

  @Override
  public void destroyFederationExecution(String executionName)
      throws FederatesCurrentlyJoined, FederationExecutionDoesNotExist, RTIinternalError {
    DtMessage m = myJni.message();
    m.start().putString(executionName);
    myJni.destroyFederationExecution(m.nativePtr());
  }

  @Override
  public FederateHandle joinFederationExecution(String federateType, String federationExecutionName,
      FederateAmbassador federateReference, MobileFederateServices serviceReferences)
      throws FederateAlreadyExecutionMember, FederationExecutionDoesNotExist, SaveInProgress, RestoreInProgress,
      RTIinternalError {
    DtMessage m = myJni.message();
    given(federateReference, "the federate ambassador");
    DtFederateAmbassador federate = new DtFederateAmbassador(federateReference);
    m.start().putString(federateType).putString(federationExecutionName);
    myJni.joinFederationExecution(federate, m.nativePtr());
    myFederate = federate;
    return m.read().getFederateHandle();
  }

  @Override
  public void resignFederationExecution(ResignAction resignAction)
      throws OwnershipAcquisitionPending, FederateOwnsAttributes, FederateNotExecutionMember, RTIinternalError {
    DtMessage m = myJni.message();
    given(resignAction, "the resign action");
    m.start().putInt(resignAction.ordinal());
    myJni.resignFederationExecution(m.nativePtr());
  }

  @Override
  public void registerFederationSynchronizationPoint(String label, byte[] userSuppliedTag)
      throws FederateNotExecutionMember, SaveInProgress, RestoreInProgress, RTIinternalError {
    DtMessage m = myJni.message();
    m.start().putString(label).putBytes(userSuppliedTag);
    myJni.registerFederationSynchronizationPoint1(m.nativePtr());
  }

  @Override
  public void registerFederationSynchronizationPoint(String label, byte[] userSuppliedTag,
      FederateHandleSet synchronizationSet)
      throws FederateNotExecutionMember, SaveInProgress, RestoreInProgress, RTIinternalError {
    DtMessage m = myJni.message();
    m.start().putString(label).putBytes(userSuppliedTag).putFederateSet(synchronizationSet);
    myJni.registerFederationSynchronizationPoint2(m.nativePtr());
  }

  @Override
  public void synchronizationPointAchieved(String label) throws SynchronizationPointLabelNotAnnounced,
      FederateNotExecutionMember, SaveInProgress, RestoreInProgress, RTIinternalError {
    DtMessage m = myJni.message();
    m.start().putString(label);
    myJni.synchronizationPointAchieved(m.nativePtr());
  }

  @Override
  public void requestFederationSave(String label)
      throws FederateNotExecutionMember, SaveInProgress, RestoreInProgress, RTIinternalError {
    DtMessage m = myJni.message();
    m.start().putString(label);
    myJni.requestFederationSave(m.nativePtr());
  }

  @Override
  public void requestFederationSave(String label, LogicalTime theTime)
      throws LogicalTimeAlreadyPassed, InvalidLogicalTime, FederateUnableToUseTime, FederateNotExecutionMember,
      SaveInProgress, RestoreInProgress, RTIinternalError {
    DtMessage m = myJni.message();
    m.start().putString(label);
    myJni.requestFederationSave(theTime, m.nativePtr());
  }

  @Override
  public void federateSaveBegun()
      throws SaveNotInitiated, FederateNotExecutionMember, RestoreInProgress, RTIinternalError {
    myJni.federateSaveBegun(myAmbassador);
  }

  @Override
  public void federateSaveComplete()
      throws FederateHasNotBegunSave, FederateNotExecutionMember, RestoreInProgress, RTIinternalError {
    myJni.federateSaveComplete(myAmbassador);
  }

  @Override
  public void federateSaveNotComplete()
      throws FederateHasNotBegunSave, FederateNotExecutionMember, RestoreInProgress, RTIinternalError {
    myJni.federateSaveNotComplete(myAmbassador);
  }

  @Override
  public void queryFederationSaveStatus()
      throws FederateNotExecutionMember, RestoreInProgress, RTIinternalError {
    myJni.queryFederationSaveStatus(myAmbassador);
  }

  @Override
  public void requestFederationRestore(String label)
      throws FederateNotExecutionMember, SaveInProgress, RestoreInProgress, RTIinternalError {
    DtMessage m = myJni.message();
    m.start().putString(label);
    myJni.requestFederationRestore(m.nativePtr());
  }

  @Override
  public void federateRestoreComplete()
      throws RestoreNotRequested, FederateNotExecutionMember, SaveInProgress, RTIinternalError {
    myJni.federateRestoreComplete(myAmbassador);
  }

  @Override
  public void federateRestoreNotComplete()
      throws RestoreNotRequested, FederateNotExecutionMember, SaveInProgress, RTIinternalError {
    myJni.federateRestoreNotComplete(myAmbassador);
  }

  @Override
  public void queryFederationRestoreStatus()
      throws FederateNotExecutionMember, SaveInProgress, RTIinternalError {
    DtMessage m = myJni.message();
    myJni.queryFederationRestoreStatus(myAmbassador);
  }

  // ---- declaration management ----

  private static DtMessage classAndAttributes(DtMessage m, ObjectClassHandle theClass, AttributeHandleSet attributes)
      throws RTIinternalError {
    return m.start().putInt(DtObjectClassHandle.of(theClass).value()).putAttributeSet(attributes);
  }

  @Override
  public void publishObjectClassAttributes(ObjectClassHandle theClass, AttributeHandleSet attributeList)
      throws ObjectClassNotDefined, AttributeNotDefined, FederateNotExecutionMember, SaveInProgress,
      RestoreInProgress, RTIinternalError {
    DtMessage m = myJni.message();
    classAndAttributes(m, theClass, attributeList);
    myJni.publishObjectClassAttributes(m.nativePtr());
  }

  @Override
  public void unpublishObjectClass(ObjectClassHandle theClass)
      throws ObjectClassNotDefined, OwnershipAcquisitionPending, FederateNotExecutionMember, SaveInProgress,
      RestoreInProgress, RTIinternalError {
    DtMessage m = myJni.message();
    m.start().putInt(DtObjectClassHandle.of(theClass).value());
    myJni.unpublishObjectClass(m.nativePtr());
  }

  @Override
  public void unpublishObjectClassAttributes(ObjectClassHandle theClass,
      AttributeHandleSet attributeList) throws ObjectClassNotDefined, AttributeNotDefined,
      OwnershipAcquisitionPending, FederateNotExecutionMember, SaveInProgress, RestoreInProgress, RTIinternalError {
    DtMessage m = myJni.message();
    classAndAttributes(m, theClass, attributeList);
    myJni.unpublishObjectClassAttributes(m.nativePtr());
  }

  @Override
  public void publishInteractionClass(InteractionClassHandle theInteraction)
      throws InteractionClassNotDefined, FederateNotExecutionMember, SaveInProgress, RestoreInProgress,
      RTIinternalError {
    DtMessage m = myJni.message();
    m.start().putInt(DtInteractionClassHandle.of(theInteraction).value());
    myJni.publishInteractionClass(m.nativePtr());
  }

  @Override
  public void unpublishInteractionClass(InteractionClassHandle theInteraction)
      throws InteractionClassNotDefined, FederateNotExecutionMember, SaveInProgress, RestoreInProgress,
      RTIinternalError {
    DtMessage m = myJni.message();
    m.start().putInt(DtInteractionClassHandle.of(theInteraction).value());
    myJni.unpublishInteractionClass(m.nativePtr());
  }

  @Override
  public void subscribeObjectClassAttributes(ObjectClassHandle theClass,
      AttributeHandleSet attributeList) throws ObjectClassNotDefined, AttributeNotDefined,
      FederateNotExecutionMember, SaveInProgress, RestoreInProgress, RTIinternalError {
    DtMessage m = myJni.message();
    classAndAttributes(m, theClass, attributeList);
    myJni.subscribeObjectClassAttributes(m.nativePtr());
  }

  @Override
  public void subscribeObjectClassAttributesPassively(ObjectClassHandle theClass,
      AttributeHandleSet attributeList) throws ObjectClassNotDefined, AttributeNotDefined,
      FederateNotExecutionMember, SaveInProgress, RestoreInProgress, RTIinternalError {
    DtMessage m = myJni.message();
    classAndAttributes(m, theClass, attributeList);
    myJni.subscribeObjectClassAttributesPassively(m.nativePtr());
  }

  @Override
  public void unsubscribeObjectClass(ObjectClassHandle theClass) throws ObjectClassNotDefined,
      FederateNotExecutionMember, SaveInProgress, RestoreInProgress, RTIinternalError {
    DtMessage m = myJni.message();
    m.start().putInt(DtObjectClassHandle.of(theClass).value());
    myJni.unsubscribeObjectClass(m.nativePtr());
  }

  @Override
  public void unsubscribeObjectClassAttributes(ObjectClassHandle theClass,
      AttributeHandleSet attributeList) throws ObjectClassNotDefined, AttributeNotDefined,
      FederateNotExecutionMember, SaveInProgress, RestoreInProgress, RTIinternalError {
    DtMessage m = myJni.message();
    classAndAttributes(m, theClass, attributeList);
    myJni.unsubscribeObjectClassAttributes(m.nativePtr());
  }

  @Override
  public void subscribeInteractionClass(InteractionClassHandle theClass)
      throws InteractionClassNotDefined, FederateServiceInvocationsAreBeingReportedViaMOM,
      FederateNotExecutionMember, SaveInProgress, RestoreInProgress, RTIinternalError {
    DtMessage m = myJni.message();
    m.start().putInt(DtInteractionClassHandle.of(theClass).value());
    myJni.subscribeInteractionClass(m.nativePtr());
  }

  @Override
  public void subscribeInteractionClassPassively(InteractionClassHandle theClass)
      throws InteractionClassNotDefined, FederateServiceInvocationsAreBeingReportedViaMOM,
      FederateNotExecutionMember, SaveInProgress, RestoreInProgress, RTIinternalError {
    DtMessage m = myJni.message();
    m.start().putInt(DtInteractionClassHandle.of(theClass).value());
    myJni.subscribeInteractionClassPassively(m.nativePtr());
  }

  @Override
  public void unsubscribeInteractionClass(InteractionClassHandle theClass)
      throws InteractionClassNotDefined, FederateNotExecutionMember, SaveInProgress, RestoreInProgress,
      RTIinternalError {
    DtMessage m = myJni.message();
    m.start().putInt(DtInteractionClassHandle.of(theClass).value());
    myJni.unsubscribeInteractionClass(m.nativePtr());
  }

  // ---- object management ----

  @Override
  public void reserveObjectInstanceName(String theObjectName)
      throws IllegalName, FederateNotExecutionMember, SaveInProgress, RestoreInProgress, RTIinternalError {
    DtMessage m = myJni.message();
    m.start().putString(theObjectName);
    myJni.reserveObjectInstanceName(m.nativePtr());
  }

  @Override
  public ObjectInstanceHandle registerObjectInstance(ObjectClassHandle theClass)
      throws ObjectClassNotDefined, ObjectClassNotPublished, FederateNotExecutionMember, SaveInProgress,
      RestoreInProgress, RTIinternalError {
    DtMessage m = myJni.message();
    m.start().putInt(DtObjectClassHandle.of(theClass).value());
    myJni.registerObjectInstance1(m.nativePtr());
    return m.read().getObjectInstanceHandle();
  }

  @Override
  public ObjectInstanceHandle registerObjectInstance(ObjectClassHandle theClass, String theObjectName)
      throws ObjectClassNotDefined, ObjectClassNotPublished, ObjectInstanceNameNotReserved,
      ObjectInstanceNameInUse, FederateNotExecutionMember, SaveInProgress, RestoreInProgress, RTIinternalError {
    DtMessage m = myJni.message();
    m.start().putInt(DtObjectClassHandle.of(theClass).value()).putString(theObjectName);
    myJni.registerObjectInstance2(m.nativePtr());
    return m.read().getObjectInstanceHandle();
  }

  @Override
  public void updateAttributeValues(ObjectInstanceHandle theObject,
      AttributeHandleValueMap theAttributes, byte[] userSuppliedTag)
      throws ObjectInstanceNotKnown, AttributeNotDefined, AttributeNotOwned, FederateNotExecutionMember,
      SaveInProgress, RestoreInProgress, RTIinternalError {
    DtMessage m = myJni.message();
    m.start().putInt(DtObjectInstanceHandle.of(theObject).value()).putAttributeValues(theAttributes)
        .putBytes(userSuppliedTag);
    myJni.updateAttributeValues(m.nativePtr());
  }

  @Override
  public MessageRetractionReturn updateAttributeValues(ObjectInstanceHandle theObject,
      AttributeHandleValueMap theAttributes, byte[] userSuppliedTag, LogicalTime theTime)
      throws ObjectInstanceNotKnown, AttributeNotDefined, AttributeNotOwned, InvalidLogicalTime,
      FederateNotExecutionMember, SaveInProgress, RestoreInProgress, RTIinternalError {
    DtMessage m = myJni.message();
    given(theTime, "the logical time");
    m.start().putInt(DtObjectInstanceHandle.of(theObject).value()).putAttributeValues(theAttributes)
        .putBytes(userSuppliedTag);
    myJni.updateAttributeValues(theTime, m.nativePtr());
    DtMessage result = m.read();
    boolean valid = result.getBool();
    return new MessageRetractionReturn(valid, result.getRetractionHandle());
  }

  @Override
  public void sendInteraction(InteractionClassHandle theInteraction,
      ParameterHandleValueMap theParameters, byte[] userSuppliedTag)
      throws InteractionClassNotPublished, InteractionClassNotDefined, InteractionParameterNotDefined,
      FederateNotExecutionMember, SaveInProgress, RestoreInProgress, RTIinternalError {
    DtMessage m = myJni.message();
    m.start().putInt(DtInteractionClassHandle.of(theInteraction).value()).putParameterValues(theParameters)
        .putBytes(userSuppliedTag);
    myJni.sendInteraction(m.nativePtr());
  }

  @Override
  public MessageRetractionReturn sendInteraction(InteractionClassHandle theInteraction,
      ParameterHandleValueMap theParameters, byte[] userSuppliedTag, LogicalTime theTime)
      throws InteractionClassNotPublished, InteractionClassNotDefined, InteractionParameterNotDefined,
      InvalidLogicalTime, FederateNotExecutionMember, SaveInProgress, RestoreInProgress, RTIinternalError {
    DtMessage m = myJni.message();
    given(theTime, "the logical time");
    m.start().putInt(DtInteractionClassHandle.of(theInteraction).value())
        .putParameterValues(theParameters).putBytes(userSuppliedTag);
    // The native writes the retraction handle over the first 8 bytes only when it is valid.
    long before = m.buffer().getLong(0);
    myJni.sendInteraction(theTime, m.nativePtr());
    if (m.buffer().getLong(0) == before) return new MessageRetractionReturn(false, null);
    DtMessageRetractionHandle handle = m.read().getRetractionHandle();
    return new MessageRetractionReturn(handle.federate() != 0, handle);
  }

  @Override
  public void deleteObjectInstance(ObjectInstanceHandle objectHandle, byte[] userSuppliedTag)
      throws DeletePrivilegeNotHeld, ObjectInstanceNotKnown, FederateNotExecutionMember, SaveInProgress,
      RestoreInProgress, RTIinternalError {
    DtMessage m = myJni.message();
    m.start().putInt(DtObjectInstanceHandle.of(objectHandle).value()).putBytes(userSuppliedTag);
    myJni.deleteObjectInstance(m.nativePtr());
  }

  @Override
  public MessageRetractionReturn deleteObjectInstance(ObjectInstanceHandle objectHandle,
      byte[] userSuppliedTag, LogicalTime theTime) throws DeletePrivilegeNotHeld, ObjectInstanceNotKnown,
      InvalidLogicalTime, FederateNotExecutionMember, SaveInProgress, RestoreInProgress, RTIinternalError {
    DtMessage m = myJni.message();
    given(theTime, "the logical time");
    m.start().putInt(DtObjectInstanceHandle.of(objectHandle).value()).putBytes(userSuppliedTag);
    myJni.deleteObjectInstance(theTime, m.nativePtr());
    DtMessageRetractionHandle handle = m.read().getRetractionHandle();
    return new MessageRetractionReturn(handle.federate() != 0, handle);
  }

  @Override
  public void localDeleteObjectInstance(ObjectInstanceHandle objectHandle)
      throws ObjectInstanceNotKnown, FederateOwnsAttributes, OwnershipAcquisitionPending,
      FederateNotExecutionMember, SaveInProgress, RestoreInProgress, RTIinternalError {
    DtMessage m = myJni.message();
    m.start().putInt(DtObjectInstanceHandle.of(objectHandle).value());
    myJni.localDeleteObjectInstance(m.nativePtr());
  }

  // The native takes the type before the attribute set.
  @Override
  public void changeAttributeTransportationType(ObjectInstanceHandle theObject, AttributeHandleSet theAttributes,
      TransportationType theType) throws ObjectInstanceNotKnown, AttributeNotDefined, AttributeNotOwned,
      FederateNotExecutionMember, SaveInProgress, RestoreInProgress, RTIinternalError {
    given(theType, "the transportation type");
    DtMessage m = myJni.message();
    m.start().putInt(DtObjectInstanceHandle.of(theObject).value()).putInt(theType.ordinal())
        .putAttributeSet(theAttributes);
    myJni.changeAttributeTransportationType(m.nativePtr());
  }

  @Override
  public void changeInteractionTransportationType(InteractionClassHandle theClass, TransportationType theType)
      throws InteractionClassNotDefined, InteractionClassNotPublished, FederateNotExecutionMember, SaveInProgress,
      RestoreInProgress, RTIinternalError {
    given(theType, "the transportation type");
    DtMessage m = myJni.message();
    m.start().putInt(DtInteractionClassHandle.of(theClass).value()).putInt(theType.ordinal());
    myJni.changeInteractionTransportationType(m.nativePtr());
  }

  @Override
  public void requestAttributeValueUpdate(ObjectInstanceHandle theObject,
      AttributeHandleSet theAttributes, byte[] userSuppliedTag) throws ObjectInstanceNotKnown, AttributeNotDefined,
      FederateNotExecutionMember, SaveInProgress, RestoreInProgress, RTIinternalError {
    DtMessage m = myJni.message();
    m.start().putInt(DtObjectInstanceHandle.of(theObject).value()).putAttributeSet(theAttributes)
        .putBytes(userSuppliedTag);
    myJni.requestInstanceAttributeValueUpdate(m.nativePtr());
  }

  @Override
  public void requestAttributeValueUpdate(ObjectClassHandle theClass, AttributeHandleSet theAttributes,
      byte[] userSuppliedTag) throws ObjectClassNotDefined, AttributeNotDefined, FederateNotExecutionMember,
      SaveInProgress, RestoreInProgress, RTIinternalError {
    DtMessage m = myJni.message();
    classAndAttributes(m, theClass, theAttributes).putBytes(userSuppliedTag);
    myJni.requestClassAttributeValueUpdate(m.nativePtr());
  }

  // ---- time management ----

  @Override
  public void enableTimeRegulation(LogicalTimeInterval theLookahead)
      throws TimeRegulationAlreadyEnabled, InvalidLookahead, InTimeAdvancingState, RequestForTimeRegulationPending,
      FederateNotExecutionMember, SaveInProgress, RestoreInProgress, RTIinternalError {
    myJni.enableTimeRegulation(theLookahead, myAmbassador);
  }

  @Override
  public void disableTimeRegulation() throws TimeRegulationIsNotEnabled, FederateNotExecutionMember,
      SaveInProgress, RestoreInProgress, RTIinternalError {
    myJni.disableTimeRegulation(myAmbassador);
  }

  @Override
  public void enableTimeConstrained() throws TimeConstrainedAlreadyEnabled, InTimeAdvancingState,
      RequestForTimeConstrainedPending, FederateNotExecutionMember, SaveInProgress, RestoreInProgress,
      RTIinternalError {
    myJni.enableTimeConstrained(myAmbassador);
  }

  @Override
  public void disableTimeConstrained() throws TimeConstrainedIsNotEnabled, FederateNotExecutionMember,
      SaveInProgress, RestoreInProgress, RTIinternalError {
    myJni.disableTimeConstrained(myAmbassador);
  }

  @Override
  public void timeAdvanceRequest(LogicalTime theTime) throws InvalidLogicalTime,
      LogicalTimeAlreadyPassed, InTimeAdvancingState, RequestForTimeRegulationPending,
      RequestForTimeConstrainedPending, FederateNotExecutionMember, SaveInProgress, RestoreInProgress,
      RTIinternalError {
    myJni.timeAdvanceRequest(theTime, myAmbassador);
  }

  @Override
  public void timeAdvanceRequestAvailable(LogicalTime theTime) throws InvalidLogicalTime,
      LogicalTimeAlreadyPassed, InTimeAdvancingState, RequestForTimeRegulationPending,
      RequestForTimeConstrainedPending, FederateNotExecutionMember, SaveInProgress, RestoreInProgress,
      RTIinternalError {
    myJni.timeAdvanceRequestAvailable(theTime, myAmbassador);
  }

  @Override
  public void nextMessageRequest(LogicalTime theTime) throws InvalidLogicalTime,
      LogicalTimeAlreadyPassed, InTimeAdvancingState, RequestForTimeRegulationPending,
      RequestForTimeConstrainedPending, FederateNotExecutionMember, SaveInProgress, RestoreInProgress,
      RTIinternalError {
    myJni.nextMessageRequest(theTime, myAmbassador);
  }

  @Override
  public void nextMessageRequestAvailable(LogicalTime theTime) throws InvalidLogicalTime,
      LogicalTimeAlreadyPassed, InTimeAdvancingState, RequestForTimeRegulationPending,
      RequestForTimeConstrainedPending, FederateNotExecutionMember, SaveInProgress, RestoreInProgress,
      RTIinternalError {
    myJni.nextMessageRequestAvailable(theTime, myAmbassador);
  }

  @Override
  public void flushQueueRequest(LogicalTime theTime) throws InvalidLogicalTime,
      LogicalTimeAlreadyPassed, InTimeAdvancingState, RequestForTimeRegulationPending,
      RequestForTimeConstrainedPending, FederateNotExecutionMember, SaveInProgress, RestoreInProgress,
      RTIinternalError {
    myJni.flushQueueRequest(theTime, myAmbassador);
  }

  @Override
  public LogicalTime queryLogicalTime()
      throws FederateNotExecutionMember, SaveInProgress, RestoreInProgress, RTIinternalError {
    return myJni.queryLogicalTime(myAmbassador);
  }

  // ---- support services ----

  @Override
  public ObjectClassHandle getObjectClassHandle(String theName)
      throws NameNotFound, FederateNotExecutionMember, RTIinternalError {
    DtMessage m = myJni.message();
    m.start().putString(theName);
    myJni.getObjectClassHandle(m.nativePtr());
    return m.read().getObjectClassHandle();
  }

  @Override
  public String getObjectClassName(ObjectClassHandle theHandle)
      throws InvalidObjectClassHandle, FederateNotExecutionMember, RTIinternalError {
    DtMessage m = myJni.message();
    m.start().putInt(DtObjectClassHandle.of(theHandle).value());
    myJni.getObjectClassName(m.nativePtr());
    return m.read().getString();
  }

  @Override
  public AttributeHandle getAttributeHandle(ObjectClassHandle whichClass, String theName)
      throws InvalidObjectClassHandle, NameNotFound, FederateNotExecutionMember, RTIinternalError {
    DtMessage m = myJni.message();
    m.start().putInt(DtObjectClassHandle.of(whichClass).value()).putString(theName);
    myJni.getAttributeHandle(m.nativePtr());
    return m.read().getAttributeHandle();
  }

  @Override
  public InteractionClassHandle getInteractionClassHandle(String theName)
      throws NameNotFound, FederateNotExecutionMember, RTIinternalError {
    DtMessage m = myJni.message();
    m.start().putString(theName);
    myJni.getInteractionClassHandle(m.nativePtr());
    return m.read().getInteractionClassHandle();
  }

  @Override
  public ParameterHandle getParameterHandle(InteractionClassHandle whichClass, String theName)
      throws InvalidInteractionClassHandle, NameNotFound, FederateNotExecutionMember, RTIinternalError {
    DtMessage m = myJni.message();
    m.start().putInt(DtInteractionClassHandle.of(whichClass).value()).putString(theName);
    myJni.getParameterHandle(m.nativePtr());
    return m.read().getParameterHandle();
  }

  @Override
  public void enableCallbacks()
      throws FederateNotExecutionMember, SaveInProgress, RestoreInProgress, RTIinternalError {
    myJni.enableCallbacks(myAmbassador);
  }

  @Override
  public void disableCallbacks()
      throws FederateNotExecutionMember, SaveInProgress, RestoreInProgress, RTIinternalError {
    myJni.disableCallbacks(myAmbassador);
  }

  @Override
  public boolean evokeCallback(double approximateMinimumTimeInSeconds)
      throws FederateNotExecutionMember, RTIinternalError {
    DtMessage m = myJni.message();
    m.start().putDouble(approximateMinimumTimeInSeconds);
    myJni.evokeCallback(m.nativePtr());
    return m.read().getBool();
  }

  @Override
  public boolean evokeMultipleCallbacks(double approximateMinimumTimeInSeconds,
      double approximateMaximumTimeInSeconds) throws FederateNotExecutionMember, RTIinternalError {
    DtMessage m = myJni.message();
    m.start().putDouble(approximateMinimumTimeInSeconds).putDouble(approximateMaximumTimeInSeconds);
    myJni.evokeMultipleCallbacks(m.nativePtr());
    return m.read().getBool();
  }

  @Override
  public void unconditionalAttributeOwnershipDivestiture(ObjectInstanceHandle theObject, AttributeHandleSet theAttributes) throws RTIinternalError {
    DtMessage m = myJni.message();
    m.start().putInt(DtObjectInstanceHandle.of(theObject).value()).putAttributeSet(theAttributes);
    myJni.unconditionalAttributeOwnershipDivestiture(m.nativePtr());
  }

  @Override
  public void negotiatedAttributeOwnershipDivestiture(ObjectInstanceHandle theObject, AttributeHandleSet theAttributes, byte[] userSuppliedTag) throws RTIinternalError {
    DtMessage m = myJni.message();
    m.start().putInt(DtObjectInstanceHandle.of(theObject).value()).putAttributeSet(theAttributes).putBytes(userSuppliedTag);
    myJni.negotiatedAttributeOwnershipDivestiture(m.nativePtr());
  }

  @Override
  public void confirmDivestiture(ObjectInstanceHandle theObject, AttributeHandleSet theAttributes, byte[] userSuppliedTag) throws RTIinternalError {
    DtMessage m = myJni.message();
    m.start().putInt(DtObjectInstanceHandle.of(theObject).value()).putAttributeSet(theAttributes).putBytes(userSuppliedTag);
    myJni.confirmDivestiture(m.nativePtr());
  }

  @Override
  public void attributeOwnershipAcquisition(ObjectInstanceHandle theObject, AttributeHandleSet theAttributes, byte[] userSuppliedTag) throws RTIinternalError {
    DtMessage m = myJni.message();
    m.start().putInt(DtObjectInstanceHandle.of(theObject).value()).putAttributeSet(theAttributes).putBytes(userSuppliedTag);
    myJni.attributeOwnershipAcquisition(m.nativePtr());
  }

  @Override
  public void attributeOwnershipAcquisitionIfAvailable(ObjectInstanceHandle theObject, AttributeHandleSet theAttributes) throws RTIinternalError {
    DtMessage m = myJni.message();
    m.start().putInt(DtObjectInstanceHandle.of(theObject).value()).putAttributeSet(theAttributes);
    myJni.attributeOwnershipAcquisitionIfAvailable(m.nativePtr());
  }

  @Override
  public AttributeHandleSet attributeOwnershipDivestitureIfWanted(ObjectInstanceHandle theObject, AttributeHandleSet theAttributes) throws RTIinternalError {
    DtMessage m = myJni.message();
    m.start().putInt(DtObjectInstanceHandle.of(theObject).value()).putAttributeSet(theAttributes);
    myJni.attributeOwnershipDivestitureIfWanted(m.nativePtr());
    return m.read().getAttributeSet();
  }

  @Override
  public void cancelNegotiatedAttributeOwnershipDivestiture(ObjectInstanceHandle theObject, AttributeHandleSet theAttributes) throws RTIinternalError {
    DtMessage m = myJni.message();
    m.start().putInt(DtObjectInstanceHandle.of(theObject).value()).putAttributeSet(theAttributes);
    myJni.cancelNegotiatedAttributeOwnershipDivestiture(m.nativePtr());
  }

  @Override
  public void cancelAttributeOwnershipAcquisition(ObjectInstanceHandle theObject, AttributeHandleSet theAttributes) throws RTIinternalError {
    DtMessage m = myJni.message();
    m.start().putInt(DtObjectInstanceHandle.of(theObject).value()).putAttributeSet(theAttributes);
    myJni.cancelAttributeOwnershipAcquisition(m.nativePtr());
  }

  @Override
  public void queryAttributeOwnership(ObjectInstanceHandle theObject, AttributeHandle theAttribute)
      throws RTIinternalError {
    DtMessage m = myJni.message();
    m.start().putInt(DtObjectInstanceHandle.of(theObject).value()).putInt(DtAttributeHandle.of(theAttribute).value());
    myJni.queryAttributeOwnership(m.nativePtr());
  }

  @Override
  public boolean isAttributeOwnedByFederate(ObjectInstanceHandle theObject, AttributeHandle theAttribute)
      throws RTIinternalError {
    DtMessage m = myJni.message();
    m.start().putInt(DtObjectInstanceHandle.of(theObject).value()).putInt(DtAttributeHandle.of(theAttribute).value());
    myJni.isAttributeOwnedByFederate(m.nativePtr());
    return m.read().getBool();
  }

  @Override
  public void enableAsynchronousDelivery() throws RTIinternalError {
    myJni.enableAsynchronousDelivery(myAmbassador);
  }

  @Override
  public void disableAsynchronousDelivery() throws RTIinternalError {
    myJni.disableAsynchronousDelivery(myAmbassador);
  }

  @Override
  public TimeQueryReturn queryGALT() throws RTIinternalError {
    return myJni.queryGALT(myAmbassador);
  }

  @Override
  public TimeQueryReturn queryLITS() throws RTIinternalError {
    return myJni.queryLITS(myAmbassador);
  }

  @Override
  public void modifyLookahead(LogicalTimeInterval theLookahead) throws RTIinternalError {
    myJni.modifyLookahead(theLookahead, myAmbassador);
  }

  @Override
  public LogicalTimeInterval queryLookahead() throws RTIinternalError {
    return myJni.queryLookahead(myAmbassador);
  }

  @Override
  public void retract(MessageRetractionHandle theHandle) throws InvalidMessageRetractionHandle, RTIinternalError {
    given(theHandle, "the retraction handle");
    if (!(theHandle instanceof DtMessageRetractionHandle))
      throw new InvalidMessageRetractionHandle("not a retraction handle of this RTI: " + theHandle);
    DtMessageRetractionHandle handle = (DtMessageRetractionHandle) theHandle;
    DtMessage m = myJni.message();
    m.start().putLong(handle.serialNumber()).putLong(handle.federate());
    myJni.retract(m.nativePtr());
  }

  @Override
  public void changeAttributeOrderType(ObjectInstanceHandle theObject, AttributeHandleSet theAttributes,
      OrderType theType) throws RTIinternalError {
    given(theType, "the order type");
    DtMessage m = myJni.message();
    m.start().putInt(DtObjectInstanceHandle.of(theObject).value()).putAttributeSet(theAttributes)
        .putInt(theType.ordinal());
    myJni.changeAttributeOrderType(m.nativePtr());
  }

  @Override
  public void changeInteractionOrderType(InteractionClassHandle theClass, OrderType theType) throws RTIinternalError {
    given(theType, "the order type");
    DtMessage m = myJni.message();
    m.start().putInt(DtInteractionClassHandle.of(theClass).value()).putInt(theType.ordinal());
    myJni.changeInteractionOrderType(m.nativePtr());
  }

  @Override
  public RegionHandle createRegion(DimensionHandleSet dimensions) throws RTIinternalError {
    DtMessage m = myJni.message();
    m.start().putDimensionSet(dimensions);
    myJni.createRegion(m.nativePtr());
    return m.read().getRegionHandle();
  }

  @Override
  public void commitRegionModifications(RegionHandleSet regions) throws RTIinternalError {
    DtMessage m = myJni.message();
    m.start().putRegionSet(regions);
    myJni.commitRegionModifications(m.nativePtr());
  }

  @Override
  public void deleteRegion(RegionHandle region) throws RTIinternalError {
    DtMessage m = myJni.message();
    m.start().putInt(DtRegionHandle.of(region).value());
    myJni.deleteRegion(m.nativePtr());
  }

  @Override
  public ObjectInstanceHandle registerObjectInstanceWithRegions(ObjectClassHandle theClass,
      AttributeSetRegionSetPairList attributesAndRegions) throws RTIinternalError {
    DtMessage m = myJni.message();
    m.start().putInt(DtObjectClassHandle.of(theClass).value()).putPairs(attributesAndRegions);
    myJni.registerObjectInstanceWithRegions1(m.nativePtr());
    return m.read().getObjectInstanceHandle();
  }

  @Override
  public void associateRegionsForUpdates(ObjectInstanceHandle theObject,
      AttributeSetRegionSetPairList attributesAndRegions) throws RTIinternalError {
    DtMessage m = myJni.message();
    m.start().putInt(DtObjectInstanceHandle.of(theObject).value()).putPairs(attributesAndRegions);
    myJni.associateRegionsForUpdates(m.nativePtr());
  }

  @Override
  public void unassociateRegionsForUpdates(ObjectInstanceHandle theObject,
      AttributeSetRegionSetPairList attributesAndRegions) throws RTIinternalError {
    DtMessage m = myJni.message();
    m.start().putInt(DtObjectInstanceHandle.of(theObject).value()).putPairs(attributesAndRegions);
    myJni.unassociateRegionsForUpdates(m.nativePtr());
  }

  @Override
  public void subscribeObjectClassAttributesWithRegions(ObjectClassHandle theClass,
      AttributeSetRegionSetPairList attributesAndRegions) throws RTIinternalError {
    DtMessage m = myJni.message();
    m.start().putInt(DtObjectClassHandle.of(theClass).value()).putPairs(attributesAndRegions);
    myJni.subscribeObjectClassAttributesWithRegions(m.nativePtr());
  }

  @Override
  public void subscribeObjectClassAttributesPassivelyWithRegions(ObjectClassHandle theClass,
      AttributeSetRegionSetPairList attributesAndRegions) throws RTIinternalError {
    DtMessage m = myJni.message();
    m.start().putInt(DtObjectClassHandle.of(theClass).value()).putPairs(attributesAndRegions);
    myJni.subscribeObjectClassAttributesPassivelyWithRegions(m.nativePtr());
  }

  @Override
  public void unsubscribeObjectClassAttributesWithRegions(ObjectClassHandle theClass,
      AttributeSetRegionSetPairList attributesAndRegions) throws RTIinternalError {
    DtMessage m = myJni.message();
    m.start().putInt(DtObjectClassHandle.of(theClass).value()).putPairs(attributesAndRegions);
    myJni.unsubscribeObjectClassAttributesWithRegions(m.nativePtr());
  }

  @Override
  public void subscribeInteractionClassWithRegions(InteractionClassHandle theClass, RegionHandleSet regions)
      throws RTIinternalError {
    DtMessage m = myJni.message();
    m.start().putInt(DtInteractionClassHandle.of(theClass).value()).putRegionSet(regions);
    myJni.subscribeInteractionClassWithRegions(m.nativePtr());
  }

  @Override
  public void subscribeInteractionClassPassivelyWithRegions(InteractionClassHandle theClass, RegionHandleSet regions)
      throws RTIinternalError {
    DtMessage m = myJni.message();
    m.start().putInt(DtInteractionClassHandle.of(theClass).value()).putRegionSet(regions);
    myJni.subscribeInteractionClassPassivelyWithRegions(m.nativePtr());
  }

  @Override
  public void unsubscribeInteractionClassWithRegions(InteractionClassHandle theClass, RegionHandleSet regions)
      throws RTIinternalError {
    DtMessage m = myJni.message();
    m.start().putInt(DtInteractionClassHandle.of(theClass).value()).putRegionSet(regions);
    myJni.unsubscribeInteractionClassWithRegions(m.nativePtr());
  }

  @Override
  public void sendInteractionWithRegions(InteractionClassHandle theInteraction, ParameterHandleValueMap theParameters,
      RegionHandleSet regions, byte[] userSuppliedTag) throws RTIinternalError {
    DtMessage m = myJni.message();
    m.start().putInt(DtInteractionClassHandle.of(theInteraction).value()).putParameterValues(theParameters)
        .putRegionSet(regions).putBytes(userSuppliedTag);
    myJni.sendInteractionWithRegions(m.nativePtr());
  }

  @Override
  public DimensionHandle getDimensionHandle(String theName) throws RTIinternalError {
    DtMessage m = myJni.message();
    m.start().putString(theName);
    myJni.getDimensionHandle(m.nativePtr());
    return m.read().getDimensionHandle();
  }

  @Override
  public RangeBounds getRangeBounds(RegionHandle region, DimensionHandle dimension) throws RTIinternalError {
    DtMessage m = myJni.message();
    m.start().putInt(DtRegionHandle.of(region).value()).putInt(DtDimensionHandle.of(dimension).value());
    myJni.getRangeBounds(m.nativePtr());
    DtMessage result = m.read();
    long lower = result.getLong();
    return new RangeBounds(lower, result.getLong());
  }

  @Override
  public void setRangeBounds(RegionHandle region, DimensionHandle dimension, RangeBounds bounds)
      throws RTIinternalError {
    given(bounds, "the range bounds");
    DtMessage m = myJni.message();
    m.start().putInt(DtRegionHandle.of(region).value()).putInt(DtDimensionHandle.of(dimension).value())
        .putLong(bounds.lower).putLong(bounds.upper);
    myJni.setRangeBounds(m.nativePtr());
  }

  @Override
  public String getAttributeName(ObjectClassHandle whichClass, AttributeHandle theHandle) throws RTIinternalError {
    DtMessage m = myJni.message();
    m.start().putInt(DtObjectClassHandle.of(whichClass).value()).putInt(DtAttributeHandle.of(theHandle).value());
    myJni.getAttributeName(m.nativePtr());
    return m.read().getString();
  }

  @Override
  public String getInteractionClassName(InteractionClassHandle theHandle) throws RTIinternalError {
    DtMessage m = myJni.message();
    m.start().putInt(DtInteractionClassHandle.of(theHandle).value());
    myJni.getInteractionClassName(m.nativePtr());
    return m.read().getString();
  }

  @Override
  public String getParameterName(InteractionClassHandle whichClass, ParameterHandle theHandle) throws RTIinternalError {
    DtMessage m = myJni.message();
    m.start().putInt(DtInteractionClassHandle.of(whichClass).value()).putInt(DtParameterHandle.of(theHandle).value());
    myJni.getParameterName(m.nativePtr());
    return m.read().getString();
  }

  @Override
  public String getObjectInstanceName(ObjectInstanceHandle theHandle) throws RTIinternalError {
    DtMessage m = myJni.message();
    m.start().putInt(DtObjectInstanceHandle.of(theHandle).value());
    myJni.getObjectInstanceName(m.nativePtr());
    return m.read().getString();
  }

  @Override
  public String getDimensionName(DimensionHandle theHandle) throws RTIinternalError {
    DtMessage m = myJni.message();
    m.start().putInt(DtDimensionHandle.of(theHandle).value());
    myJni.getDimensionName(m.nativePtr());
    return m.read().getString();
  }

  @Override
  public ObjectInstanceHandle getObjectInstanceHandle(String theName) throws RTIinternalError {
    DtMessage m = myJni.message();
    m.start().putString(theName);
    myJni.getObjectInstanceHandle(m.nativePtr());
    return m.read().getObjectInstanceHandle();
  }

  @Override
  public ObjectClassHandle getKnownObjectClassHandle(ObjectInstanceHandle theObject) throws RTIinternalError {
    DtMessage m = myJni.message();
    m.start().putInt(DtObjectInstanceHandle.of(theObject).value());
    myJni.getKnownObjectClassHandle(m.nativePtr());
    return m.read().getObjectClassHandle();
  }

  @Override
  public void enableObjectClassRelevanceAdvisorySwitch() {
    myJni.enableObjectClassRelevanceAdvisorySwitch(myAmbassador);
  }

  @Override
  public void disableObjectClassRelevanceAdvisorySwitch() {
    myJni.disableObjectClassRelevanceAdvisorySwitch(myAmbassador);
  }

  @Override
  public void enableAttributeRelevanceAdvisorySwitch() {
    myJni.enableAttributeRelevanceAdvisorySwitch(myAmbassador);
  }

  @Override
  public void disableAttributeRelevanceAdvisorySwitch() {
    myJni.disableAttributeRelevanceAdvisorySwitch(myAmbassador);
  }

  @Override
  public void enableAttributeScopeAdvisorySwitch() {
    myJni.enableAttributeScopeAdvisorySwitch(myAmbassador);
  }

  @Override
  public void disableAttributeScopeAdvisorySwitch() {
    myJni.disableAttributeScopeAdvisorySwitch(myAmbassador);
  }

  @Override
  public void enableInteractionRelevanceAdvisorySwitch() {
    myJni.enableInteractionRelevanceAdvisorySwitch(myAmbassador);
  }

  @Override
  public void disableInteractionRelevanceAdvisorySwitch() {
    myJni.disableInteractionRelevanceAdvisorySwitch(myAmbassador);
  }

  @Override
  public ObjectInstanceHandle registerObjectInstanceWithRegions(ObjectClassHandle theClass,
      AttributeSetRegionSetPairList attributesAndRegions, String theObject) throws RTIinternalError {
    DtMessage m = myJni.message();
    m.start().putInt(DtObjectClassHandle.of(theClass).value()).putPairs(attributesAndRegions).putString(theObject);
    myJni.registerObjectInstanceWithRegions2(m.nativePtr());
    return m.read().getObjectInstanceHandle();
  }

  @Override
  public MessageRetractionReturn sendInteractionWithRegions(InteractionClassHandle theInteraction,
      ParameterHandleValueMap theParameters, RegionHandleSet regions, byte[] userSuppliedTag, LogicalTime theTime)
      throws RTIinternalError {
    given(theTime, "the logical time");
    DtMessage m = myJni.message();
    m.start().putInt(DtInteractionClassHandle.of(theInteraction).value()).putParameterValues(theParameters)
        .putRegionSet(regions).putBytes(userSuppliedTag);
    myJni.sendInteractionWithRegions(theTime, m.nativePtr());
    DtMessageRetractionHandle handle = m.read().getRetractionHandle();
    return new MessageRetractionReturn(handle.federate() != 0, handle);
  }

  @Override
  public void requestAttributeValueUpdateWithRegions(ObjectClassHandle theClass, AttributeSetRegionSetPairList theSet,
      byte[] userSuppliedTag) throws RTIinternalError {
    DtMessage m = myJni.message();
    m.start().putInt(DtObjectClassHandle.of(theClass).value()).putPairs(theSet).putBytes(userSuppliedTag);
    myJni.requestAttributeValueUpdateWithRegions(m.nativePtr());
  }

  @Override
  public long getDimensionUpperBound(DimensionHandle theHandle) throws RTIinternalError {
    DtMessage m = myJni.message();
    m.start().putInt(DtDimensionHandle.of(theHandle).value());
    myJni.getDimensionUpperBound(m.nativePtr());
    return m.read().getLong();
  }

  @Override
  public DimensionHandleSet getAvailableDimensionsForClassAttribute(ObjectClassHandle theClass,
      AttributeHandle theHandle) throws RTIinternalError {
    DtMessage m = myJni.message();
    m.start().putInt(DtObjectClassHandle.of(theClass).value()).putInt(DtAttributeHandle.of(theHandle).value());
    myJni.getAvailableDimensionsForClassAttribute(m.nativePtr());
    return m.read().getDimensionSet();
  }

  @Override
  public DimensionHandleSet getAvailableDimensionsForInteractionClass(InteractionClassHandle theClass)
      throws RTIinternalError {
    DtMessage m = myJni.message();
    m.start().putInt(DtInteractionClassHandle.of(theClass).value());
    myJni.getAvailableDimensionsForInteractionClass(m.nativePtr());
    return m.read().getDimensionSet();
  }

  @Override
  public DimensionHandleSet getDimensionHandleSet(RegionHandle region) throws RTIinternalError {
    DtMessage m = myJni.message();
    m.start().putInt(DtRegionHandle.of(region).value());
    myJni.getDimensionHandleSet(m.nativePtr());
    return m.read().getDimensionSet();
  }

  @Override
  public TransportationType getTransportationType(String theName) throws RTIinternalError {
    DtMessage m = myJni.message();
    m.start().putString(theName);
    myJni.getTransportationType(m.nativePtr());
    return m.read().getEnum(TransportationType.values());
  }

  @Override
  public String getTransportationName(TransportationType theType) throws RTIinternalError {
    given(theType, "the transportation type");
    DtMessage m = myJni.message();
    m.start().putInt(theType.ordinal());
    myJni.getTransportationName(m.nativePtr());
    return m.read().getString();
  }

  @Override
  public OrderType getOrderType(String theName) throws RTIinternalError {
    DtMessage m = myJni.message();
    m.start().putString(theName);
    myJni.getOrderType(m.nativePtr());
    return m.read().getEnum(OrderType.values());
  }

  @Override
  public String getOrderName(OrderType theType) throws RTIinternalError {
    given(theType, "the order type");
    DtMessage m = myJni.message();
    m.start().putInt(theType.ordinal());
    myJni.getOrderName(m.nativePtr());
    return m.read().getString();
  }

  @Override
  public long normalizeFederateHandle(FederateHandle federateHandle) throws RTIinternalError {
    DtMessage m = myJni.message();
    m.start().putInt(DtFederateHandle.of(federateHandle).value());
    myJni.normalizeFederateHandle(m.nativePtr());
    return m.read().getLong();
  }

  @Override
  public long normalizeServiceGroup(ServiceGroup group) throws RTIinternalError {
    given(group, "the service group");
    DtMessage m = myJni.message();
    m.start().putInt(group.ordinal());
    myJni.normalizeServiceGroup(m.nativePtr());
    return m.read().getLong();
  }

  @Override
  public AttributeHandleFactory getAttributeHandleFactory() {
    return DtAttributeHandle.FACTORY;
  }

  @Override
  public AttributeHandleSetFactory getAttributeHandleSetFactory() {
    return DtAttributeHandleSet.FACTORY;
  }

  @Override
  public AttributeHandleValueMapFactory getAttributeHandleValueMapFactory() {
    return DtAttributeHandleValueMap.FACTORY;
  }

  @Override
  public AttributeSetRegionSetPairListFactory getAttributeSetRegionSetPairListFactory() {
    return DtAttributeSetRegionSetPairList.FACTORY;
  }

  @Override
  public DimensionHandleFactory getDimensionHandleFactory() {
    return DtDimensionHandle.FACTORY;
  }

  @Override
  public DimensionHandleSetFactory getDimensionHandleSetFactory() {
    return DtDimensionHandleSet.FACTORY;
  }

  @Override
  public FederateHandleFactory getFederateHandleFactory() {
    return DtFederateHandle.FACTORY;
  }

  @Override
  public FederateHandleSetFactory getFederateHandleSetFactory() {
    return DtFederateHandleSet.FACTORY;
  }

  @Override
  public InteractionClassHandleFactory getInteractionClassHandleFactory() {
    return DtInteractionClassHandle.FACTORY;
  }

  @Override
  public ObjectClassHandleFactory getObjectClassHandleFactory() {
    return DtObjectClassHandle.FACTORY;
  }

  @Override
  public ObjectInstanceHandleFactory getObjectInstanceHandleFactory() {
    return DtObjectInstanceHandle.FACTORY;
  }

  @Override
  public ParameterHandleFactory getParameterHandleFactory() {
    return DtParameterHandle.FACTORY;
  }

  @Override
  public ParameterHandleValueMapFactory getParameterHandleValueMapFactory() {
    return DtParameterHandleValueMap.FACTORY;
  }

  @Override
  public RegionHandleSetFactory getRegionHandleSetFactory() {
    return DtRegionHandleSet.FACTORY;
  }

  @Override
  public String getHLAversion() {
    return myJni.getHLAversion();
  }

  /** Frees the native ambassador; services called afterwards raise RTIinternalError. */
  public void close() {
    myJni.close();
  }
}
