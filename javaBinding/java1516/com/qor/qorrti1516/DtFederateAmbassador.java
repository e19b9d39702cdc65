package com.qor.qorrti1516;

import com.qor.qorrti1516.jni.DtMessage;
import hla.rti1516.FederateAmbassador;
import hla.rti1516.FederateHandleRestoreStatusPair;
import hla.rti1516.FederateHandleSaveStatusPair;
import hla.rti1516.LogicalTime;
import hla.rti1516.OrderType;
import hla.rti1516.RTIexception;
import hla.rti1516.RestoreFailureReason;
import hla.rti1516.RestoreStatus;
import hla.rti1516.SaveFailureReason;
import hla.rti1516.SaveStatus;
import hla.rti1516.SynchronizationPointFailureReason;
import hla.rti1516.TransportationType;
import java.nio.ByteBuffer;

/**
 * The Java end of the callbacks: the native federate ambassador writes each callback's arguments into
 * messageBuf and calls one of these methods, which reads them and calls the federate's own ambassador.
 */
public final class DtFederateAmbassador {
  /** The largest callback, in bytes. */
  public static final int MESSAGE_BUFFER_SIZE = 1 << 20;

  private final FederateAmbassador myFederate;
  private final DtMessage myMessage = new DtMessage(MESSAGE_BUFFER_SIZE);
  // Read by the native side when the federate joins.
  final ByteBuffer messageBuf = myMessage.buffer();

  public DtFederateAmbassador(FederateAmbassador federate) {
    myFederate = federate;
  }

  private DtMessage in() {
    return myMessage.read();
  }

  private static <E extends Enum<E>> E enumOf(E[] all, int number) {
    if (number < 0 || number >= all.length) throw new IllegalStateException("no value " + number);
    return all[number];
  }

  private static OrderType order(DtMessage m) {
    return enumOf(OrderType.values(), m.getInt());
  }

  private static TransportationType transport(DtMessage m) {
    return enumOf(TransportationType.values(), m.getInt());
  }

  // ---- federation management ----

  void synchronizationPointRegistrationSucceeded() throws RTIexception {
    myFederate.synchronizationPointRegistrationSucceeded(in().getString());
  }

  void synchronizationPointRegistrationFailed() throws RTIexception {
    DtMessage m = in();
    String label = m.getString();
    myFederate.synchronizationPointRegistrationFailed(label,
        enumOf(SynchronizationPointFailureReason.values(), m.getInt()));
  }

  void announceSynchronizationPoint() throws RTIexception {
    DtMessage m = in();
    String label = m.getString();
    myFederate.announceSynchronizationPoint(label, m.getBytes());
  }

  void federationSynchronized() throws RTIexception {
    myFederate.federationSynchronized(in().getString());
  }

  void initiateFederateSave1() throws RTIexception {
    myFederate.initiateFederateSave(in().getString());
  }

  void initiateFederateSave2(LogicalTime time) throws RTIexception {
    myFederate.initiateFederateSave(in().getString(), time);
  }

  void federationSaved() throws RTIexception {
    myFederate.federationSaved();
  }

  void federationNotSaved() throws RTIexception {
    myFederate.federationNotSaved(enumOf(SaveFailureReason.values(), in().getInt()));
  }

  void federationSaveStatusResponse() throws RTIexception {
    DtMessage m = in();
    FederateHandleSaveStatusPair[] pairs = new FederateHandleSaveStatusPair[m.getPairCount()];
    for (int i = 0; i < pairs.length; ++i) {
      DtFederateHandle federate = m.getFederateHandle();
      pairs[i] = new FederateHandleSaveStatusPair(federate, enumOf(SaveStatus.values(), m.getInt()));
    }
    myFederate.federationSaveStatusResponse(pairs);
  }

  void requestFederationRestoreSucceeded() throws RTIexception {
    myFederate.requestFederationRestoreSucceeded(in().getString());
  }

  void requestFederationRestoreFailed() throws RTIexception {
    myFederate.requestFederationRestoreFailed(in().getString());
  }

  void federationRestoreBegun() throws RTIexception {
    myFederate.federationRestoreBegun();
  }

  void initiateFederateRestore() throws RTIexception {
    DtMessage m = in();
    String label = m.getString();
    myFederate.initiateFederateRestore(label, m.getFederateHandle());
  }

