package com.qor.qorrti1516e;

import com.qor.qorrti1516e.handles.DtFederateHandle;
import com.qor.qorrti1516e.handles.DtTransportationTypeHandle;
import com.qor.qorrti1516e.handles.DtFederationExecutionInformationSet;
import com.qor.qorrti1516e.jni.DtMessageReader;
import com.qor.qorrti1516e.time.DtHLAfloat64Time;
import com.qor.qorrti1516e.time.DtHLAinteger64Time;
import hla.rti1516e.FederateAmbassador;
import hla.rti1516e.FederateHandleSaveStatusPair;
import hla.rti1516e.FederateRestoreStatus;
import hla.rti1516e.FederationExecutionInformation;
import hla.rti1516e.LogicalTime;
import hla.rti1516e.OrderType;
import hla.rti1516e.RestoreFailureReason;
import hla.rti1516e.RestoreStatus;
import hla.rti1516e.SaveFailureReason;
import hla.rti1516e.SaveStatus;
import hla.rti1516e.SynchronizationPointFailureReason;
import hla.rti1516e.exceptions.FederateInternalError;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;

/**
 * The Java end of a federate's callbacks. The native federate ambassador writes each callback's arguments
 * from the start of {@code messageBuf} and calls one method of this object, which reads them back and calls
 * the federate's own {@link FederateAmbassador}. Times of the standard implementations cross as a double or a
 * long read after the other arguments (the methods numbered for them); other times arrive as the Java object.
 */
@SuppressWarnings({"rawtypes", "unchecked"})
public class DtFederateAmbassador {
  /** The largest callback message, in bytes. */
  public static final int MESSAGE_BUFFER_SIZE = 1 << 20;

  // Read by the native side once, when it wraps this object.
  private final ByteBuffer messageBuf;
  private final DtMessageReader myReader;
  private final FederateAmbassador myFederate;
  // The transportation types and the last supplemental information without sent regions given, immutable
  // values handed out again to callbacks that carry the same (the regions of sent regions are a mutable set,
  // so information with them is always new).
  private DtTransportationTypeHandle myTransportation;
  private DtSupplementalInfo myLastInfo;

  public DtFederateAmbassador(FederateAmbassador federate) {
    if (federate == null) throw new NullPointerException("the federate ambassador must not be null");
    myFederate = federate;
    messageBuf = ByteBuffer.allocateDirect(MESSAGE_BUFFER_SIZE).order(ByteOrder.nativeOrder());
    myReader = new DtMessageReader(messageBuf);
  }

  /** The federate's ambassador these callbacks reach. */
  public FederateAmbassador federate() {
    return myFederate;
  }

  private DtMessageReader in() {
    return myReader.rewind();
  }

  // ---- values of the forms the native side writes ----

  private static OrderType orderType(int value) {
    if (value == 1) return OrderType.RECEIVE;
    if (value == 2) return OrderType.TIMESTAMP;
    throw new IllegalStateException("malformed message from the RTI: order type " + value);
  }

  private static <E extends Enum<E>> E enumerator(E[] values, int value, String what) {
    if (value < 0 || value >= values.length)
      throw new IllegalStateException("malformed message from the RTI: " + what + " " + value);
    return values[value];
  }

  private OrderType order() {
    return orderType(myReader.getInt());
  }

  private DtTransportationTypeHandle transportation() {
    int value = myReader.getInt();
    DtTransportationTypeHandle last = myTransportation;
    if (last == null || last.value() != value) myTransportation = last = new DtTransportationTypeHandle(value);
    return last;
  }

  private DtSupplementalInfo reflectInfo() {
    DtFederateHandle producer = myReader.getBool() ? myReader.getFederateHandle() : null;
    if (myReader.getBool()) return new DtSupplementalInfo(producer, myReader.getRegionHandleSet());
    return infoOf(producer);
  }

  private DtSupplementalInfo removeInfo() {
    return infoOf(myReader.getBool() ? myReader.getFederateHandle() : null);
  }

