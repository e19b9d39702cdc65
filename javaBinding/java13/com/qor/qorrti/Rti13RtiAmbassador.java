package com.qor.qorrti;

import hla.rti.*;
import hla.rti.jlc.RTIambassadorEx;

/**
 * The HLA 1.3 RTI ambassador of a Java federate: each service writes its arguments into the shared buffer of
 * its native side, calls the native that serves it and reads the answer back. Times of LogicalTimeDouble cross
 * as doubles; any other time in its own encoding, which the federate's libtime13 decodes. The RTI's exceptions
 * arrive from the natives as the hla.rti exceptions of the same names.
 */
public class Rti13RtiAmbassador implements RTIambassadorEx {
  private final com.qor.qorrti.jni.RTIambassador myNative;

  /** One thread's message over its own buffer and the factory of the natives over it. */
  private static final class Channel {
    final Rti13Message message;
    final long factory;

    Channel(com.qor.qorrti.jni.RTIambassador.Channel channel) {
      message = new Rti13Message(channel.buffer);
      factory = channel.factory;
    }
  }

  private final ThreadLocal<Channel> myChannels;
  private LogicalTimeFactory myTimeFactory = new LogicalTimeDoubleFactory();
  private LogicalTimeIntervalFactory myIntervalFactory = new LogicalTimeIntervalDoubleFactory();
  // Kept reachable for the callbacks of the join.
  @SuppressWarnings("unused")
  private Rti13FederateAmbassador myFederate;

  public Rti13RtiAmbassador() throws RTIinternalError {
    myNative = new com.qor.qorrti.jni.RTIambassador();
    if (myNative.nativePtr() == 0) throw new RTIinternalError("the native RTI ambassador could not be made");
    myChannels = ThreadLocal.withInitial(() -> new Channel(myNative.channel()));
  }

  private Rti13Message message() {
    return myChannels.get().message;
  }

  private long factory() {
    return myChannels.get().factory;
  }

  /** Frees the native ambassador; services called afterwards raise RTIinternalError. */
  public void close() {
    myNative.close();
  }

  private void useFactories(LogicalTimeFactory times, LogicalTimeIntervalFactory intervals) {
    if (times != null) myTimeFactory = times;
    if (intervals != null) myIntervalFactory = intervals;
  }

  private static String fedFileName(java.net.URL fed) {
    if (fed == null) throw new NullPointerException("the FED file must not be null");
    if ("file".equals(fed.getProtocol())) {
      try {
        return new java.io.File(fed.toURI()).getPath();
      } catch (java.net.URISyntaxException | IllegalArgumentException e) {
        return fed.getPath();
      }
    }
    return fed.toString();
  }

  /**
   * Writes the time; true when it went as a double. Times go as doubles unless RTI_JAVA_TIME_CLASS and
   * RTI_JAVA_TIME_INTERVAL_CLASS are both set (then in their own encoding, as the callbacks bring them too); a
   * time whose encoding is not libtime13's 8-byte double goes encoded all the same. A null time is
   * InvalidFederationTime.
   */
  private boolean putTime(LogicalTime time, String what) throws InvalidFederationTime {
    if (time == null) throw new InvalidFederationTime(what + " is null");
    Double value = Rti13Times.asDouble(time);
    if (value != null) {
      message().putDouble(value);
      return true;
    }
    putEncoded(time);
    return false;
  }

  private void putEncoded(LogicalTime time) {
    byte[] bytes = new byte[time.encodedLength()];
    time.encode(bytes, 0);
    message().putBytes(bytes);
  }

  private void putEncoded(LogicalTimeInterval interval) {
    byte[] bytes = new byte[interval.encodedLength()];
    interval.encode(bytes, 0);
    message().putBytes(bytes);
  }

  private LogicalTime decodeTime() throws RTIinternalError {
    byte[] bytes = message().answer().getBytes();
    try {
      return myTimeFactory.decode(bytes, 0);
    } catch (CouldNotDecode e) {
      throw new RTIinternalError("the time cannot be decoded: " + e.getMessage());
    }
  }

  private void putValues(SuppliedAttributes values) {
    putValues(message(), values);
  }

  private static void putValues(Rti13Message out, SuppliedAttributes values) {
    if (values == null) throw new NullPointerException("the attribute values must not be null");
    int size = values.size();
    out.putInt(size);
    try {
      for (int i = 0; i < size; ++i) out.putInt(values.getHandle(i)).putBytes(values.getValueReference(i));
    } catch (ArrayIndexOutOfBounds e) {
      throw new IllegalStateException("the attribute values changed while they were read", e);
    }
  }

  private void putValues(SuppliedParameters values) {
    putValues(message(), values);
  }

  private static void putValues(Rti13Message out, SuppliedParameters values) {
    if (values == null) throw new NullPointerException("the parameter values must not be null");
    int size = values.size();
    out.putInt(size);
    try {
      for (int i = 0; i < size; ++i) out.putInt(values.getHandle(i)).putBytes(values.getValueReference(i));
    } catch (ArrayIndexOutOfBounds e) {
      throw new IllegalStateException("the parameter values changed while they were read", e);
    }
  }

  private void putRegions(Region[] regions) {
    if (regions == null) throw new NullPointerException("the regions must not be null");
    message().putInt(regions.length);
    for (Region region : regions) message().putLong(Rti13Region.pointerOf(region));
  }

  private Rti13EventRetractionHandle retraction() {
    Rti13Message answer = message().answer();
    int serial = answer.getInt();
    return new Rti13EventRetractionHandle(serial, answer.getInt());
  }

  @Override
  public void tick() throws SpecifiedSaveLabelDoesNotExist, ConcurrentAccessAttempted, RTIinternalError {
    tick2();
  }

  @Override
  public boolean tick2() throws SpecifiedSaveLabelDoesNotExist, ConcurrentAccessAttempted, RTIinternalError {
    Channel channel = myChannels.get();
    channel.message.start();
    myNative.tick1(channel.factory);
    return channel.message.answer().getBoolean();
  }

  @Override
  public boolean tick(double minimum, double maximum)
      throws SpecifiedSaveLabelDoesNotExist, ConcurrentAccessAttempted, RTIinternalError {
    Channel channel = myChannels.get();
    channel.message.start().putDouble(minimum).putDouble(maximum);
    myNative.tick2(channel.factory);
    return channel.message.answer().getBoolean();
  }