  void federationRestored() throws RTIexception {
    myFederate.federationRestored();
  }

  void federationNotRestored() throws RTIexception {
    myFederate.federationNotRestored(enumOf(RestoreFailureReason.values(), in().getInt()));
  }

  void federationRestoreStatusResponse() throws RTIexception {
    DtMessage m = in();
    FederateHandleRestoreStatusPair[] pairs = new FederateHandleRestoreStatusPair[m.getPairCount()];
    for (int i = 0; i < pairs.length; ++i) {
      DtFederateHandle federate = m.getFederateHandle();
      pairs[i] = new FederateHandleRestoreStatusPair(federate, enumOf(RestoreStatus.values(), m.getInt()));
    }
    myFederate.federationRestoreStatusResponse(pairs);
  }

  // ---- declaration management ----

  void startRegistrationForObjectClass() throws RTIexception {
    myFederate.startRegistrationForObjectClass(in().getObjectClassHandle());
  }

  void stopRegistrationForObjectClass() throws RTIexception {
    myFederate.stopRegistrationForObjectClass(in().getObjectClassHandle());
  }

  void turnInteractionsOn() throws RTIexception {
    myFederate.turnInteractionsOn(in().getInteractionClassHandle());
  }

  void turnInteractionsOff() throws RTIexception {
    myFederate.turnInteractionsOff(in().getInteractionClassHandle());
  }

  // ---- object management ----

  void objectInstanceNameReservationSucceeded() throws RTIexception {
    myFederate.objectInstanceNameReservationSucceeded(in().getString());
  }

  void objectInstanceNameReservationFailed() throws RTIexception {
    myFederate.objectInstanceNameReservationFailed(in().getString());
  }

  void discoverObjectInstance() throws RTIexception {
    DtMessage m = in();
    DtObjectInstanceHandle object = m.getObjectInstanceHandle();
    DtObjectClassHandle cls = m.getObjectClassHandle();
    myFederate.discoverObjectInstance(object, cls, m.getString());
  }

  /** The arguments every reflection and every interaction starts with. */
  private static final class Sent {
    final DtMessage m;
    final Object values;
    final byte[] tag;
    final OrderType sentOrder;
    final TransportationType transport;

    Sent(DtMessage m, boolean attributes) {
      this.m = m;
      values = attributes ? m.getAttributeValues() : m.getParameterValues();
      tag = m.getBytes();
      sentOrder = order(m);
      transport = transport(m);
    }

    hla.rti1516.AttributeHandleValueMap attributes() {
      return (hla.rti1516.AttributeHandleValueMap) values;
    }

    hla.rti1516.ParameterHandleValueMap parameters() {
      return (hla.rti1516.ParameterHandleValueMap) values;
    }
  }

  private Sent reflection(DtObjectInstanceHandle[] object) {
    DtMessage m = in();
    object[0] = m.getObjectInstanceHandle();
    return new Sent(m, true);
  }

  void reflectAttributeValues1() throws RTIexception {
    DtObjectInstanceHandle[] o = new DtObjectInstanceHandle[1];
    Sent s = reflection(o);
    myFederate.reflectAttributeValues(o[0], s.attributes(), s.tag, s.sentOrder, s.transport);
  }

  void reflectAttributeValues2() throws RTIexception {
    DtObjectInstanceHandle[] o = new DtObjectInstanceHandle[1];
    Sent s = reflection(o);
    myFederate.reflectAttributeValues(o[0], s.attributes(), s.tag, s.sentOrder, s.transport, s.m.getRegionSet());
  }

  void reflectAttributeValues3(LogicalTime time) throws RTIexception {
    DtObjectInstanceHandle[] o = new DtObjectInstanceHandle[1];
    Sent s = reflection(o);
    myFederate.reflectAttributeValues(o[0], s.attributes(), s.tag, s.sentOrder, s.transport, time, order(s.m));
  }

  void reflectAttributeValues4(LogicalTime time) throws RTIexception {
    DtObjectInstanceHandle[] o = new DtObjectInstanceHandle[1];
    Sent s = reflection(o);
    OrderType received = order(s.m);
    myFederate.reflectAttributeValues(o[0], s.attributes(), s.tag, s.sentOrder, s.transport, time, received,
        s.m.getRegionSet());
  }