  // The reader hands out the same federate handle object for the same producer.
  private DtSupplementalInfo infoOf(DtFederateHandle producer) {
    DtSupplementalInfo last = myLastInfo;
    if (last == null || last.getProducingFederate() != producer)
      myLastInfo = last = new DtSupplementalInfo(producer, null);
    return last;
  }

  private LogicalTime floatTime() {
    return new DtHLAfloat64Time(myReader.getDouble());
  }

  private LogicalTime integerTime() {
    return new DtHLAinteger64Time(myReader.getLong());
  }

  // ---- federation management ----

  void connectionLost() throws FederateInternalError {
    myFederate.connectionLost(in().getString());
  }

  void reportFederationExecutions() throws FederateInternalError {
    DtMessageReader r = in();
    int count = r.getCount(8, "federation executions");
    DtFederationExecutionInformationSet infos = new DtFederationExecutionInformationSet();
    for (int i = 0; i < count; ++i) {
      String name = r.getString();
      infos.add(new FederationExecutionInformation(name, r.getString()));
    }
    myFederate.reportFederationExecutions(infos);
  }

  void synchronizationPointRegistrationSucceeded() throws FederateInternalError {
    myFederate.synchronizationPointRegistrationSucceeded(in().getString());
  }

  void synchronizationPointRegistrationFailed() throws FederateInternalError {
    DtMessageReader r = in();
    String label = r.getString();
    myFederate.synchronizationPointRegistrationFailed(
        label, enumerator(SynchronizationPointFailureReason.values(), r.getInt(), "synchronization failure"));
  }

  void announceSynchronizationPoint() throws FederateInternalError {
    DtMessageReader r = in();
    String label = r.getString();
    myFederate.announceSynchronizationPoint(label, r.getBytes());
  }

  void federationSynchronized() throws FederateInternalError {
    DtMessageReader r = in();
    String label = r.getString();
    myFederate.federationSynchronized(label, r.getFederateHandleSet());
  }

  void initiateFederateSave() throws FederateInternalError {
    myFederate.initiateFederateSave(in().getString());
  }

  void initiateFederateSave2(LogicalTime time) throws FederateInternalError {
    myFederate.initiateFederateSave(in().getString(), time);
  }

  void initiateFederateSave3() throws FederateInternalError {
    String label = in().getString();
    myFederate.initiateFederateSave(label, floatTime());
  }

  void initiateFederateSave4() throws FederateInternalError {
    String label = in().getString();
    myFederate.initiateFederateSave(label, integerTime());
  }

  void federationSaved() throws FederateInternalError {
    myFederate.federationSaved();
  }

  void federationNotSaved() throws FederateInternalError {
    myFederate.federationNotSaved(enumerator(SaveFailureReason.values(), in().getInt(), "save failure"));
  }

  void federationSaveStatusResponse() throws FederateInternalError {
    DtMessageReader r = in();
    int count = r.getCount(8, "save statuses");
    FederateHandleSaveStatusPair[] pairs = new FederateHandleSaveStatusPair[count];
    for (int i = 0; i < count; ++i) {
      DtFederateHandle federate = r.getFederateHandle();
      pairs[i] = new FederateHandleSaveStatusPair(federate, enumerator(SaveStatus.values(), r.getInt(), "save status"));
    }
    myFederate.federationSaveStatusResponse(pairs);
  }

  void requestFederationRestoreSucceeded() throws FederateInternalError {
    myFederate.requestFederationRestoreSucceeded(in().getString());
  }

  void requestFederationRestoreFailed() throws FederateInternalError {
    myFederate.requestFederationRestoreFailed(in().getString());
  }

  void federationRestoreBegun() throws FederateInternalError {
    myFederate.federationRestoreBegun();
  }

  void initiateFederateRestore() throws FederateInternalError {
    DtMessageReader r = in();
    String label = r.getString();
    String name = r.getString();
    myFederate.initiateFederateRestore(label, name, r.getFederateHandle());
  }