  @Override
  public void createFederationExecution(String executionName, java.net.URL fed) throws
      FederationExecutionAlreadyExists, CouldNotOpenFED, ErrorReadingFED, ConcurrentAccessAttempted, RTIinternalError
      {
    message().start().putText(executionName, "the federation execution name").putText(fedFileName(fed), "the FED file");
    myNative.createFederationExecution(factory());
  }

  @Override
  public void destroyFederationExecution(String executionName) throws FederatesCurrentlyJoined,
      FederationExecutionDoesNotExist, ConcurrentAccessAttempted, RTIinternalError {
    message().start().putText(executionName, "the federation execution name");
    myNative.destroyFederationExecution(factory());
  }

  @Override
  public int joinFederationExecution(String federateType, String federationExecutionName, FederateAmbassador
      federateReference) throws FederateAlreadyExecutionMember, FederationExecutionDoesNotExist, CouldNotOpenFED,
      ErrorReadingFED, ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError {
    return joinFederationExecution(federateType, federationExecutionName, federateReference, null);
  }

  @Override
  public int joinFederationExecution(String federateType, String federationExecutionName, FederateAmbassador
      federateReference, MobileFederateServices serviceReferences) throws FederateAlreadyExecutionMember,
      FederationExecutionDoesNotExist, CouldNotOpenFED, ErrorReadingFED, ConcurrentAccessAttempted, SaveInProgress,
      RestoreInProgress, RTIinternalError {
    if (serviceReferences != null) useFactories(serviceReferences._timeFactory, serviceReferences._intervalFactory);
    Rti13FederateAmbassador federate = new Rti13FederateAmbassador(federateReference, myTimeFactory);
    message().start().putText(federateType, "the federate type").putText(federationExecutionName, "the federation execution name");
    myNative.joinFederationExecution(federate, factory());
    myFederate = federate;
    return message().answer().getInt();
  }

  @Override
  public void resignFederationExecution(int resignAction) throws FederateOwnsAttributes, FederateNotExecutionMember,
      InvalidResignAction, ConcurrentAccessAttempted, RTIinternalError {
    message().start().putInt(resignAction);
    myNative.resignFederationExecution(factory());
  }

  @Override
  public void registerFederationSynchronizationPoint(String synchronizationPointLabel, byte[] userSuppliedTag) throws
      FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError {
    message().start().putText(synchronizationPointLabel, "the label").putTag(userSuppliedTag);
    myNative.registerFederationSynchronizationPoint1(factory());
  }

  @Override
  public void registerFederationSynchronizationPoint(String synchronizationPointLabel, byte[] userSuppliedTag,
      FederateHandleSet synchronizationSet) throws FederateNotExecutionMember, ConcurrentAccessAttempted,
      SaveInProgress, RestoreInProgress, RTIinternalError {
    message().start().putText(synchronizationPointLabel, "the label").putTag(userSuppliedTag).putHandles(synchronizationSet);
    myNative.registerFederationSynchronizationPoint2(factory());
  }

  @Override
  public void synchronizationPointAchieved(String synchronizationPointLabel) throws SynchronizationLabelNotAnnounced,
      FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError {
    message().start().putText(synchronizationPointLabel, "the label");
    myNative.synchronizationPointAchieved(factory());
  }

  @Override
  public void requestFederationSave(String label, LogicalTime theTime) throws FederationTimeAlreadyPassed,
      InvalidFederationTime, FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress,
      RTIinternalError {
    message().start().putText(label, "the label");
    if (putTime(theTime, "the save time")) myNative.requestFederationSave2(factory());
    else myNative.requestFederationSave1(factory());
  }

  @Override
  public void requestFederationSave(String label) throws FederateNotExecutionMember, ConcurrentAccessAttempted,
      SaveInProgress, RestoreInProgress, RTIinternalError {
    message().start().putText(label, "the label");
    myNative.requestFederationSave3(factory());
  }

  @Override
  public void federateSaveBegun() throws SaveNotInitiated, FederateNotExecutionMember, ConcurrentAccessAttempted,
      RestoreInProgress, RTIinternalError {
    myNative.federateSaveBegun(myNative.nativePtr());
  }

  @Override
  public void federateSaveComplete() throws SaveNotInitiated, FederateNotExecutionMember, ConcurrentAccessAttempted,
      RestoreInProgress, RTIinternalError {
    myNative.federateSaveComplete(myNative.nativePtr());
  }

  @Override
  public void federateSaveNotComplete() throws SaveNotInitiated, FederateNotExecutionMember,
      ConcurrentAccessAttempted, RestoreInProgress, RTIinternalError {
    myNative.federateSaveNotComplete(myNative.nativePtr());
  }

  @Override
  public void requestFederationRestore(String label) throws FederateNotExecutionMember, ConcurrentAccessAttempted,
      SaveInProgress, RestoreInProgress, RTIinternalError {
    message().start().putText(label, "the label");
    myNative.requestFederationRestore(factory());
  }

  @Override
  public void federateRestoreComplete() throws RestoreNotRequested, FederateNotExecutionMember,
      ConcurrentAccessAttempted, SaveInProgress, RTIinternalError {
    myNative.federateRestoreComplete(myNative.nativePtr());
  }

  @Override
  public void federateRestoreNotComplete() throws RestoreNotRequested, FederateNotExecutionMember,
      ConcurrentAccessAttempted, SaveInProgress, RTIinternalError {
    myNative.federateRestoreNotComplete(myNative.nativePtr());
  }

  @Override
  public void publishObjectClass(int theClass, AttributeHandleSet attributeList) throws ObjectClassNotDefined,
      AttributeNotDefined, OwnershipAcquisitionPending, FederateNotExecutionMember, ConcurrentAccessAttempted,
      SaveInProgress, RestoreInProgress, RTIinternalError {
    message().start().putInt(theClass).putHandles(attributeList);
    myNative.publishObjectClass(factory());
  }

  @Override
  public void unpublishObjectClass(int theClass) throws ObjectClassNotDefined, ObjectClassNotPublished,
      OwnershipAcquisitionPending, FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress,
      RestoreInProgress, RTIinternalError {
    message().start().putInt(theClass);
    myNative.unpublishObjectClass(factory());
  }