  void reflectAttributeValues5(LogicalTime time) throws RTIexception {
    DtObjectInstanceHandle[] o = new DtObjectInstanceHandle[1];
    Sent s = reflection(o);
    OrderType received = order(s.m);
    myFederate.reflectAttributeValues(o[0], s.attributes(), s.tag, s.sentOrder, s.transport, time, received,
        s.m.getRetractionHandle());
  }

  void reflectAttributeValues6(LogicalTime time) throws RTIexception {
    DtObjectInstanceHandle[] o = new DtObjectInstanceHandle[1];
    Sent s = reflection(o);
    OrderType received = order(s.m);
    DtMessageRetractionHandle retraction = s.m.getRetractionHandle();
    myFederate.reflectAttributeValues(o[0], s.attributes(), s.tag, s.sentOrder, s.transport, time, received,
        retraction, s.m.getRegionSet());
  }

  private Sent interaction(DtInteractionClassHandle[] cls) {
    DtMessage m = in();
    cls[0] = m.getInteractionClassHandle();
    return new Sent(m, false);
  }

  void receiveInteraction1() throws RTIexception {
    DtInteractionClassHandle[] c = new DtInteractionClassHandle[1];
    Sent s = interaction(c);
    myFederate.receiveInteraction(c[0], s.parameters(), s.tag, s.sentOrder, s.transport);
  }

  void receiveInteraction2() throws RTIexception {
    DtInteractionClassHandle[] c = new DtInteractionClassHandle[1];
    Sent s = interaction(c);
    myFederate.receiveInteraction(c[0], s.parameters(), s.tag, s.sentOrder, s.transport, s.m.getRegionSet());
  }

  void receiveInteraction3(LogicalTime time) throws RTIexception {
    DtInteractionClassHandle[] c = new DtInteractionClassHandle[1];
    Sent s = interaction(c);
    myFederate.receiveInteraction(c[0], s.parameters(), s.tag, s.sentOrder, s.transport, time, order(s.m));
  }

  void receiveInteraction4(LogicalTime time) throws RTIexception {
    DtInteractionClassHandle[] c = new DtInteractionClassHandle[1];
    Sent s = interaction(c);
    OrderType received = order(s.m);
    myFederate.receiveInteraction(c[0], s.parameters(), s.tag, s.sentOrder, s.transport, time, received,
        s.m.getRegionSet());
  }

  void receiveInteraction5(LogicalTime time) throws RTIexception {
    DtInteractionClassHandle[] c = new DtInteractionClassHandle[1];
    Sent s = interaction(c);
    OrderType received = order(s.m);
    myFederate.receiveInteraction(c[0], s.parameters(), s.tag, s.sentOrder, s.transport, time, received,
        s.m.getRetractionHandle());
  }

  void receiveInteraction6(LogicalTime time) throws RTIexception {
    DtInteractionClassHandle[] c = new DtInteractionClassHandle[1];
    Sent s = interaction(c);
    OrderType received = order(s.m);
    DtMessageRetractionHandle retraction = s.m.getRetractionHandle();
    myFederate.receiveInteraction(c[0], s.parameters(), s.tag, s.sentOrder, s.transport, time, received,
        retraction, s.m.getRegionSet());
  }

  void removeObjectInstance1() throws RTIexception {
    DtMessage m = in();
    DtObjectInstanceHandle object = m.getObjectInstanceHandle();
    byte[] tag = m.getBytes();
    myFederate.removeObjectInstance(object, tag, order(m));
  }

  void removeObjectInstance2(LogicalTime time) throws RTIexception {
    DtMessage m = in();
    DtObjectInstanceHandle object = m.getObjectInstanceHandle();
    byte[] tag = m.getBytes();
    OrderType sent = order(m);
    myFederate.removeObjectInstance(object, tag, sent, time, order(m));
  }

  void removeObjectInstance3(LogicalTime time) throws RTIexception {
    DtMessage m = in();
    DtObjectInstanceHandle object = m.getObjectInstanceHandle();
    byte[] tag = m.getBytes();
    OrderType sent = order(m);
    OrderType received = order(m);
    myFederate.removeObjectInstance(object, tag, sent, time, received, m.getRetractionHandle());
  }

  void attributesInScope() throws RTIexception {
    DtMessage m = in();
    DtObjectInstanceHandle object = m.getObjectInstanceHandle();
    myFederate.attributesInScope(object, m.getAttributeSet());
  }