  void federationRestored() throws FederateInternalError {
    myFederate.federationRestored();
  }

  void federationNotRestored() throws FederateInternalError {
    myFederate.federationNotRestored(enumerator(RestoreFailureReason.values(), in().getInt(), "restore failure"));
  }

  void federationRestoreStatusResponse() throws FederateInternalError {
    DtMessageReader r = in();
    int count = r.getCount(12, "restore statuses");
    FederateRestoreStatus[] statuses = new FederateRestoreStatus[count];
    for (int i = 0; i < count; ++i) {
      DtFederateHandle before = r.getFederateHandle();
      DtFederateHandle after = r.getFederateHandle();
      statuses[i] =
          new FederateRestoreStatus(before, after, enumerator(RestoreStatus.values(), r.getInt(), "restore status"));
    }
    myFederate.federationRestoreStatusResponse(statuses);
  }

  // ---- declaration management ----

  void startRegistrationForObjectClass() throws FederateInternalError {
    myFederate.startRegistrationForObjectClass(in().getObjectClassHandle());
  }

  void stopRegistrationForObjectClass() throws FederateInternalError {
    myFederate.stopRegistrationForObjectClass(in().getObjectClassHandle());
  }

  void turnInteractionsOn() throws FederateInternalError {
    myFederate.turnInteractionsOn(in().getInteractionClassHandle());
  }

  void turnInteractionsOff() throws FederateInternalError {
    myFederate.turnInteractionsOff(in().getInteractionClassHandle());
  }

  // ---- object management ----

  void objectInstanceNameReservationSucceeded() throws FederateInternalError {
    myFederate.objectInstanceNameReservationSucceeded(in().getString());
  }

  void objectInstanceNameReservationFailed() throws FederateInternalError {
    myFederate.objectInstanceNameReservationFailed(in().getString());
  }

  void multipleObjectInstanceNameReservationSucceeded() throws FederateInternalError {
    myFederate.multipleObjectInstanceNameReservationSucceeded(in().getStringSet());
  }

  void multipleObjectInstanceNameReservationFailed() throws FederateInternalError {
    myFederate.multipleObjectInstanceNameReservationFailed(in().getStringSet());
  }

  void discoverObjectInstance1() throws FederateInternalError {
    DtMessageReader r = in();
    var object = r.getObjectInstanceHandle();
    var cls = r.getObjectClassHandle();
    myFederate.discoverObjectInstance(object, cls, r.getString());
  }

  void discoverObjectInstance2() throws FederateInternalError {
    DtMessageReader r = in();
    var object = r.getObjectInstanceHandle();
    var cls = r.getObjectClassHandle();
    String name = r.getString();
    myFederate.discoverObjectInstance(object, cls, name, r.getFederateHandle());
  }

  // The arguments every reflect shares, in the order they are written.
  private final class Reflect {
    final hla.rti1516e.ObjectInstanceHandle object;
    final hla.rti1516e.AttributeHandleValueMap values;
    final byte[] tag;
    final OrderType sent;
    final DtTransportationTypeHandle transportation;

    Reflect() {
      DtMessageReader r = in();
      object = r.getObjectInstanceHandle();
      values = r.getAttributeValues();
      tag = r.getBytes();
      sent = order();
      transportation = transportation();
    }
  }

  // The untimed forms, the most frequent callbacks, read into locals: no argument object to make.
  void reflectAttributeValues1() throws FederateInternalError {
    DtMessageReader r = in();
    var object = r.getObjectInstanceHandle();
    var values = r.getAttributeValues();
    byte[] tag = r.getBytes();
    OrderType sent = order();
    DtTransportationTypeHandle transportation = transportation();
    myFederate.reflectAttributeValues(object, values, tag, sent, transportation, reflectInfo());
  }

  private void reflect(Reflect a, LogicalTime time, int kind) throws FederateInternalError {
    OrderType received = order();
    DtSupplementalInfo info = reflectInfo();
    if (kind == 1) time = floatTime();
    if (kind == 2) time = integerTime();
    myFederate.reflectAttributeValues(a.object, a.values, a.tag, a.sent, a.transportation, time, received, info);
  }