  @Override
  public void publishInteractionClass(int theInteraction) throws InteractionClassNotDefined,
      FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError {
    message().start().putInt(theInteraction);
    myNative.publishInteractionClass(factory());
  }

  @Override
  public void unpublishInteractionClass(int theInteraction) throws InteractionClassNotDefined,
      InteractionClassNotPublished, FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress,
      RestoreInProgress, RTIinternalError {
    message().start().putInt(theInteraction);
    myNative.unpublishInteractionClass(factory());
  }

  @Override
  public void subscribeObjectClassAttributes(int theClass, AttributeHandleSet attributeList) throws
      ObjectClassNotDefined, AttributeNotDefined, FederateNotExecutionMember, ConcurrentAccessAttempted,
      SaveInProgress, RestoreInProgress, RTIinternalError {
    message().start().putInt(theClass).putHandles(attributeList);
    myNative.subscribeObjectClassAttributes(factory());
  }

  @Override
  public void subscribeObjectClassAttributesPassively(int theClass, AttributeHandleSet attributeList) throws
      ObjectClassNotDefined, AttributeNotDefined, FederateNotExecutionMember, ConcurrentAccessAttempted,
      SaveInProgress, RestoreInProgress, RTIinternalError {
    message().start().putInt(theClass).putHandles(attributeList);
    myNative.subscribeObjectClassAttributesPassively(factory());
  }

  @Override
  public void unsubscribeObjectClass(int theClass) throws ObjectClassNotDefined, ObjectClassNotSubscribed,
      FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError {
    message().start().putInt(theClass);
    myNative.unsubscribeObjectClass(factory());
  }

  @Override
  public void subscribeInteractionClass(int theClass) throws InteractionClassNotDefined, FederateLoggingServiceCalls,
      FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError {
    message().start().putInt(theClass);
    myNative.subscribeInteractionClass(factory());
  }

  @Override
  public void subscribeInteractionClassPassively(int theClass) throws InteractionClassNotDefined,
      FederateLoggingServiceCalls, FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress,
      RestoreInProgress, RTIinternalError {
    message().start().putInt(theClass);
    myNative.subscribeInteractionClassPassively(factory());
  }

  @Override
  public void unsubscribeInteractionClass(int theClass) throws InteractionClassNotDefined,
      InteractionClassNotSubscribed, FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress,
      RestoreInProgress, RTIinternalError {
    message().start().putInt(theClass);
    myNative.unsubscribeInteractionClass(factory());
  }

  @Override
  public int registerObjectInstance(int theClass, String theObject) throws ObjectClassNotDefined,
      ObjectClassNotPublished, ObjectAlreadyRegistered, FederateNotExecutionMember, ConcurrentAccessAttempted,
      SaveInProgress, RestoreInProgress, RTIinternalError {
    message().start().putInt(theClass).putText(theObject, "the object name");
    myNative.registerObjectInstance1(factory());
    return message().answer().getInt();
  }

  @Override
  public int registerObjectInstance(int theClass) throws ObjectClassNotDefined, ObjectClassNotPublished,
      FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError {
    message().start().putInt(theClass);
    myNative.registerObjectInstance2(factory());
    return message().answer().getInt();
  }

  @Override
  public EventRetractionHandle updateAttributeValues(int theObject, SuppliedAttributes theAttributes, byte[]
      userSuppliedTag, LogicalTime theTime) throws ObjectNotKnown, AttributeNotDefined, AttributeNotOwned,
      InvalidFederationTime, FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress,
      RTIinternalError {
    message().start().putInt(theObject);
    putValues(theAttributes);
    message().putTag(userSuppliedTag);
    if (putTime(theTime, "the update time")) myNative.updateAttributeValues2(factory());
    else myNative.updateAttributeValues1(factory());
    return retraction();
  }

  @Override
  public void updateAttributeValues(int theObject, SuppliedAttributes theAttributes, byte[] userSuppliedTag) throws
      ObjectNotKnown, AttributeNotDefined, AttributeNotOwned, FederateNotExecutionMember, ConcurrentAccessAttempted,
      SaveInProgress, RestoreInProgress, RTIinternalError {
    Channel channel = myChannels.get();
    putValues(channel.message.start().putInt(theObject), theAttributes);
    channel.message.putTag(userSuppliedTag);
    myNative.updateAttributeValues3(channel.factory);
  }

  @Override
  public EventRetractionHandle sendInteraction(int theInteraction, SuppliedParameters theParameters, byte[]
      userSuppliedTag, LogicalTime theTime) throws InteractionClassNotDefined, InteractionClassNotPublished,
      InteractionParameterNotDefined, InvalidFederationTime, FederateNotExecutionMember, ConcurrentAccessAttempted,
      SaveInProgress, RestoreInProgress, RTIinternalError {
    message().start().putInt(theInteraction);
    putValues(theParameters);
    message().putTag(userSuppliedTag);
    if (putTime(theTime, "the interaction time")) myNative.sendInteraction2(factory());
    else myNative.sendInteraction1(factory());
    return retraction();
  }

  @Override
  public void sendInteraction(int theInteraction, SuppliedParameters theParameters, byte[] userSuppliedTag) throws
      InteractionClassNotDefined, InteractionClassNotPublished, InteractionParameterNotDefined,
      FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError {
    Channel channel = myChannels.get();
    putValues(channel.message.start().putInt(theInteraction), theParameters);
    channel.message.putTag(userSuppliedTag);
    myNative.sendInteraction3(channel.factory);
  }

  @Override
  public EventRetractionHandle deleteObjectInstance(int objectHandle, byte[] userSuppliedTag, LogicalTime theTime)
      throws ObjectNotKnown, DeletePrivilegeNotHeld, InvalidFederationTime, FederateNotExecutionMember,
      ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError {
    message().start().putInt(objectHandle).putTag(userSuppliedTag);
    if (putTime(theTime, "the deletion time")) myNative.deleteObjectInstance2(factory());
    else myNative.deleteObjectInstance1(factory());
    return retraction();
  }

  @Override
  public void deleteObjectInstance(int objectHandle, byte[] userSuppliedTag) throws ObjectNotKnown,
      DeletePrivilegeNotHeld, FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress,
      RestoreInProgress, RTIinternalError {
    message().start().putInt(objectHandle).putTag(userSuppliedTag);
    myNative.deleteObjectInstance3(factory());
  }

