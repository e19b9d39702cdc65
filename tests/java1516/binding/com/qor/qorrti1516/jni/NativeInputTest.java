package com.qor.qorrti1516.jni;

import com.qor.qorrti1516.DtRTIambassador;
import hla.rti1516.RTIambassador;
import hla.rti1516.jlc.RtiFactory;
import hla.rti1516.jlc.RtiFactoryFactory;
import java.util.ArrayList;
import java.util.List;

/**
 * The natives of libjbind2000 from Java, before any federation: the identification texts, the exceptions of a
 * federate that has not joined, malformed messages read as defaults for the service to judge, and input refused
 * with a clear Java exception: a number beyond its enumeration type, a null time or lookahead, a federate
 * ambassador without its buffer, and values kept after the ambassador was released.
 */
public final class NativeInputTest {
  private static int ourPassed;
  private static final List<String> ourFailed = new ArrayList<>();

  private interface Step {
    void run() throws Throwable;
  }

  private static void check(String what, boolean condition) {
    if (condition) {
      ++ourPassed;
    } else {
      ourFailed.add(what);
      System.out.println("FAILED " + what);
    }
  }

  // The step raises a throwable of that class whose message holds the text.
  private static void raises(String what, Class<? extends Throwable> expected, String text, Step step) {
    try {
      step.run();
      check(what + ": nothing raised", false);
    } catch (Throwable raised) {
      boolean matches = expected.isInstance(raised) && raised.getMessage() != null
          && raised.getMessage().contains(text);
      if (!matches) System.out.println("  " + what + " raised " + raised);
      check(what, matches);
    }
  }

  // A handle's value in the order the natives write it.
  private static int network(int value) {
    return java.nio.ByteOrder.nativeOrder() == java.nio.ByteOrder.LITTLE_ENDIAN ? Integer.reverseBytes(value) : value;
  }