  private void reflectRetractable(Reflect a, LogicalTime time, int kind) throws FederateInternalError {
    OrderType received = order();
    var retraction = myReader.getRetractionHandle();
    DtSupplementalInfo info = reflectInfo();
    if (kind == 1) time = floatTime();
    if (kind == 2) time = integerTime();
    myFederate.reflectAttributeValues(a.object, a.values, a.tag, a.sent, a.transportation, time, received,
                                      retraction, info);
  }

  void reflectAttributeValues2(LogicalTime time) throws FederateInternalError {
    reflect(new Reflect(), time, 0);
  }

  void reflectAttributeValues3() throws FederateInternalError {
    reflect(new Reflect(), null, 1);
  }

  void reflectAttributeValues4() throws FederateInternalError {
    reflect(new Reflect(), null, 2);
  }

  void reflectAttributeValues5(LogicalTime time) throws FederateInternalError {
    reflectRetractable(new Reflect(), time, 0);
  }

  void reflectAttributeValues6() throws FederateInternalError {
    reflectRetractable(new Reflect(), null, 1);
  }

  void reflectAttributeValues7() throws FederateInternalError {
    reflectRetractable(new Reflect(), null, 2);
  }

  private final class Receive {
    final hla.rti1516e.InteractionClassHandle interaction;
    final hla.rti1516e.ParameterHandleValueMap values;
    final byte[] tag;
    final OrderType sent;
    final DtTransportationTypeHandle transportation;

    Receive() {
      DtMessageReader r = in();
      interaction = r.getInteractionClassHandle();
      values = r.getParameterValues();
      tag = r.getBytes();
      sent = order();
      transportation = transportation();
    }
  }

  void receiveInteraction1() throws FederateInternalError {
    DtMessageReader r = in();
    var interaction = r.getInteractionClassHandle();
    var values = r.getParameterValues();
    byte[] tag = r.getBytes();
    OrderType sent = order();
    DtTransportationTypeHandle transportation = transportation();
    myFederate.receiveInteraction(interaction, values, tag, sent, transportation, reflectInfo());
  }

  private void receive(Receive a, LogicalTime time, int kind) throws FederateInternalError {
    OrderType received = order();
    DtSupplementalInfo info = reflectInfo();
    if (kind == 1) time = floatTime();
    if (kind == 2) time = integerTime();
    myFederate.receiveInteraction(a.interaction, a.values, a.tag, a.sent, a.transportation, time, received, info);
  }

  private void receiveRetractable(Receive a, LogicalTime time, int kind) throws FederateInternalError {
    OrderType received = order();
    var retraction = myReader.getRetractionHandle();
    DtSupplementalInfo info = reflectInfo();
    if (kind == 1) time = floatTime();
    if (kind == 2) time = integerTime();
    myFederate.receiveInteraction(a.interaction, a.values, a.tag, a.sent, a.transportation, time, received,
                                  retraction, info);
  }

  void receiveInteraction2(LogicalTime time) throws FederateInternalError {
    receive(new Receive(), time, 0);
  }

  void receiveInteraction3() throws FederateInternalError {
    receive(new Receive(), null, 1);
  }

  void receiveInteraction4() throws FederateInternalError {
    receive(new Receive(), null, 2);
  }

  void receiveInteraction5(LogicalTime time) throws FederateInternalError {
    receiveRetractable(new Receive(), time, 0);
  }

  void receiveInteraction6() throws FederateInternalError {
    receiveRetractable(new Receive(), null, 1);
  }

  void receiveInteraction7() throws FederateInternalError {
    receiveRetractable(new Receive(), null, 2);
  }

  void removeObjectInstance1() throws FederateInternalError {
    DtMessageReader r = in();
    var object = r.getObjectInstanceHandle();
    byte[] tag = r.getBytes();
    OrderType sent = order();
    myFederate.removeObjectInstance(object, tag, sent, removeInfo());
  }