  @Override
  public void localDeleteObjectInstance(int objectHandle) throws ObjectNotKnown, FederateOwnsAttributes,
      FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError {
    message().start().putInt(objectHandle);
    myNative.localDeleteObjectInstance(factory());
  }

  @Override
  public void changeAttributeTransportationType(int theObject, AttributeHandleSet theAttributes, int theType) throws
      ObjectNotKnown, AttributeNotDefined, AttributeNotOwned, InvalidTransportationHandle, FederateNotExecutionMember,
      ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError {
    message().start().putInt(theObject).putHandles(theAttributes).putInt(theType);
    myNative.changeAttributeTransportationType(factory());
  }

  @Override
  public void changeInteractionTransportationType(int theClass, int theType) throws InteractionClassNotDefined,
      InteractionClassNotPublished, InvalidTransportationHandle, FederateNotExecutionMember,
      ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError {
    message().start().putInt(theClass).putInt(theType);
    myNative.changeInteractionTransportationType(factory());
  }

  @Override
  public void requestObjectAttributeValueUpdate(int theObject, AttributeHandleSet theAttributes) throws
      ObjectNotKnown, AttributeNotDefined, FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress,
      RestoreInProgress, RTIinternalError {
    message().start().putInt(theObject).putHandles(theAttributes);
    myNative.requestObjectAttributeValueUpdate(factory());
  }

  @Override
  public void requestClassAttributeValueUpdate(int theClass, AttributeHandleSet theAttributes) throws
      ObjectClassNotDefined, AttributeNotDefined, FederateNotExecutionMember, ConcurrentAccessAttempted,
      SaveInProgress, RestoreInProgress, RTIinternalError {
    message().start().putInt(theClass).putHandles(theAttributes);
    myNative.requestClassAttributeValueUpdate(factory());
  }

  @Override
  public void unconditionalAttributeOwnershipDivestiture(int theObject, AttributeHandleSet theAttributes) throws
      ObjectNotKnown, AttributeNotDefined, AttributeNotOwned, FederateNotExecutionMember, ConcurrentAccessAttempted,
      SaveInProgress, RestoreInProgress, RTIinternalError {
    message().start().putInt(theObject).putHandles(theAttributes);
    myNative.unconditionalAttributeOwnershipDivestiture(factory());
  }

  @Override
  public void negotiatedAttributeOwnershipDivestiture(int theObject, AttributeHandleSet theAttributes, byte[]
      userSuppliedTag) throws ObjectNotKnown, AttributeNotDefined, AttributeNotOwned, AttributeAlreadyBeingDivested,
      FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError {
    message().start().putInt(theObject).putHandles(theAttributes).putTag(userSuppliedTag);
    myNative.negotiatedAttributeOwnershipDivestiture(factory());
  }

  @Override
  public void attributeOwnershipAcquisition(int theObject, AttributeHandleSet desiredAttributes, byte[]
      userSuppliedTag) throws ObjectNotKnown, ObjectClassNotPublished, AttributeNotDefined, AttributeNotPublished,
      FederateOwnsAttributes, FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress,
      RestoreInProgress, RTIinternalError {
    message().start().putInt(theObject).putHandles(desiredAttributes).putTag(userSuppliedTag);
    myNative.attributeOwnershipAcquisition(factory());
  }

  @Override
  public void attributeOwnershipAcquisitionIfAvailable(int theObject, AttributeHandleSet desiredAttributes) throws
      ObjectNotKnown, ObjectClassNotPublished, AttributeNotDefined, AttributeNotPublished, FederateOwnsAttributes,
      AttributeAlreadyBeingAcquired, FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress,
      RestoreInProgress, RTIinternalError {
    message().start().putInt(theObject).putHandles(desiredAttributes);
    myNative.attributeOwnershipAcquisitionIfAvailable(factory());
  }

  @Override
  public AttributeHandleSet attributeOwnershipReleaseResponse(int theObject, AttributeHandleSet theAttributes) throws
      ObjectNotKnown, AttributeNotDefined, AttributeNotOwned, FederateWasNotAskedToReleaseAttribute,
      FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError {
    message().start().putInt(theObject).putHandles(theAttributes);
    myNative.attributeOwnershipReleaseResponse(factory());
    return message().answer().getHandleSet();
  }

  @Override
  public void cancelNegotiatedAttributeOwnershipDivestiture(int theObject, AttributeHandleSet theAttributes) throws
      ObjectNotKnown, AttributeNotDefined, AttributeNotOwned, AttributeDivestitureWasNotRequested,
      FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError {
    message().start().putInt(theObject).putHandles(theAttributes);
    myNative.cancelNegotiatedAttributeOwnershipDivestiture(factory());
  }

  @Override
  public void cancelAttributeOwnershipAcquisition(int theObject, AttributeHandleSet theAttributes) throws
      ObjectNotKnown, AttributeNotDefined, AttributeAlreadyOwned, AttributeAcquisitionWasNotRequested,
      FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError {
    message().start().putInt(theObject).putHandles(theAttributes);
    myNative.cancelAttributeOwnershipAcquisition(factory());
  }

  @Override
  public void queryAttributeOwnership(int theObject, int theAttribute) throws ObjectNotKnown, AttributeNotDefined,
      FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError {
    message().start().putInt(theObject).putInt(theAttribute);
    myNative.queryAttributeOwnership(factory());
  }

  @Override
  public boolean isAttributeOwnedByFederate(int theObject, int theAttribute) throws ObjectNotKnown,
      AttributeNotDefined, FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress,
      RTIinternalError {
    message().start().putInt(theObject).putInt(theAttribute);
    myNative.isAttributeOwnedByFederate(factory());
    return message().answer().getBoolean();
  }

