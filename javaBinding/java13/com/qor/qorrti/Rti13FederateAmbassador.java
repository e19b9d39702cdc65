package com.qor.qorrti;

import hla.rti.FederateAmbassador;
import hla.rti.LogicalTime;
import hla.rti.LogicalTimeFactory;
import hla.rti.RTIexception;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;

/**
 * The Java end of the callbacks: libjbind13 writes each callback's arguments into messageBuf and calls the
 * method of the same name (numbered 1 for an encoded time, 2 for a double, 3 for none), which reads them and
 * calls the federate's own ambassador. An exception the federate throws goes back to the RTI.
 */
public class Rti13FederateAmbassador {
  // Read by the natives.
  protected final ByteBuffer messageBuf;
  private final Rti13Message myIn;
  private final FederateAmbassador myFederate;
  private final LogicalTimeFactory myTimeFactory;

  public Rti13FederateAmbassador(FederateAmbassador federate, LogicalTimeFactory timeFactory) {
    if (federate == null) throw new NullPointerException("the federate ambassador must not be null");
    messageBuf = ByteBuffer.allocateDirect(com.qor.qorrti.jni.RTIambassador.MESSAGE_BUFFER_SIZE)
                     .order(ByteOrder.nativeOrder());
    myIn = new Rti13Message(messageBuf);
    myFederate = federate;
    myTimeFactory = timeFactory != null ? timeFactory : new LogicalTimeDoubleFactory();
  }

  private Rti13Message in() {
    return myIn.answer();
  }

  private LogicalTime encodedTime(Rti13Message in) throws RTIexception {
    return myTimeFactory.decode(in.getBytes(), 0);
  }

  private LogicalTime doubleTime(Rti13Message in) throws RTIexception {
    return Rti13Times.time(myTimeFactory, in.getDouble());
  }

  private static Rti13EventRetractionHandle retraction(Rti13Message in) {
    int serial = in.getInt();
    return new Rti13EventRetractionHandle(serial, in.getInt());
  }

  // ---- federation management ----

  public void synchronizationPointRegistrationSucceeded() throws RTIexception {
    myFederate.synchronizationPointRegistrationSucceeded(in().getText());
  }

  public void synchronizationPointRegistrationFailed() throws RTIexception {
    myFederate.synchronizationPointRegistrationFailed(in().getText());
  }

  public void announceSynchronizationPoint() throws RTIexception {
    Rti13Message in = in();
    String label = in.getText();
    myFederate.announceSynchronizationPoint(label, in.getBytes());
  }

  public void federationSynchronized() throws RTIexception {
    myFederate.federationSynchronized(in().getText());
  }

  public void initiateFederateSave() throws RTIexception {
    myFederate.initiateFederateSave(in().getText());
  }

  public void federationSaved() throws RTIexception {
    myFederate.federationSaved();
  }

  public void federationNotSaved() throws RTIexception {
    myFederate.federationNotSaved();
  }

  public void requestFederationRestoreSucceeded() throws RTIexception {
    myFederate.requestFederationRestoreSucceeded(in().getText());
  }

  public void requestFederationRestoreFailed() throws RTIexception {
    Rti13Message in = in();
    String label = in.getText();
    myFederate.requestFederationRestoreFailed(label, in.getText());
  }

  public void federationRestoreBegun() throws RTIexception {
    myFederate.federationRestoreBegun();
  }

  public void initiateFederateRestore() throws RTIexception {
    Rti13Message in = in();
    String label = in.getText();
    myFederate.initiateFederateRestore(label, in.getInt());
  }

  public void federationRestored() throws RTIexception {
    myFederate.federationRestored();
  }

  public void federationNotRestored() throws RTIexception {
    myFederate.federationNotRestored();
  }

  // ---- declaration management ----

  public void startRegistrationForObjectClass() throws RTIexception {
    myFederate.startRegistrationForObjectClass(in().getInt());
  }

  public void stopRegistrationForObjectClass() throws RTIexception {
    myFederate.stopRegistrationForObjectClass(in().getInt());
  }

  public void turnInteractionsOn() throws RTIexception {
    myFederate.turnInteractionsOn(in().getInt());
  }

  public void turnInteractionsOff() throws RTIexception {
    myFederate.turnInteractionsOff(in().getInt());
  }

  // ---- object management ----

  public void discoverObjectInstance() throws RTIexception {
    Rti13Message in = in();
    int object = in.getInt();
    int cls = in.getInt();
    myFederate.discoverObjectInstance(object, cls, in.getText());
  }

  public void reflectAttributeValues1() throws RTIexception {
    Rti13Message in = in();
    int object = in.getInt();
    Rti13ReflectedAttributes values = new Rti13ReflectedAttributes(in);
    byte[] tag = in.getBytes();
    Rti13EventRetractionHandle handle = retraction(in);
    myFederate.reflectAttributeValues(object, values, tag, encodedTime(in), handle);
  }

  public void reflectAttributeValues2() throws RTIexception {
    Rti13Message in = in();
    int object = in.getInt();
    Rti13ReflectedAttributes values = new Rti13ReflectedAttributes(in);
    byte[] tag = in.getBytes();
    Rti13EventRetractionHandle handle = retraction(in);
    myFederate.reflectAttributeValues(object, values, tag, doubleTime(in), handle);
  }

  public void reflectAttributeValues3() throws RTIexception {
    Rti13Message in = in();
    int object = in.getInt();
    Rti13ReflectedAttributes values = new Rti13ReflectedAttributes(in);
    myFederate.reflectAttributeValues(object, values, in.getBytes());
  }