  private void remove(LogicalTime time, int kind, boolean retractable) throws FederateInternalError {
    DtMessageReader r = in();
    var object = r.getObjectInstanceHandle();
    byte[] tag = r.getBytes();
    OrderType sent = order();
    OrderType received = order();
    var retraction = retractable ? r.getRetractionHandle() : null;
    DtSupplementalInfo info = removeInfo();
    if (kind == 1) time = floatTime();
    if (kind == 2) time = integerTime();
    if (retractable) {
      myFederate.removeObjectInstance(object, tag, sent, time, received, retraction, info);
    } else {
      myFederate.removeObjectInstance(object, tag, sent, time, received, info);
    }
  }

  void removeObjectInstance2(LogicalTime time) throws FederateInternalError {
    remove(time, 0, false);
  }

  void removeObjectInstance3() throws FederateInternalError {
    remove(null, 1, false);
  }

  void removeObjectInstance4() throws FederateInternalError {
    remove(null, 2, false);
  }

  void removeObjectInstance5(LogicalTime time) throws FederateInternalError {
    remove(time, 0, true);
  }

  void removeObjectInstance6() throws FederateInternalError {
    remove(null, 1, true);
  }

  void removeObjectInstance7() throws FederateInternalError {
    remove(null, 2, true);
  }

  void attributesInScope() throws FederateInternalError {
    DtMessageReader r = in();
    var object = r.getObjectInstanceHandle();
    myFederate.attributesInScope(object, r.getAttributeHandleSet());
  }

  void attributesOutOfScope() throws FederateInternalError {
    DtMessageReader r = in();
    var object = r.getObjectInstanceHandle();
    myFederate.attributesOutOfScope(object, r.getAttributeHandleSet());
  }

  void provideAttributeValueUpdate() throws FederateInternalError {
    DtMessageReader r = in();
    var object = r.getObjectInstanceHandle();
    var attributes = r.getAttributeHandleSet();
    myFederate.provideAttributeValueUpdate(object, attributes, r.getBytes());
  }

  void turnUpdatesOnForObjectInstance1() throws FederateInternalError {
    DtMessageReader r = in();
    var object = r.getObjectInstanceHandle();
    myFederate.turnUpdatesOnForObjectInstance(object, r.getAttributeHandleSet());
  }

  // The update rate designator follows the attributes.
  void turnUpdatesOnForObjectInstance2() throws FederateInternalError {
    DtMessageReader r = in();
    var object = r.getObjectInstanceHandle();
    var attributes = r.getAttributeHandleSet();
    myFederate.turnUpdatesOnForObjectInstance(object, attributes, r.getString());
  }

  void turnUpdatesOffForObjectInstance() throws FederateInternalError {
    DtMessageReader r = in();
    var object = r.getObjectInstanceHandle();
    myFederate.turnUpdatesOffForObjectInstance(object, r.getAttributeHandleSet());
  }

  void confirmAttributeTransportationTypeChange() throws FederateInternalError {
    DtMessageReader r = in();
    var object = r.getObjectInstanceHandle();
    var attributes = r.getAttributeHandleSet();
    myFederate.confirmAttributeTransportationTypeChange(object, attributes, transportation());
  }

  void reportAttributeTransportationType() throws FederateInternalError {
    DtMessageReader r = in();
    var object = r.getObjectInstanceHandle();
    var attribute = r.getAttributeHandle();
    myFederate.reportAttributeTransportationType(object, attribute, transportation());
  }

  void confirmInteractionTransportationTypeChange() throws FederateInternalError {
    var interaction = in().getInteractionClassHandle();
    myFederate.confirmInteractionTransportationTypeChange(interaction, transportation());
  }

  void reportInteractionTransportationType() throws FederateInternalError {
    DtMessageReader r = in();
    var federate = r.getFederateHandle();
    var interaction = r.getInteractionClassHandle();
    myFederate.reportInteractionTransportationType(federate, interaction, transportation());
  }