  @Override
  public void enableTimeRegulation(LogicalTime theFederateTime, LogicalTimeInterval theLookahead) throws
      TimeRegulationAlreadyEnabled, EnableTimeRegulationPending, TimeAdvanceAlreadyInProgress, InvalidFederationTime,
      InvalidLookahead, FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress,
      RTIinternalError {
    if (theFederateTime == null) throw new InvalidFederationTime("the federate time is null");
    if (theLookahead == null) throw new InvalidLookahead("the lookahead is null");
    message().start();
    Double time = Rti13Times.asDouble(theFederateTime);
    Double lookahead = Rti13Times.asDouble(theLookahead);
    if (time != null && lookahead != null) {
      message().putDouble(time).putDouble(lookahead);
      myNative.enableTimeRegulation2(factory());
    } else {
      putEncoded(theFederateTime);
      putEncoded(theLookahead);
      myNative.enableTimeRegulation1(factory());
    }
  }

  @Override
  public void disableTimeRegulation() throws TimeRegulationWasNotEnabled, FederateNotExecutionMember,
      ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError {
    myNative.disableTimeRegulation(myNative.nativePtr());
  }

  @Override
  public void enableTimeConstrained() throws TimeConstrainedAlreadyEnabled, EnableTimeConstrainedPending,
      TimeAdvanceAlreadyInProgress, FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress,
      RestoreInProgress, RTIinternalError {
    myNative.enableTimeConstrained(myNative.nativePtr());
  }

  @Override
  public void disableTimeConstrained() throws TimeConstrainedWasNotEnabled, FederateNotExecutionMember,
      ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError {
    myNative.disableTimeConstrained(myNative.nativePtr());
  }

  @Override
  public void timeAdvanceRequest(LogicalTime theTime) throws InvalidFederationTime, FederationTimeAlreadyPassed,
      TimeAdvanceAlreadyInProgress, EnableTimeRegulationPending, EnableTimeConstrainedPending,
      FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError {
    message().start();
    if (putTime(theTime, "the requested time")) myNative.timeAdvanceRequest2(factory());
    else myNative.timeAdvanceRequest1(factory());
  }

  @Override
  public void timeAdvanceRequestAvailable(LogicalTime theTime) throws InvalidFederationTime,
      FederationTimeAlreadyPassed, TimeAdvanceAlreadyInProgress, EnableTimeRegulationPending,
      EnableTimeConstrainedPending, FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress,
      RestoreInProgress, RTIinternalError {
    message().start();
    if (putTime(theTime, "the requested time")) myNative.timeAdvanceRequestAvailable2(factory());
    else myNative.timeAdvanceRequestAvailable1(factory());
  }

  @Override
  public void nextEventRequest(LogicalTime theTime) throws InvalidFederationTime, FederationTimeAlreadyPassed,
      TimeAdvanceAlreadyInProgress, EnableTimeRegulationPending, EnableTimeConstrainedPending,
      FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError {
    message().start();
    if (putTime(theTime, "the requested time")) myNative.nextEventRequest2(factory());
    else myNative.nextEventRequest1(factory());
  }

  @Override
  public void nextEventRequestAvailable(LogicalTime theTime) throws InvalidFederationTime,
      FederationTimeAlreadyPassed, TimeAdvanceAlreadyInProgress, EnableTimeRegulationPending,
      EnableTimeConstrainedPending, FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress,
      RestoreInProgress, RTIinternalError {
    message().start();
    if (putTime(theTime, "the requested time")) myNative.nextEventRequestAvailable2(factory());
    else myNative.nextEventRequestAvailable1(factory());
  }

  @Override
  public void flushQueueRequest(LogicalTime theTime) throws InvalidFederationTime, FederationTimeAlreadyPassed,
      TimeAdvanceAlreadyInProgress, EnableTimeRegulationPending, EnableTimeConstrainedPending,
      FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError {
    message().start();
    if (putTime(theTime, "the requested time")) myNative.flushQueueRequest2(factory());
    else myNative.flushQueueRequest1(factory());
  }

  @Override
  public void enableAsynchronousDelivery() throws AsynchronousDeliveryAlreadyEnabled, FederateNotExecutionMember,
      ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError {
    myNative.enableAsynchronousDelivery(myNative.nativePtr());
  }

  @Override
  public void disableAsynchronousDelivery() throws AsynchronousDeliveryAlreadyDisabled, FederateNotExecutionMember,
      ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError {
    myNative.disableAsynchronousDelivery(myNative.nativePtr());
  }

  @Override
  public LogicalTime queryLBTS() throws FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress,
      RestoreInProgress, RTIinternalError {
    message().start();
    if (!Rti13Times.ENCODED) {
      myNative.queryLBTSDouble(factory());
      return Rti13Times.time(myTimeFactory, message().answer().getDouble());
    }
    myNative.queryLBTS(factory());
    return decodeTime();
  }

  @Override
  public LogicalTime queryFederateTime() throws FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress,
      RestoreInProgress, RTIinternalError {
    message().start();
    if (!Rti13Times.ENCODED) {
      myNative.queryFederateTimeDouble(factory());
      return Rti13Times.time(myTimeFactory, message().answer().getDouble());
    }
    myNative.queryFederateTime(factory());
    return decodeTime();
  }

  @Override
  public LogicalTime queryMinNextEventTime() throws FederateNotExecutionMember, ConcurrentAccessAttempted,
      SaveInProgress, RestoreInProgress, RTIinternalError {
    message().start();
    if (!Rti13Times.ENCODED) {
      myNative.queryMinNextEventTimeDouble(factory());
      return Rti13Times.time(myTimeFactory, message().answer().getDouble());
    }
    myNative.queryMinNextEventTime(factory());
    return decodeTime();
  }

  @Override
  public void modifyLookahead(LogicalTimeInterval theLookahead) throws InvalidLookahead, FederateNotExecutionMember,
      ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError {
    if (theLookahead == null) throw new InvalidLookahead("the lookahead is null");
    message().start();
    Double lookahead = Rti13Times.asDouble(theLookahead);
    if (lookahead != null) {
      message().putDouble(lookahead);
      myNative.modifyLookahead2(factory());
    } else {
      putEncoded(theLookahead);
      myNative.modifyLookahead1(factory());
    }
  }

  @Override
  public LogicalTimeInterval queryLookahead() throws FederateNotExecutionMember, ConcurrentAccessAttempted,
      SaveInProgress, RestoreInProgress, RTIinternalError {
    message().start();
    if (!Rti13Times.ENCODED) {
      myNative.queryLookaheadDouble(factory());
      return Rti13Times.interval(myIntervalFactory, message().answer().getDouble());
    }
    myNative.queryLookahead(factory());
    byte[] bytes = message().answer().getBytes();
    try {
      return myIntervalFactory.decode(bytes, 0);
    } catch (CouldNotDecode e) {
      throw new RTIinternalError("the lookahead cannot be decoded: " + e.getMessage());
    }
  }