  public void receiveInteraction1() throws RTIexception {
    Rti13Message in = in();
    int cls = in.getInt();
    Rti13ReceivedInteraction values = new Rti13ReceivedInteraction(in);
    byte[] tag = in.getBytes();
    Rti13EventRetractionHandle handle = retraction(in);
    myFederate.receiveInteraction(cls, values, tag, encodedTime(in), handle);
  }

  public void receiveInteraction2() throws RTIexception {
    Rti13Message in = in();
    int cls = in.getInt();
    Rti13ReceivedInteraction values = new Rti13ReceivedInteraction(in);
    byte[] tag = in.getBytes();
    Rti13EventRetractionHandle handle = retraction(in);
    myFederate.receiveInteraction(cls, values, tag, doubleTime(in), handle);
  }

  public void receiveInteraction3() throws RTIexception {
    Rti13Message in = in();
    int cls = in.getInt();
    Rti13ReceivedInteraction values = new Rti13ReceivedInteraction(in);
    myFederate.receiveInteraction(cls, values, in.getBytes());
  }

  public void removeObjectInstance1() throws RTIexception {
    Rti13Message in = in();
    int object = in.getInt();
    byte[] tag = in.getBytes();
    Rti13EventRetractionHandle handle = retraction(in);
    myFederate.removeObjectInstance(object, tag, encodedTime(in), handle);
  }

  public void removeObjectInstance2() throws RTIexception {
    Rti13Message in = in();
    int object = in.getInt();
    byte[] tag = in.getBytes();
    Rti13EventRetractionHandle handle = retraction(in);
    myFederate.removeObjectInstance(object, tag, doubleTime(in), handle);
  }

  public void removeObjectInstance3() throws RTIexception {
    Rti13Message in = in();
    int object = in.getInt();
    myFederate.removeObjectInstance(object, in.getBytes());
  }

  public void attributesInScope() throws RTIexception {
    Rti13Message in = in();
    int object = in.getInt();
    myFederate.attributesInScope(object, in.getHandleSet());
  }

  public void attributesOutOfScope() throws RTIexception {
    Rti13Message in = in();
    int object = in.getInt();
    myFederate.attributesOutOfScope(object, in.getHandleSet());
  }

  public void provideAttributeValueUpdate() throws RTIexception {
    Rti13Message in = in();
    int object = in.getInt();
    myFederate.provideAttributeValueUpdate(object, in.getHandleSet());
  }

  public void turnUpdatesOnForObjectInstance() throws RTIexception {
    Rti13Message in = in();
    int object = in.getInt();
    myFederate.turnUpdatesOnForObjectInstance(object, in.getHandleSet());
  }

  public void turnUpdatesOffForObjectInstance() throws RTIexception {
    Rti13Message in = in();
    int object = in.getInt();
    myFederate.turnUpdatesOffForObjectInstance(object, in.getHandleSet());
  }

  // ---- ownership management ----

  public void requestAttributeOwnershipAssumption() throws RTIexception {
    Rti13Message in = in();
    int object = in.getInt();
    Rti13AttributeHandleSet set = in.getHandleSet();
    myFederate.requestAttributeOwnershipAssumption(object, set, in.getBytes());
  }

  public void attributeOwnershipDivestitureNotification() throws RTIexception {
    Rti13Message in = in();
    int object = in.getInt();
    myFederate.attributeOwnershipDivestitureNotification(object, in.getHandleSet());
  }

  public void attributeOwnershipAcquisitionNotification() throws RTIexception {
    Rti13Message in = in();
    int object = in.getInt();
    myFederate.attributeOwnershipAcquisitionNotification(object, in.getHandleSet());
  }

  public void attributeOwnershipUnavailable() throws RTIexception {
    Rti13Message in = in();
    int object = in.getInt();
    myFederate.attributeOwnershipUnavailable(object, in.getHandleSet());
  }

  public void requestAttributeOwnershipRelease() throws RTIexception {
    Rti13Message in = in();
    int object = in.getInt();
    Rti13AttributeHandleSet set = in.getHandleSet();
    myFederate.requestAttributeOwnershipRelease(object, set, in.getBytes());
  }

  public void confirmAttributeOwnershipAcquisitionCancellation() throws RTIexception {
    Rti13Message in = in();
    int object = in.getInt();
    myFederate.confirmAttributeOwnershipAcquisitionCancellation(object, in.getHandleSet());
  }

  public void informAttributeOwnership() throws RTIexception {
    Rti13Message in = in();
    int object = in.getInt();
    int attribute = in.getInt();
    myFederate.informAttributeOwnership(object, attribute, in.getInt());
  }

  public void attributeIsNotOwned() throws RTIexception {
    Rti13Message in = in();
    int object = in.getInt();
    myFederate.attributeIsNotOwned(object, in.getInt());
  }

  public void attributeOwnedByRTI() throws RTIexception {
    Rti13Message in = in();
    int object = in.getInt();
    myFederate.attributeOwnedByRTI(object, in.getInt());
  }

  // ---- time management ----

  public void timeRegulationEnabled1() throws RTIexception {
    myFederate.timeRegulationEnabled(encodedTime(in()));
  }

  public void timeRegulationEnabled2() throws RTIexception {
    myFederate.timeRegulationEnabled(doubleTime(in()));
  }

  public void timeConstrainedEnabled1() throws RTIexception {
    myFederate.timeConstrainedEnabled(encodedTime(in()));
  }

  public void timeConstrainedEnabled2() throws RTIexception {
    myFederate.timeConstrainedEnabled(doubleTime(in()));
  }

  public void timeAdvanceGrant1() throws RTIexception {
    myFederate.timeAdvanceGrant(encodedTime(in()));
  }

  public void timeAdvanceGrant2() throws RTIexception {
    myFederate.timeAdvanceGrant(doubleTime(in()));
  }

  public void requestRetraction() throws RTIexception {
    myFederate.requestRetraction(retraction(in()));
  }
}