  public static void main(String[] args) throws Throwable {
    RtiFactory factory = RtiFactoryFactory.getRtiFactory();
    check("the RTI's name", "QOR RTI".equals(factory.RtiName()));
    check("the RTI's version", factory.RtiVersion().startsWith("4.6.1 HLA 1516-2000 "));
    RTIambassador rti = factory.createRtiAmbassador();
    check("the binding's text", "QOR RTI 1516 DLC Java Bindings".equals(rti.getHLAversion()));

    raises("a name before join", hla.rti1516.FederateNotExecutionMember.class, "",
        () -> rti.getObjectClassHandle("Vehicle"));
    raises("a null time", NullPointerException.class, "the logical time must not be null",
        () -> rti.timeAdvanceRequest(null));
    raises("a null lookahead", NullPointerException.class, "the lookahead must not be null",
        () -> rti.enableTimeRegulation(null));

    DtJniRTIambassador jni = new DtJniRTIambassador();
    hla.rti1516.LogicalTime time = new com.qor.qorrti1516.time.DtLogicalTimeDouble(1.0);
    hla.rti1516.LogicalTimeInterval lookahead = new com.qor.qorrti1516.time.DtLogicalTimeDoubleInterval(1.0);
    DtMessage m = jni.message();
    // Counts and lengths that are negative or run past the buffer read as defaults and reach the service, which
    // judges them (here: a federate not joined); a number beyond its enumeration type's values never does.
    Object[][] malformed = {
        {"a negative name count", (Step) () -> jni.getObjectClassHandle(m.start().putInt(-1).nativePtr())},
        {"a name count past the buffer",
            (Step) () -> jni.getObjectClassHandle(m.start().putInt(DtJniRTIambassador.MESSAGE_BUFFER_SIZE).nativePtr())},
        {"a negative attribute count", (Step) () -> jni.publishObjectClassAttributes(m.start().putInt(7).putInt(-3).nativePtr())},
        {"an attribute count past the buffer",
            (Step) () -> jni.publishObjectClassAttributes(m.start().putInt(7).putInt(Integer.MAX_VALUE).putInt(1).nativePtr())},
        {"a negative value length",
            (Step) () -> jni.updateAttributeValues(m.start().putInt(7).putInt(1).putInt(2).putInt(-8).nativePtr())},
        {"a value count past the buffer",
            (Step) () -> jni.updateAttributeValues(m.start().putInt(7).putInt(Integer.MAX_VALUE).nativePtr())},
        {"a negative parameter count", (Step) () -> jni.sendInteraction(m.start().putInt(3).putInt(-2).nativePtr())},
        {"a negative region count",
            (Step) () -> jni.sendInteractionWithRegions(time, m.start().putInt(3).putInt(0).putInt(-1).nativePtr())},
        {"a pair count past the buffer",
            (Step) () -> jni.subscribeObjectClassAttributesWithRegions(m.start().putInt(3).putInt(Integer.MAX_VALUE).nativePtr())},
        {"a resign action within its type but no enumerator",
            (Step) () -> jni.resignFederationExecution(m.start().putInt(6).nativePtr())},
    };
    for (Object[] c : malformed) {
      raises(c[0] + " reaches the service", hla.rti1516.FederateNotExecutionMember.class, "", (Step) c[1]);
    }
    // A direct buffer is wrapped whatever its size, and a message it cannot hold reads as defaults; a buffer
    // that is not direct has no address to wrap.
    long small = DtJniRTIambassador.getMessageBufNativePtr(java.nio.ByteBuffer.allocateDirect(1), jni.nativePtr());
    check("a one-byte direct buffer is wrapped", small != 0);
    raises("a message in a one-byte buffer reaches the service", hla.rti1516.FederateNotExecutionMember.class, "",
        () -> jni.getObjectClassHandle(small));
    raises("a buffer that is not direct", hla.rti1516.RTIinternalError.class, "the message buffer is not a direct buffer",
        () -> DtJniRTIambassador.getMessageBufNativePtr(java.nio.ByteBuffer.allocate(16), jni.nativePtr()));
    m.start().putInt(9);
    raises("a resign action beyond its type", hla.rti1516.RTIinternalError.class,
        "the arguments of resignFederationExecution do not fit their message",
        () -> jni.resignFederationExecution(m.nativePtr()));
    // The transportation changes reach the service, which answers for a federate not joined; a type beyond its
    // values does not.
    m.start().putInt(5).putInt(1).putInt(1).putInt(2);
    raises("an attribute transportation change before join", hla.rti1516.FederateNotExecutionMember.class, "",
        () -> jni.changeAttributeTransportationType(m.nativePtr()));
    m.start().putInt(3).putInt(0);
    raises("an interaction transportation change before join", hla.rti1516.FederateNotExecutionMember.class, "",
        () -> jni.changeInteractionTransportationType(m.nativePtr()));
    m.start().putInt(3).putInt(7);
    raises("a transportation type beyond its type", hla.rti1516.RTIinternalError.class, "do not fit their message",
        () -> jni.changeInteractionTransportationType(m.nativePtr()));
    // The time forms of the factory natives refuse a null time after their arguments, before the service.
    Object[][] nullTime = {
        {"requestFederationSave", (Step) () -> jni.requestFederationSave(null, m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"updateAttributeValues", (Step) () -> jni.updateAttributeValues(null, m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"sendInteraction", (Step) () -> jni.sendInteraction(null, m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"deleteObjectInstance", (Step) () -> jni.deleteObjectInstance(null, m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"sendInteractionWithRegions", (Step) () -> jni.sendInteractionWithRegions(null, m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"nextMessageRequest", (Step) () -> jni.nextMessageRequest(null, jni.nativePtr())},
        {"modifyLookahead", (Step) () -> jni.modifyLookahead(null, jni.nativePtr())},
    };
    for (Object[] c : nullTime) {
      raises(c[0] + " with a null time", NullPointerException.class, "must not be null", (Step) c[1]);
    }
    // The evokes before join find no callback and write so over their arguments (a wait whose every byte is 1).
    double wait = Double.longBitsToDouble(0x0101010101010101L);
    jni.evokeCallback(m.start().putDouble(wait).nativePtr());
    check("an evoke before join writes that nothing is pending", !m.read().getBool());
    jni.evokeMultipleCallbacks(m.start().putDouble(wait).putDouble(wait).nativePtr());
    check("an evoke of several before join writes that nothing is pending", !m.read().getBool());
    // Every service native before join reaches its service, which answers FederateNotExecutionMember under that
    // name: on a message of zeros (handles 0, empty names, sets and data), or with the ambassador itself.
    Object[][] notJoined = {
        {"publishObjectClassAttributes", (Step) () -> jni.publishObjectClassAttributes(m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"unpublishObjectClass", (Step) () -> jni.unpublishObjectClass(m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"unpublishObjectClassAttributes", (Step) () -> jni.unpublishObjectClassAttributes(m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"publishInteractionClass", (Step) () -> jni.publishInteractionClass(m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"unpublishInteractionClass", (Step) () -> jni.unpublishInteractionClass(m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"subscribeObjectClassAttributes", (Step) () -> jni.subscribeObjectClassAttributes(m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"subscribeObjectClassAttributesPassively", (Step) () -> jni.subscribeObjectClassAttributesPassively(m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"unsubscribeObjectClass", (Step) () -> jni.unsubscribeObjectClass(m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"unsubscribeObjectClassAttributes", (Step) () -> jni.unsubscribeObjectClassAttributes(m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"subscribeInteractionClass", (Step) () -> jni.subscribeInteractionClass(m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"subscribeInteractionClassPassively", (Step) () -> jni.subscribeInteractionClassPassively(m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"unsubscribeInteractionClass", (Step) () -> jni.unsubscribeInteractionClass(m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"registerFederationSynchronizationPoint1", (Step) () -> jni.registerFederationSynchronizationPoint1(m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"registerFederationSynchronizationPoint2", (Step) () -> jni.registerFederationSynchronizationPoint2(m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"synchronizationPointAchieved", (Step) () -> jni.synchronizationPointAchieved(m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"requestFederationSave__J", (Step) () -> jni.requestFederationSave(m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"requestFederationRestore", (Step) () -> jni.requestFederationRestore(m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"unconditionalAttributeOwnershipDivestiture", (Step) () -> jni.unconditionalAttributeOwnershipDivestiture(m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"negotiatedAttributeOwnershipDivestiture", (Step) () -> jni.negotiatedAttributeOwnershipDivestiture(m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"confirmDivestiture", (Step) () -> jni.confirmDivestiture(m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"attributeOwnershipAcquisition", (Step) () -> jni.attributeOwnershipAcquisition(m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"attributeOwnershipAcquisitionIfAvailable", (Step) () -> jni.attributeOwnershipAcquisitionIfAvailable(m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"cancelNegotiatedAttributeOwnershipDivestiture", (Step) () -> jni.cancelNegotiatedAttributeOwnershipDivestiture(m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"cancelAttributeOwnershipAcquisition", (Step) () -> jni.cancelAttributeOwnershipAcquisition(m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"attributeOwnershipDivestitureIfWanted", (Step) () -> jni.attributeOwnershipDivestitureIfWanted(m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"queryAttributeOwnership", (Step) () -> jni.queryAttributeOwnership(m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"isAttributeOwnedByFederate", (Step) () -> jni.isAttributeOwnedByFederate(m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"getObjectClassHandle", (Step) () -> jni.getObjectClassHandle(m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"getInteractionClassHandle", (Step) () -> jni.getInteractionClassHandle(m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"getDimensionHandle", (Step) () -> jni.getDimensionHandle(m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"getAttributeHandle", (Step) () -> jni.getAttributeHandle(m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"getParameterHandle", (Step) () -> jni.getParameterHandle(m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"getObjectInstanceHandle", (Step) () -> jni.getObjectInstanceHandle(m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"getKnownObjectClassHandle", (Step) () -> jni.getKnownObjectClassHandle(m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"getAttributeName", (Step) () -> jni.getAttributeName(m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"getObjectClassName", (Step) () -> jni.getObjectClassName(m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"getInteractionClassName", (Step) () -> jni.getInteractionClassName(m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"getParameterName", (Step) () -> jni.getParameterName(m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"getObjectInstanceName", (Step) () -> jni.getObjectInstanceName(m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"getDimensionName", (Step) () -> jni.getDimensionName(m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"reserveObjectInstanceName", (Step) () -> jni.reserveObjectInstanceName(m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"registerObjectInstance1", (Step) () -> jni.registerObjectInstance1(m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"registerObjectInstance2", (Step) () -> jni.registerObjectInstance2(m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"localDeleteObjectInstance", (Step) () -> jni.localDeleteObjectInstance(m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"deleteObjectInstance__J", (Step) () -> jni.deleteObjectInstance(m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"requestInstanceAttributeValueUpdate", (Step) () -> jni.requestInstanceAttributeValueUpdate(m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"requestClassAttributeValueUpdate", (Step) () -> jni.requestClassAttributeValueUpdate(m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"createRegion", (Step) () -> jni.createRegion(m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"commitRegionModifications", (Step) () -> jni.commitRegionModifications(m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"deleteRegion", (Step) () -> jni.deleteRegion(m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"getRangeBounds", (Step) () -> jni.getRangeBounds(m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"setRangeBounds", (Step) () -> jni.setRangeBounds(m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"getDimensionUpperBound", (Step) () -> jni.getDimensionUpperBound(m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"getAvailableDimensionsForClassAttribute", (Step) () -> jni.getAvailableDimensionsForClassAttribute(m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"getAvailableDimensionsForInteractionClass", (Step) () -> jni.getAvailableDimensionsForInteractionClass(m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"getDimensionHandleSet", (Step) () -> jni.getDimensionHandleSet(m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"getTransportationType", (Step) () -> jni.getTransportationType(m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"getOrderType", (Step) () -> jni.getOrderType(m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"normalizeFederateHandle", (Step) () -> jni.normalizeFederateHandle(m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"associateRegionsForUpdates", (Step) () -> jni.associateRegionsForUpdates(m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"unassociateRegionsForUpdates", (Step) () -> jni.unassociateRegionsForUpdates(m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"subscribeObjectClassAttributesWithRegions", (Step) () -> jni.subscribeObjectClassAttributesWithRegions(m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"subscribeObjectClassAttributesPassivelyWithRegions", (Step) () -> jni.subscribeObjectClassAttributesPassivelyWithRegions(m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"unsubscribeObjectClassAttributesWithRegions", (Step) () -> jni.unsubscribeObjectClassAttributesWithRegions(m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"subscribeInteractionClassWithRegions", (Step) () -> jni.subscribeInteractionClassWithRegions(m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"subscribeInteractionClassPassivelyWithRegions", (Step) () -> jni.subscribeInteractionClassPassivelyWithRegions(m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"unsubscribeInteractionClassWithRegions", (Step) () -> jni.unsubscribeInteractionClassWithRegions(m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"requestAttributeValueUpdateWithRegions", (Step) () -> jni.requestAttributeValueUpdateWithRegions(m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"updateAttributeValues__J", (Step) () -> jni.updateAttributeValues(m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"sendInteraction__J", (Step) () -> jni.sendInteraction(m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"registerObjectInstanceWithRegions1", (Step) () -> jni.registerObjectInstanceWithRegions1(m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"registerObjectInstanceWithRegions2", (Step) () -> jni.registerObjectInstanceWithRegions2(m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"sendInteractionWithRegions__J", (Step) () -> jni.sendInteractionWithRegions(m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"requestFederationSave(time)", (Step) () -> jni.requestFederationSave(time, m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"updateAttributeValues(time)", (Step) () -> jni.updateAttributeValues(time, m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"sendInteraction(time)", (Step) () -> jni.sendInteraction(time, m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"deleteObjectInstance(time)", (Step) () -> jni.deleteObjectInstance(time, m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"sendInteractionWithRegions(time)", (Step) () -> jni.sendInteractionWithRegions(time, m.start().putInt(0).putInt(0).putInt(0).putInt(0).nativePtr())},
        {"enableTimeRegulation", (Step) () -> jni.enableTimeRegulation(lookahead, jni.nativePtr())},
        {"modifyLookahead", (Step) () -> jni.modifyLookahead(lookahead, jni.nativePtr())},
        {"timeAdvanceRequest", (Step) () -> jni.timeAdvanceRequest(time, jni.nativePtr())},
        {"timeAdvanceRequestAvailable", (Step) () -> jni.timeAdvanceRequestAvailable(time, jni.nativePtr())},
        {"nextMessageRequest", (Step) () -> jni.nextMessageRequest(time, jni.nativePtr())},
        {"nextMessageRequestAvailable", (Step) () -> jni.nextMessageRequestAvailable(time, jni.nativePtr())},
        {"flushQueueRequest", (Step) () -> jni.flushQueueRequest(time, jni.nativePtr())},
        {"queryLogicalTime", (Step) () -> jni.queryLogicalTime(jni.nativePtr())},
        {"queryLookahead", (Step) () -> jni.queryLookahead(jni.nativePtr())},
        {"queryGALT", (Step) () -> jni.queryGALT(jni.nativePtr())},
        {"queryLITS", (Step) () -> jni.queryLITS(jni.nativePtr())},
        {"enableCallbacks", (Step) () -> jni.enableCallbacks(jni.nativePtr())},
        {"disableCallbacks", (Step) () -> jni.disableCallbacks(jni.nativePtr())},
        {"federateSaveBegun", (Step) () -> jni.federateSaveBegun(jni.nativePtr())},
        {"federateSaveComplete", (Step) () -> jni.federateSaveComplete(jni.nativePtr())},
        {"federateSaveNotComplete", (Step) () -> jni.federateSaveNotComplete(jni.nativePtr())},
        {"queryFederationSaveStatus", (Step) () -> jni.queryFederationSaveStatus(jni.nativePtr())},
        {"federateRestoreComplete", (Step) () -> jni.federateRestoreComplete(jni.nativePtr())},
        {"federateRestoreNotComplete", (Step) () -> jni.federateRestoreNotComplete(jni.nativePtr())},
        {"queryFederationRestoreStatus", (Step) () -> jni.queryFederationRestoreStatus(jni.nativePtr())},
        {"disableTimeRegulation", (Step) () -> jni.disableTimeRegulation(jni.nativePtr())},
        {"enableTimeConstrained", (Step) () -> jni.enableTimeConstrained(jni.nativePtr())},
        {"disableTimeConstrained", (Step) () -> jni.disableTimeConstrained(jni.nativePtr())},
        {"enableAsynchronousDelivery", (Step) () -> jni.enableAsynchronousDelivery(jni.nativePtr())},
        {"disableAsynchronousDelivery", (Step) () -> jni.disableAsynchronousDelivery(jni.nativePtr())},
        {"enableObjectClassRelevanceAdvisorySwitch", (Step) () -> jni.enableObjectClassRelevanceAdvisorySwitch(jni.nativePtr())},
        {"disableObjectClassRelevanceAdvisorySwitch", (Step) () -> jni.disableObjectClassRelevanceAdvisorySwitch(jni.nativePtr())},
        {"enableAttributeRelevanceAdvisorySwitch", (Step) () -> jni.enableAttributeRelevanceAdvisorySwitch(jni.nativePtr())},
        {"disableAttributeRelevanceAdvisorySwitch", (Step) () -> jni.disableAttributeRelevanceAdvisorySwitch(jni.nativePtr())},
        {"enableAttributeScopeAdvisorySwitch", (Step) () -> jni.enableAttributeScopeAdvisorySwitch(jni.nativePtr())},
        {"disableAttributeScopeAdvisorySwitch", (Step) () -> jni.disableAttributeScopeAdvisorySwitch(jni.nativePtr())},
        {"enableInteractionRelevanceAdvisorySwitch", (Step) () -> jni.enableInteractionRelevanceAdvisorySwitch(jni.nativePtr())},
        {"disableInteractionRelevanceAdvisorySwitch", (Step) () -> jni.disableInteractionRelevanceAdvisorySwitch(jni.nativePtr())},
    };
    for (Object[] c : notJoined) {
      raises(c[0] + " before join", hla.rti1516.FederateNotExecutionMember.class, "", (Step) c[1]);
    }
    m.start().putString("type").putString("federation");
    raises("a federate ambassador without its buffer", hla.rti1516.RTIinternalError.class,
        "failed to construct C++ federate ambassador", () -> jni.joinFederationExecution(new Object(), m.nativePtr()));
    m.start().putString("type").putString("federation");
    raises("a null federate ambassador", hla.rti1516.RTIinternalError.class,
        "failed to construct C++ federate ambassador", () -> jni.joinFederationExecution(null, m.nativePtr()));

    // Handles as the natives write them (in their own, network order), read again and again: each keeps its value
    // and kind; empty data is an empty array, other data its bytes.
    m.start();
    for (int value : new int[] {5, 5, 0x80000001, 5}) m.putInt(network(value));
    m.putInt(network(5)).putInt(network(5)).putBytes(new byte[0]).putBytes(new byte[] {1, 2});
    m.read();
    com.qor.qorrti1516.DtObjectInstanceHandle first = m.getObjectInstanceHandle();
    com.qor.qorrti1516.DtObjectInstanceHandle again = m.getObjectInstanceHandle();
    com.qor.qorrti1516.DtObjectInstanceHandle other = m.getObjectInstanceHandle();
    com.qor.qorrti1516.DtObjectInstanceHandle back = m.getObjectInstanceHandle();
    check("a handle read twice keeps its value", first.value() == 5 && again.value() == 5 && again.equals(first));
    check("a handle of another value has that value", other.value() == 0x80000001 && !other.equals(first));
    check("the first value read again after another", back.value() == 5 && back.equals(first));
    Object attribute = m.getAttributeHandle();
    Object parameter = m.getParameterHandle();
    check("handles of other kinds keep their kinds",
        attribute instanceof com.qor.qorrti1516.DtAttributeHandle && ((com.qor.qorrti1516.DtHandle) attribute).value() == 5
            && parameter instanceof com.qor.qorrti1516.DtParameterHandle && !attribute.equals(parameter));
    byte[] empty = m.getBytes();
    byte[] data = m.getBytes();
    check("empty data reads as an empty array", empty != null && empty.length == 0);
    check("data reads as its bytes", java.util.Arrays.equals(new byte[] {1, 2}, data));

    // After release every value Java kept is refused, not followed into freed memory.
    long ambassador = jni.nativePtr();
    long buffer = m.nativePtr();
    jni.close();
    m.start().putString("Vehicle");
    raises("a buffer kept after release", hla.rti1516.RTIinternalError.class, "has been released",
        () -> jni.getObjectClassHandle(buffer));
    raises("an ambassador kept after release", hla.rti1516.RTIinternalError.class, "has been released",
        () -> jni.enableCallbacks(ambassador));
    DtJniRTIambassador.finalize(ambassador);
    DtJniRTIambassador.finalize(0);
    check("releasing twice or nothing is harmless", true);
    ((DtRTIambassador) rti).close();
    raises("a service after close", hla.rti1516.RTIinternalError.class, "has been released",
        () -> rti.getObjectClassHandle("Vehicle"));

    System.out.println(ourPassed + " passed, " + ourFailed.size() + " failed");
    System.exit(ourFailed.isEmpty() ? 0 : 1);
  }
}