  @Override
  public void retract(EventRetractionHandle theHandle) throws InvalidRetractionHandle, FederateNotExecutionMember,
      ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError {
    if (!(theHandle instanceof Rti13EventRetractionHandle))
      throw new InvalidRetractionHandle("not a retraction handle of this RTI: " + theHandle);
    Rti13EventRetractionHandle handle = (Rti13EventRetractionHandle) theHandle;
    message().start().putInt(handle.mySerial).putInt(handle.myFederate);
    myNative.retract(factory());
  }

  @Override
  public void changeAttributeOrderType(int theObject, AttributeHandleSet theAttributes, int theType) throws
      ObjectNotKnown, AttributeNotDefined, AttributeNotOwned, InvalidOrderingHandle, FederateNotExecutionMember,
      ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError {
    message().start().putInt(theObject).putHandles(theAttributes).putInt(theType);
    myNative.changeAttributeOrderType(factory());
  }

  @Override
  public void changeInteractionOrderType(int theClass, int theType) throws InteractionClassNotDefined,
      InteractionClassNotPublished, InvalidOrderingHandle, FederateNotExecutionMember, ConcurrentAccessAttempted,
      SaveInProgress, RestoreInProgress, RTIinternalError {
    message().start().putInt(theClass).putInt(theType);
    myNative.changeInteractionOrderType(factory());
  }

  @Override
  public Region createRegion(int spaceHandle, int numberOfExtents) throws SpaceNotDefined, InvalidExtents,
      FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError {
    message().start().putInt(spaceHandle).putInt(numberOfExtents);
    myNative.createRegion(factory());
    return Rti13Region.named(message().answer().getLong(), false);
  }

  @Override
  public void notifyAboutRegionModification(Region theRegion) throws RegionNotKnown, InvalidExtents,
      FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError {
    message().start().putLong(Rti13Region.pointerOf(theRegion));
    myNative.notifyAboutRegionModification(factory());
  }

  @Override
  public void deleteRegion(Region theRegion) throws RegionNotKnown, RegionInUse, FederateNotExecutionMember,
      ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError {
    message().start().putLong(Rti13Region.pointerOf(theRegion));
    myNative.deleteRegion(factory());
  }

  @Override
  public int registerObjectInstanceWithRegion(int theClass, int[] theAttributes, Region[] theRegions) throws
      ObjectClassNotDefined, ObjectClassNotPublished, AttributeNotDefined, AttributeNotPublished, RegionNotKnown,
      InvalidRegionContext, FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress,
      RTIinternalError {
    message().start().putInt(theClass).putHandles(theAttributes);
    putRegions(theRegions);
    myNative.registerObjectInstanceWithRegion2(factory());
    return message().answer().getInt();
  }

  @Override
  public int registerObjectInstanceWithRegion(int theClass, String theObject, int[] theAttributes, Region[]
      theRegions) throws ObjectClassNotDefined, ObjectClassNotPublished, AttributeNotDefined, AttributeNotPublished,
      RegionNotKnown, InvalidRegionContext, ObjectAlreadyRegistered, FederateNotExecutionMember,
      ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError {
    message().start().putInt(theClass).putText(theObject, "the object name").putHandles(theAttributes);
    putRegions(theRegions);
    myNative.registerObjectInstanceWithRegion1(factory());
    return message().answer().getInt();
  }

  @Override
  public void associateRegionForUpdates(Region theRegion, int theObject, AttributeHandleSet theAttributes) throws
      ObjectNotKnown, AttributeNotDefined, InvalidRegionContext, RegionNotKnown, FederateNotExecutionMember,
      ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError {
    message().start().putLong(Rti13Region.pointerOf(theRegion)).putInt(theObject).putHandles(theAttributes);
    myNative.associateRegionForUpdates(factory());
  }

  @Override
  public void unassociateRegionForUpdates(Region theRegion, int theObject) throws ObjectNotKnown,
      InvalidRegionContext, RegionNotKnown, FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress,
      RestoreInProgress, RTIinternalError {
    message().start().putLong(Rti13Region.pointerOf(theRegion)).putInt(theObject);
    myNative.unassociateRegionForUpdates(factory());
  }

  @Override
  public void subscribeObjectClassAttributesWithRegion(int theClass, Region theRegion, AttributeHandleSet
      attributeList) throws ObjectClassNotDefined, AttributeNotDefined, RegionNotKnown, InvalidRegionContext,
      FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError {
    message().start().putInt(theClass).putLong(Rti13Region.pointerOf(theRegion)).putHandles(attributeList);
    myNative.subscribeObjectClassAttributesWithRegion(factory());
  }

  @Override
  public void subscribeObjectClassAttributesPassivelyWithRegion(int theClass, Region theRegion, AttributeHandleSet
      attributeList) throws ObjectClassNotDefined, AttributeNotDefined, RegionNotKnown, InvalidRegionContext,
      FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError {
    message().start().putInt(theClass).putLong(Rti13Region.pointerOf(theRegion)).putHandles(attributeList);
    myNative.subscribeObjectClassAttributesPassivelyWithRegion(factory());
  }

  @Override
  public void unsubscribeObjectClassWithRegion(int theClass, Region theRegion) throws ObjectClassNotDefined,
      RegionNotKnown, ObjectClassNotSubscribed, FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress,
      RestoreInProgress, RTIinternalError {
    message().start().putInt(theClass).putLong(Rti13Region.pointerOf(theRegion));
    myNative.unsubscribeObjectClassWithRegion(factory());
  }

  @Override
  public void subscribeInteractionClassWithRegion(int theClass, Region theRegion) throws InteractionClassNotDefined,
      RegionNotKnown, InvalidRegionContext, FederateLoggingServiceCalls, FederateNotExecutionMember,
      ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError {
    message().start().putInt(theClass).putLong(Rti13Region.pointerOf(theRegion));
    myNative.subscribeInteractionClassWithRegion(factory());
  }