  // ---- ownership management ----

  void requestAttributeOwnershipAssumption() throws FederateInternalError {
    DtMessageReader r = in();
    var object = r.getObjectInstanceHandle();
    var attributes = r.getAttributeHandleSet();
    myFederate.requestAttributeOwnershipAssumption(object, attributes, r.getBytes());
  }

  void requestDivestitureConfirmation() throws FederateInternalError {
    DtMessageReader r = in();
    var object = r.getObjectInstanceHandle();
    myFederate.requestDivestitureConfirmation(object, r.getAttributeHandleSet());
  }

  void attributeOwnershipAcquisitionNotification() throws FederateInternalError {
    DtMessageReader r = in();
    var object = r.getObjectInstanceHandle();
    var attributes = r.getAttributeHandleSet();
    myFederate.attributeOwnershipAcquisitionNotification(object, attributes, r.getBytes());
  }

  void attributeOwnershipUnavailable() throws FederateInternalError {
    DtMessageReader r = in();
    var object = r.getObjectInstanceHandle();
    myFederate.attributeOwnershipUnavailable(object, r.getAttributeHandleSet());
  }

  void requestAttributeOwnershipRelease() throws FederateInternalError {
    DtMessageReader r = in();
    var object = r.getObjectInstanceHandle();
    var attributes = r.getAttributeHandleSet();
    myFederate.requestAttributeOwnershipRelease(object, attributes, r.getBytes());
  }

  void confirmAttributeOwnershipAcquisitionCancellation() throws FederateInternalError {
    DtMessageReader r = in();
    var object = r.getObjectInstanceHandle();
    myFederate.confirmAttributeOwnershipAcquisitionCancellation(object, r.getAttributeHandleSet());
  }

  void informAttributeOwnership() throws FederateInternalError {
    DtMessageReader r = in();
    var object = r.getObjectInstanceHandle();
    var attribute = r.getAttributeHandle();
    myFederate.informAttributeOwnership(object, attribute, r.getFederateHandle());
  }

  void attributeIsNotOwned() throws FederateInternalError {
    DtMessageReader r = in();
    var object = r.getObjectInstanceHandle();
    myFederate.attributeIsNotOwned(object, r.getAttributeHandle());
  }

  void attributeIsOwnedByRTI() throws FederateInternalError {
    DtMessageReader r = in();
    var object = r.getObjectInstanceHandle();
    myFederate.attributeIsOwnedByRTI(object, r.getAttributeHandle());
  }

  // ---- time management ----

  void timeRegulationEnabled1(LogicalTime time) throws FederateInternalError {
    myFederate.timeRegulationEnabled(time);
  }

  void timeRegulationEnabled2() throws FederateInternalError {
    in();
    myFederate.timeRegulationEnabled(floatTime());
  }

  void timeRegulationEnabled3() throws FederateInternalError {
    in();
    myFederate.timeRegulationEnabled(integerTime());
  }

  void timeConstrainedEnabled1(LogicalTime time) throws FederateInternalError {
    myFederate.timeConstrainedEnabled(time);
  }

  void timeConstrainedEnabled2() throws FederateInternalError {
    in();
    myFederate.timeConstrainedEnabled(floatTime());
  }

  void timeConstrainedEnabled3() throws FederateInternalError {
    in();
    myFederate.timeConstrainedEnabled(integerTime());
  }

  void timeAdvanceGrant1(LogicalTime time) throws FederateInternalError {
    myFederate.timeAdvanceGrant(time);
  }

  void timeAdvanceGrant2() throws FederateInternalError {
    in();
    myFederate.timeAdvanceGrant(floatTime());
  }

  void timeAdvanceGrant3() throws FederateInternalError {
    in();
    myFederate.timeAdvanceGrant(integerTime());
  }

  void requestRetraction() throws FederateInternalError {
    myFederate.requestRetraction(in().getRetractionHandle());
  }
}