  void attributesOutOfScope() throws RTIexception {
    DtMessage m = in();
    DtObjectInstanceHandle object = m.getObjectInstanceHandle();
    myFederate.attributesOutOfScope(object, m.getAttributeSet());
  }

  void provideAttributeValueUpdate() throws RTIexception {
    DtMessage m = in();
    DtObjectInstanceHandle object = m.getObjectInstanceHandle();
    hla.rti1516.AttributeHandleSet attributes = m.getAttributeSet();
    myFederate.provideAttributeValueUpdate(object, attributes, m.getBytes());
  }

  void turnUpdatesOnForObjectInstance() throws RTIexception {
    DtMessage m = in();
    DtObjectInstanceHandle object = m.getObjectInstanceHandle();
    myFederate.turnUpdatesOnForObjectInstance(object, m.getAttributeSet());
  }

  void turnUpdatesOffForObjectInstance() throws RTIexception {
    DtMessage m = in();
    DtObjectInstanceHandle object = m.getObjectInstanceHandle();
    myFederate.turnUpdatesOffForObjectInstance(object, m.getAttributeSet());
  }

  // ---- ownership management ----

  void requestAttributeOwnershipAssumption() throws RTIexception {
    DtMessage m = in();
    DtObjectInstanceHandle object = m.getObjectInstanceHandle();
    hla.rti1516.AttributeHandleSet attributes = m.getAttributeSet();
    myFederate.requestAttributeOwnershipAssumption(object, attributes, m.getBytes());
  }

  void requestDivestitureConfirmation() throws RTIexception {
    DtMessage m = in();
    DtObjectInstanceHandle object = m.getObjectInstanceHandle();
    myFederate.requestDivestitureConfirmation(object, m.getAttributeSet());
  }

  void attributeOwnershipAcquisitionNotification() throws RTIexception {
    DtMessage m = in();
    DtObjectInstanceHandle object = m.getObjectInstanceHandle();
    hla.rti1516.AttributeHandleSet attributes = m.getAttributeSet();
    myFederate.attributeOwnershipAcquisitionNotification(object, attributes, m.getBytes());
  }

  void attributeOwnershipUnavailable() throws RTIexception {
    DtMessage m = in();
    DtObjectInstanceHandle object = m.getObjectInstanceHandle();
    myFederate.attributeOwnershipUnavailable(object, m.getAttributeSet());
  }

  void requestAttributeOwnershipRelease() throws RTIexception {
    DtMessage m = in();
    DtObjectInstanceHandle object = m.getObjectInstanceHandle();
    hla.rti1516.AttributeHandleSet attributes = m.getAttributeSet();
    myFederate.requestAttributeOwnershipRelease(object, attributes, m.getBytes());
  }

  void confirmAttributeOwnershipAcquisitionCancellation() throws RTIexception {
    DtMessage m = in();
    DtObjectInstanceHandle object = m.getObjectInstanceHandle();
    myFederate.confirmAttributeOwnershipAcquisitionCancellation(object, m.getAttributeSet());
  }

  void informAttributeOwnership() throws RTIexception {
    DtMessage m = in();
    DtObjectInstanceHandle object = m.getObjectInstanceHandle();
    DtAttributeHandle attribute = m.getAttributeHandle();
    myFederate.informAttributeOwnership(object, attribute, m.getFederateHandle());
  }

  void attributeIsNotOwned() throws RTIexception {
    DtMessage m = in();
    DtObjectInstanceHandle object = m.getObjectInstanceHandle();
    myFederate.attributeIsNotOwned(object, m.getAttributeHandle());
  }

  void attributeIsOwnedByRTI() throws RTIexception {
    DtMessage m = in();
    DtObjectInstanceHandle object = m.getObjectInstanceHandle();
    myFederate.attributeIsOwnedByRTI(object, m.getAttributeHandle());
  }

  // ---- time management ----

  void timeRegulationEnabled(LogicalTime time) throws RTIexception {
    myFederate.timeRegulationEnabled(time);
  }

  void timeConstrainedEnabled(LogicalTime time) throws RTIexception {
    myFederate.timeConstrainedEnabled(time);
  }

  void timeAdvanceGrant(LogicalTime time) throws RTIexception {
    myFederate.timeAdvanceGrant(time);
  }

  void requestRetraction() throws RTIexception {
    myFederate.requestRetraction(in().getRetractionHandle());
  }
}