  @Override
  public void subscribeInteractionClassPassivelyWithRegion(int theClass, Region theRegion) throws
      InteractionClassNotDefined, RegionNotKnown, InvalidRegionContext, FederateLoggingServiceCalls,
      FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError {
    message().start().putInt(theClass).putLong(Rti13Region.pointerOf(theRegion));
    myNative.subscribeInteractionClassPassivelyWithRegion(factory());
  }

  @Override
  public void unsubscribeInteractionClassWithRegion(int theClass, Region theRegion) throws InteractionClassNotDefined,
      InteractionClassNotSubscribed, RegionNotKnown, FederateNotExecutionMember, ConcurrentAccessAttempted,
      SaveInProgress, RestoreInProgress, RTIinternalError {
    message().start().putInt(theClass).putLong(Rti13Region.pointerOf(theRegion));
    myNative.unsubscribeInteractionClassWithRegion(factory());
  }

  @Override
  public EventRetractionHandle sendInteractionWithRegion(int theInteraction, SuppliedParameters theParameters, byte[]
      userSuppliedTag, Region theRegion, LogicalTime theTime) throws InteractionClassNotDefined,
      InteractionClassNotPublished, InteractionParameterNotDefined, InvalidFederationTime, RegionNotKnown,
      InvalidRegionContext, FederateNotExecutionMember, ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress,
      RTIinternalError {
    message().start().putInt(theInteraction);
    putValues(theParameters);
    message().putTag(userSuppliedTag).putLong(Rti13Region.pointerOf(theRegion));
    if (putTime(theTime, "the interaction time")) myNative.sendInteractionWithRegion2(factory());
    else myNative.sendInteractionWithRegion1(factory());
    return retraction();
  }

  @Override
  public void sendInteractionWithRegion(int theInteraction, SuppliedParameters theParameters, byte[] userSuppliedTag,
      Region theRegion) throws InteractionClassNotDefined, InteractionClassNotPublished,
      InteractionParameterNotDefined, RegionNotKnown, InvalidRegionContext, FederateNotExecutionMember,
      ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError {
    message().start().putInt(theInteraction);
    putValues(theParameters);
    message().putTag(userSuppliedTag).putLong(Rti13Region.pointerOf(theRegion));
    myNative.sendInteractionWithRegion3(factory());
  }

  @Override
  public void requestClassAttributeValueUpdateWithRegion(int theClass, AttributeHandleSet theAttributes, Region
      theRegion) throws ObjectClassNotDefined, AttributeNotDefined, RegionNotKnown, FederateNotExecutionMember,
      ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError {
    message().start().putInt(theClass).putHandles(theAttributes).putLong(Rti13Region.pointerOf(theRegion));
    myNative.requestClassAttributeValueUpdateWithRegion(factory());
  }

  @Override
  public int getObjectClassHandle(String theName) throws NameNotFound, FederateNotExecutionMember,
      ConcurrentAccessAttempted, RTIinternalError {
    message().start().putText(theName, "the name");
    myNative.getObjectClassHandle(factory());
    return message().answer().getInt();
  }

  @Override
  public String getObjectClassName(int theHandle) throws ObjectClassNotDefined, FederateNotExecutionMember,
      ConcurrentAccessAttempted, RTIinternalError {
    message().start().putInt(theHandle);
    myNative.getObjectClassName(factory());
    return message().answer().getText();
  }

  @Override
  public int getAttributeHandle(String theName, int whichClass) throws ObjectClassNotDefined, NameNotFound,
      FederateNotExecutionMember, ConcurrentAccessAttempted, RTIinternalError {
    message().start().putText(theName, "the name").putInt(whichClass);
    myNative.getAttributeHandle(factory());
    return message().answer().getInt();
  }

  @Override
  public String getAttributeName(int theHandle, int whichClass) throws ObjectClassNotDefined, AttributeNotDefined,
      FederateNotExecutionMember, ConcurrentAccessAttempted, RTIinternalError {
    message().start().putInt(theHandle).putInt(whichClass);
    myNative.getAttributeName(factory());
    return message().answer().getText();
  }

  @Override
  public int getInteractionClassHandle(String theName) throws NameNotFound, FederateNotExecutionMember,
      ConcurrentAccessAttempted, RTIinternalError {
    message().start().putText(theName, "the name");
    myNative.getInteractionClassHandle(factory());
    return message().answer().getInt();
  }

  @Override
  public String getInteractionClassName(int theHandle) throws InteractionClassNotDefined, FederateNotExecutionMember,
      ConcurrentAccessAttempted, RTIinternalError {
    message().start().putInt(theHandle);
    myNative.getInteractionClassName(factory());
    return message().answer().getText();
  }

  @Override
  public int getParameterHandle(String theName, int whichClass) throws InteractionClassNotDefined, NameNotFound,
      FederateNotExecutionMember, ConcurrentAccessAttempted, RTIinternalError {
    message().start().putText(theName, "the name").putInt(whichClass);
    myNative.getParameterHandle(factory());
    return message().answer().getInt();
  }

  @Override
  public String getParameterName(int theHandle, int whichClass) throws InteractionClassNotDefined,
      InteractionParameterNotDefined, FederateNotExecutionMember, ConcurrentAccessAttempted, RTIinternalError {
    message().start().putInt(theHandle).putInt(whichClass);
    myNative.getParameterName(factory());
    return message().answer().getText();
  }

  @Override
  public int getObjectInstanceHandle(String theName) throws ObjectNotKnown, FederateNotExecutionMember,
      ConcurrentAccessAttempted, RTIinternalError {
    message().start().putText(theName, "the name");
    myNative.getObjectInstanceHandle(factory());
    return message().answer().getInt();
  }

  @Override
  public String getObjectInstanceName(int theHandle) throws ObjectNotKnown, FederateNotExecutionMember,
      ConcurrentAccessAttempted, RTIinternalError {
    message().start().putInt(theHandle);
    myNative.getObjectInstanceName(factory());
    return message().answer().getText();
  }

  @Override
  public int getRoutingSpaceHandle(String theName) throws NameNotFound, FederateNotExecutionMember,
      ConcurrentAccessAttempted, RTIinternalError {
    message().start().putText(theName, "the name");
    myNative.getRoutingSpaceHandle(factory());
    return message().answer().getInt();
  }

  @Override
  public String getRoutingSpaceName(int theHandle) throws SpaceNotDefined, FederateNotExecutionMember,
      ConcurrentAccessAttempted, RTIinternalError {
    message().start().putInt(theHandle);
    myNative.getRoutingSpaceName(factory());
    return message().answer().getText();
  }

  @Override
  public int getDimensionHandle(String theName, int whichSpace) throws SpaceNotDefined, NameNotFound,
      FederateNotExecutionMember, ConcurrentAccessAttempted, RTIinternalError {
    message().start().putText(theName, "the name").putInt(whichSpace);
    myNative.getDimensionHandle(factory());
    return message().answer().getInt();
  }

  @Override
  public String getDimensionName(int theHandle, int whichSpace) throws SpaceNotDefined, DimensionNotDefined,
      FederateNotExecutionMember, ConcurrentAccessAttempted, RTIinternalError {
    message().start().putInt(theHandle).putInt(whichSpace);
    myNative.getDimensionName(factory());
    return message().answer().getText();
  }

  @Override
  public int getAttributeRoutingSpaceHandle(int theHandle, int whichClass) throws ObjectClassNotDefined,
      AttributeNotDefined, FederateNotExecutionMember, ConcurrentAccessAttempted, RTIinternalError {
    message().start().putInt(theHandle).putInt(whichClass);
    myNative.getAttributeRoutingSpaceHandle(factory());
    return message().answer().getInt();
  }

  @Override
  public int getObjectClass(int theObject) throws ObjectNotKnown, FederateNotExecutionMember,
      ConcurrentAccessAttempted, RTIinternalError {
    message().start().putInt(theObject);
    myNative.getObjectClass(factory());
    return message().answer().getInt();
  }

  @Override
  public int getInteractionRoutingSpaceHandle(int theHandle) throws InteractionClassNotDefined,
      FederateNotExecutionMember, ConcurrentAccessAttempted, RTIinternalError {
    message().start().putInt(theHandle);
    myNative.getInteractionRoutingSpaceHandle(factory());
    return message().answer().getInt();
  }

  @Override
  public int getTransportationHandle(String theName) throws NameNotFound, FederateNotExecutionMember,
      ConcurrentAccessAttempted, RTIinternalError {
    message().start().putText(theName, "the name");
    myNative.getTransportationHandle(factory());
    return message().answer().getInt();
  }

  @Override
  public String getTransportationName(int theHandle) throws InvalidTransportationHandle, FederateNotExecutionMember,
      ConcurrentAccessAttempted, RTIinternalError {
    message().start().putInt(theHandle);
    myNative.getTransportationName(factory());
    return message().answer().getText();
  }

  @Override
  public int getOrderingHandle(String theName) throws NameNotFound, FederateNotExecutionMember,
      ConcurrentAccessAttempted, RTIinternalError {
    message().start().putText(theName, "the name");
    myNative.getOrderingHandle(factory());
    return message().answer().getInt();
  }

  @Override
  public String getOrderingName(int theHandle) throws InvalidOrderingHandle, FederateNotExecutionMember,
      ConcurrentAccessAttempted, RTIinternalError {
    message().start().putInt(theHandle);
    myNative.getOrderingName(factory());
    return message().answer().getText();
  }

  @Override
  public void enableClassRelevanceAdvisorySwitch() throws FederateNotExecutionMember, ConcurrentAccessAttempted,
      SaveInProgress, RestoreInProgress, RTIinternalError {
    myNative.enableClassRelevanceAdvisorySwitch(myNative.nativePtr());
  }

  @Override
  public void disableClassRelevanceAdvisorySwitch() throws FederateNotExecutionMember, ConcurrentAccessAttempted,
      SaveInProgress, RestoreInProgress, RTIinternalError {
    myNative.disableClassRelevanceAdvisorySwitch(myNative.nativePtr());
  }

  @Override
  public void enableAttributeRelevanceAdvisorySwitch() throws FederateNotExecutionMember, ConcurrentAccessAttempted,
      SaveInProgress, RestoreInProgress, RTIinternalError {
    myNative.enableAttributeRelevanceAdvisorySwitch(myNative.nativePtr());
  }

  @Override
  public void disableAttributeRelevanceAdvisorySwitch() throws FederateNotExecutionMember, ConcurrentAccessAttempted,
      SaveInProgress, RestoreInProgress, RTIinternalError {
    myNative.disableAttributeRelevanceAdvisorySwitch(myNative.nativePtr());
  }

  @Override
  public void enableAttributeScopeAdvisorySwitch() throws FederateNotExecutionMember, ConcurrentAccessAttempted,
      SaveInProgress, RestoreInProgress, RTIinternalError {
    myNative.enableAttributeScopeAdvisorySwitch(myNative.nativePtr());
  }

  @Override
  public void disableAttributeScopeAdvisorySwitch() throws FederateNotExecutionMember, ConcurrentAccessAttempted,
      SaveInProgress, RestoreInProgress, RTIinternalError {
    myNative.disableAttributeScopeAdvisorySwitch(myNative.nativePtr());
  }

  @Override
  public void enableInteractionRelevanceAdvisorySwitch() throws FederateNotExecutionMember, ConcurrentAccessAttempted,
      SaveInProgress, RestoreInProgress, RTIinternalError {
    myNative.enableInteractionRelevanceAdvisorySwitch(myNative.nativePtr());
  }

  @Override
  public void disableInteractionRelevanceAdvisorySwitch() throws FederateNotExecutionMember,
      ConcurrentAccessAttempted, SaveInProgress, RestoreInProgress, RTIinternalError {
    myNative.disableInteractionRelevanceAdvisorySwitch(myNative.nativePtr());
  }

  @Override
  public int getRegionToken(Region theRegion) throws FederateNotExecutionMember, ConcurrentAccessAttempted,
      RegionNotKnown, RTIinternalError {
    message().start().putLong(Rti13Region.pointerOf(theRegion));
    myNative.getRegionToken(factory());
    return message().answer().getInt();
  }

  @Override
  public Region getRegion(int regionToken) throws FederateNotExecutionMember, ConcurrentAccessAttempted,
      RegionNotKnown, RTIinternalError {
    message().start().putInt(regionToken);
    myNative.getRegion(factory());
    Rti13Message answer = message().answer();
    long pointer = answer.getLong();
    return Rti13Region.named(pointer, answer.getBoolean());
  }
}
