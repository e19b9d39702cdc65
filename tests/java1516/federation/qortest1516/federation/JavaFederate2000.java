package qortest1516.federation;

import hla.rti1516.AttributeHandle;
import hla.rti1516.AttributeHandleSet;
import hla.rti1516.AttributeHandleValueMap;
import hla.rti1516.FederateHandle;
import hla.rti1516.FederateHandleSaveStatusPair;
import hla.rti1516.FederatesCurrentlyJoined;
import hla.rti1516.FederationExecutionAlreadyExists;
import hla.rti1516.InteractionClassHandle;
import hla.rti1516.LogicalTime;
import hla.rti1516.LogicalTimeInterval;
import hla.rti1516.MobileFederateServices;
import hla.rti1516.ObjectClassHandle;
import hla.rti1516.ObjectInstanceHandle;
import hla.rti1516.OrderType;
import hla.rti1516.ParameterHandle;
import hla.rti1516.ParameterHandleValueMap;
import hla.rti1516.RTIambassador;
import hla.rti1516.RTIexception;
import hla.rti1516.ResignAction;
import hla.rti1516.TransportationType;
import hla.rti1516.jlc.NullFederateAmbassador;
import hla.rti1516.jlc.RtiFactory;
import hla.rti1516.jlc.RtiFactoryFactory;
import java.io.File;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;
import java.util.function.BooleanSupplier;

/**
 * A federate written only to the standard 1516-2000 API. The leader creates the federation, publishes the
 * vehicle and registers one, updates it, and at the end sends the interaction on which the follower resigns
 * from inside its callback; the follower subscribes, reflects and answers with an interaction. Through the
 * dorazad both also synchronize, save and restore, and advance in time with a time-stamped update. Each prints
 * every callback it receives as a line "cb name arguments".
 *
 * <p>Arguments: leader|follower, the FDD, the federation name, dorazad|nodorazad.
 */
public final class JavaFederate2000 extends NullFederateAmbassador {
  static final byte[] SPEED = {0, 1, (byte) 0xfe, (byte) 0xff, 's'};
  static final byte[] TARGET = {(byte) 0xff, 0, 't'};
  static final byte[] STOP = {'s', 't', 'o', 'p'};
  static final byte[] TIMED = {'a', 't', '2'};
  static final byte[] TICK = {'t', 'i', 'c', 'k'};

  private final List<String> myEvents = new ArrayList<>();
  private RTIambassador myRti;
  private ParameterHandle myTarget;
  private boolean myResigned;
  private ObjectInstanceHandle myDiscovered;

  static String hex(byte[] bytes) {
    StringBuilder text = new StringBuilder();
    for (byte b : bytes) text.append(String.format("%02x", b & 0xff));
    return text.toString();
  }

  static String text(byte[] bytes) {
    return new String(bytes, StandardCharsets.ISO_8859_1);
  }

  private synchronized void event(String line) {
    myEvents.add(line);
    System.out.println("cb " + line);
    System.out.flush();
  }

  private synchronized boolean seen(String lead) {
    for (String e : myEvents) if (e.startsWith(lead)) return true;
    return false;
  }

  // Evokes until the condition holds; fails after 60 seconds.
  private void await(BooleanSupplier condition, String what) throws Exception {
    long end = System.nanoTime() + 60_000_000_000L;
    while (!condition.getAsBoolean()) {
      if (System.nanoTime() > end) throw new IllegalStateException("timed out waiting for " + what);
      myRti.evokeMultipleCallbacks(0.02, 0.05);
    }
  }

  private void awaitEvent(String lead) throws Exception {
    await(() -> seen(lead), lead);
  }

  // ---- callbacks ----

  @Override
  public void synchronizationPointRegistrationSucceeded(String label) {
    event("synchronizationPointRegistrationSucceeded " + label);
  }

  @Override
  public void announceSynchronizationPoint(String label, byte[] tag) {
    event("announceSynchronizationPoint " + label + " " + text(tag));
  }

  @Override
  public void federationSynchronized(String label) {
    event("federationSynchronized " + label);
  }

  @Override
  public void initiateFederateSave(String label) {
    event("initiateFederateSave " + label);
  }

  @Override
  public void federationSaved() {
    event("federationSaved");
  }

  @Override
  public void federationSaveStatusResponse(FederateHandleSaveStatusPair[] response) {
    StringBuilder line = new StringBuilder("federationSaveStatusResponse " + response.length);
    for (FederateHandleSaveStatusPair pair : response) line.append(' ').append(pair.status);
    event(line.toString());
  }

  @Override
  public void requestFederationRestoreSucceeded(String label) {
    event("requestFederationRestoreSucceeded " + label);
  }

  @Override
  public void federationRestoreBegun() {
    event("federationRestoreBegun");
  }

  @Override
  public void initiateFederateRestore(String label, FederateHandle handle) {
    event("initiateFederateRestore " + label + " " + (handle != null));
  }

  @Override
  public void federationRestored() {
    event("federationRestored");
  }

  @Override
  public void startRegistrationForObjectClass(ObjectClassHandle theClass) {
    event("startRegistrationForObjectClass " + name(() -> myRti.getObjectClassName(theClass)));
  }

  @Override
  public void turnInteractionsOn(InteractionClassHandle theHandle) {
    event("turnInteractionsOn");
  }

  @Override
  public void objectInstanceNameReservationSucceeded(String name) {
    event("objectInstanceNameReservationSucceeded " + name);
  }

  @Override
  public void discoverObjectInstance(ObjectInstanceHandle object, ObjectClassHandle cls, String name) {
    myDiscovered = object;
    event("discoverObjectInstance " + name + " " + name(() -> myRti.getObjectClassName(cls)));
  }

  @Override
  public void reflectAttributeValues(ObjectInstanceHandle object, AttributeHandleValueMap values, byte[] tag,
      OrderType sent, TransportationType transport) {
    for (AttributeHandleValueMap.Entry<AttributeHandle, byte[]> entry : values.entrySet())
      event("reflectAttributeValues " + hex(entry.getValue()) + " " + text(tag) + " " + sent + " " + transport);
  }

  @Override
  public void reflectAttributeValues(ObjectInstanceHandle object, AttributeHandleValueMap values, byte[] tag,
      OrderType sent, TransportationType transport, hla.rti1516.RegionHandleSet regions) {
    reflectAttributeValues(object, values, tag, sent, transport);
  }

  @Override
  public void provideAttributeValueUpdate(ObjectInstanceHandle object, AttributeHandleSet attributes, byte[] tag) {
    event("provideAttributeValueUpdate " + attributes.size() + " " + text(tag));
  }

  @Override
  public void synchronizationPointRegistrationFailed(String label,
      hla.rti1516.SynchronizationPointFailureReason reason) {
    event("synchronizationPointRegistrationFailed " + label + " " + reason);
  }

  @Override
  public void requestAttributeOwnershipRelease(ObjectInstanceHandle object, AttributeHandleSet attributes,
      byte[] tag) {
    event("requestAttributeOwnershipRelease " + attributes.size() + " " + text(tag));
  }

  @Override
  public void attributeOwnershipAcquisitionNotification(ObjectInstanceHandle object, AttributeHandleSet attributes,
      byte[] tag) {
    event("attributeOwnershipAcquisitionNotification " + attributes.size() + " " + text(tag));
  }

  @Override
  public void informAttributeOwnership(ObjectInstanceHandle object, AttributeHandle attribute, FederateHandle owner) {
    event("informAttributeOwnership " + (owner != null));
  }

  @Override
  public void reflectAttributeValues(ObjectInstanceHandle object, AttributeHandleValueMap values, byte[] tag,
      OrderType sent, TransportationType transport, LogicalTime time, OrderType received) {
    for (AttributeHandleValueMap.Entry<AttributeHandle, byte[]> entry : values.entrySet())
      event("reflectAttributeValues " + hex(entry.getValue()) + " " + text(tag) + " " + sent + " " + transport + " "
          + time + " " + received);
  }

  @Override
  public void reflectAttributeValues(ObjectInstanceHandle object, AttributeHandleValueMap values, byte[] tag,
      OrderType sent, TransportationType transport, LogicalTime time, OrderType received,
      hla.rti1516.MessageRetractionHandle retraction) {
    reflectAttributeValues(object, values, tag, sent, transport, time, received);
  }

  @Override
  public void receiveInteraction(InteractionClassHandle cls, ParameterHandleValueMap values, byte[] tag,
      OrderType sent, TransportationType transport) {
    byte[] target = values.get(myTarget);
    event("receiveInteraction " + (target == null ? "none" : hex(target)) + " " + text(tag) + " " + sent);
    if (target != null && text(target).equals(text(STOP))) {
      // The follower leaves from inside the callback.
      try {
        myRti.resignFederationExecution(ResignAction.DELETE_OBJECTS_THEN_DIVEST);
        myResigned = true;
        event("resigned inside the callback");
      } catch (RTIexception failed) {
        event("resign refused " + failed);
      }
    }
  }

  @Override
  public void removeObjectInstance(ObjectInstanceHandle object, byte[] tag, OrderType sent) {
    event("removeObjectInstance " + text(tag) + " " + sent);
  }

  @Override
  public void timeRegulationEnabled(LogicalTime time) {
    event("timeRegulationEnabled " + time);
  }

  @Override
  public void timeConstrainedEnabled(LogicalTime time) {
    event("timeConstrainedEnabled " + time);
  }

  @Override
  public void timeAdvanceGrant(LogicalTime time) {
    event("timeAdvanceGrant " + time);
  }

  private interface Lookup {
    String get() throws RTIexception;
  }

  private static String name(Lookup lookup) {
    try {
      return lookup.get();
    } catch (RTIexception failed) {
      return "?" + failed;
    }
  }

  // ---- the steps ----

  private void saveAndRestore(boolean leader) throws Exception {
    if (leader) myRti.requestFederationSave("save-1");
    awaitEvent("initiateFederateSave save-1");
    // While the save runs the restore status is not to be had, and while the restore runs the save status.
    if (leader) refused("queryFederationRestoreStatus", () -> myRti.queryFederationRestoreStatus());
    myRti.federateSaveBegun();
    myRti.federateSaveComplete();
    awaitEvent("federationSaved");
    if (leader) {
      myRti.queryFederationSaveStatus();
      awaitEvent("federationSaveStatusResponse ");
      myRti.requestFederationRestore("save-1");
      awaitEvent("requestFederationRestoreSucceeded save-1");
    }
    awaitEvent("federationRestoreBegun");
    awaitEvent("initiateFederateRestore save-1 true");
    if (leader) refused("queryFederationSaveStatus", () -> myRti.queryFederationSaveStatus());
    myRti.federateRestoreComplete();
    awaitEvent("federationRestored");
  }

  // Regulating and constrained with a lookahead of 1; the leader sends a time-stamped update at 2, both ask
  // for 5, and the follower must reflect it before its grant.
  private void advance(boolean leader, RtiFactory rti, ObjectInstanceHandle car, AttributeHandle speed)
      throws Exception {
    byte[] one = new byte[8];
    java.nio.ByteBuffer.wrap(one).putDouble(1.0);
    LogicalTimeInterval lookahead = rti.getLogicalTimeIntervalFactory().decode(one, 0);
    myRti.enableTimeRegulation(lookahead);
    awaitEvent("timeRegulationEnabled ");
    // The follower becomes constrained only once the leader regulates, which the leader tells it by an
    // interaction: else the follower could be granted 5 before the leader regulates, and the leader's regulation
    // would start beyond the time of its update. The leader sends that update only once the follower is
    // constrained, which the follower tells it in turn; a constrained federate receives such interactions only
    // while it advances, so the leader becomes constrained after it.
    ParameterHandleValueMap tick = myRti.getParameterHandleValueMapFactory().create(1);
    tick.put(myTarget, TICK);
    if (leader) {
      myRti.sendInteraction(myRti.getInteractionClassHandle("Fire"), tick,
          "regulating".getBytes(StandardCharsets.ISO_8859_1));
    } else {
      awaitEvent("receiveInteraction " + hex(TICK) + " regulating");
    }
    if (!leader) {
      myRti.enableTimeConstrained();
      awaitEvent("timeConstrainedEnabled ");
      myRti.sendInteraction(myRti.getInteractionClassHandle("Fire"), tick,
          "constrained".getBytes(StandardCharsets.ISO_8859_1));
    } else {
      awaitEvent("receiveInteraction " + hex(TICK) + " constrained");
      myRti.enableTimeConstrained();
      awaitEvent("timeConstrainedEnabled ");
    }
    LogicalTime start = myRti.queryLogicalTime();
    LogicalTime five = start.add(lookahead).add(lookahead).add(lookahead).add(lookahead).add(lookahead);
    hla.rti1516.MessageRetractionReturn timed = null;
    hla.rti1516.MessageRetractionReturn ordered = null;
    if (leader) {
      AttributeHandleValueMap values = myRti.getAttributeHandleValueMapFactory().create(1);
      values.put(speed, TIMED);
      timed = myRti.updateAttributeValues(car, values, "timed".getBytes(StandardCharsets.ISO_8859_1),
          start.add(lookahead).add(lookahead));
      // The position in time-stamp order: its update takes a retraction handle.
      AttributeHandle position = myRti.getAttributeHandle(myRti.getObjectClassHandle("Vehicle"), "position");
      AttributeHandleSet positions = myRti.getAttributeHandleSetFactory().create();
      positions.add(position);
      myRti.changeAttributeOrderType(car, positions, OrderType.TIMESTAMP);
      AttributeHandleValueMap where = myRti.getAttributeHandleValueMapFactory().create(1);
      where.put(position, "tso".getBytes(StandardCharsets.ISO_8859_1));
      ordered = myRti.updateAttributeValues(car, where, "ordered".getBytes(StandardCharsets.ISO_8859_1),
          start.add(lookahead).add(lookahead));
    }
    myRti.timeAdvanceRequest(five);
    awaitEvent("timeAdvanceGrant ");
    System.out.println("time now " + myRti.queryLogicalTime());
    if (leader) {
      retractUnassigned(myRti, timed);
      retractTooLate(myRti, ordered);
    }
    // Unconstrained again: the receive-order messages that end the run come whenever they arrive.
    myRti.disableTimeConstrained();
    myRti.disableTimeRegulation();
  }

  private interface Call {
    void run() throws Exception;
  }

  // A service the RTI refuses: the refusal reaches the Java federate as the hla.rti1516 class of its own name.
  private static void refused(String service, Call call) {
    try {
      call.run();
      System.out.println(service + " not refused");
    } catch (Exception refusal) {
      System.out.println("refused " + service + " " + refusal.getClass().getName());
    }
  }

  // Joined, owning the instance's attributes, with no save, restore, acquisition or regulation under way; time
  // management is on only in the federations of the dorazad.
  private void refusedWhileOwning(ObjectInstanceHandle car, AttributeHandleSet attributes, boolean timed) {
    byte[] tag = "no".getBytes(StandardCharsets.ISO_8859_1);
    refused("federateSaveBegun", () -> myRti.federateSaveBegun());
    refused("federateRestoreComplete", () -> myRti.federateRestoreComplete());
    refused("confirmDivestiture", () -> myRti.confirmDivestiture(car, attributes, tag));
    refused("attributeOwnershipAcquisition", () -> myRti.attributeOwnershipAcquisition(car, attributes, tag));
    refused("cancelAttributeOwnershipAcquisition", () -> myRti.cancelAttributeOwnershipAcquisition(car, attributes));
    if (timed) refused("disableTimeRegulation", () -> myRti.disableTimeRegulation());
  }

  // The update went in receive order and so took no retraction handle: the handle it answered is refused.
  private static void retractUnassigned(RTIambassador rti, hla.rti1516.MessageRetractionReturn timed) {
    refused("retract " + timed.retractionHandleIsValid, () -> rti.retract(timed.handle));
  }

  // The time-stamped update lies behind the grant: its retraction is refused.
  private static void retractTooLate(RTIambassador rti, hla.rti1516.MessageRetractionReturn ordered) {
    refused("retract " + ordered.retractionHandleIsValid, () -> rti.retract(ordered.handle));
  }

  private void run(String role, String fdd, String federation, boolean dorazad) throws Exception {
    boolean leader = role.equals("leader");
    String name = leader ? "JavaLeader" : "JavaFollower";
    RtiFactory rti = RtiFactoryFactory.getRtiFactory();
    myRti = rti.createRtiAmbassador();
    System.out.println("rti " + rti.RtiName() + " / " + myRti.getHLAversion());
    try {
      myRti.createFederationExecution(federation, new File(fdd).toURI().toURL());
    } catch (FederationExecutionAlreadyExists exists) {
      System.out.println("federation exists already");
    }
    FederateHandle self = myRti.joinFederationExecution(name, federation, this,
        new MobileFederateServices(rti.getLogicalTimeFactory(), rti.getLogicalTimeIntervalFactory()));
    System.out.println("joined " + name + " " + (self != null));
    System.out.flush();

    ObjectClassHandle vehicle = myRti.getObjectClassHandle("Vehicle");
    AttributeHandle speed = myRti.getAttributeHandle(vehicle, "speed");
    InteractionClassHandle fire = myRti.getInteractionClassHandle("Fire");
    myTarget = myRti.getParameterHandle(fire, "target");
    AttributeHandle position = myRti.getAttributeHandle(vehicle, "position");
    AttributeHandleSet attributes = myRti.getAttributeHandleSetFactory().create();
    attributes.add(speed);
    System.out.println("names " + myRti.getObjectClassName(vehicle) + " "
        + myRti.getObjectClassHandle("Vehicle").equals(vehicle));
    System.out.println("names " + myRti.getAttributeName(vehicle, speed) + " " + myRti.getInteractionClassName(fire)
        + " " + myRti.getParameterName(fire, myTarget));
    try {
      myRti.getObjectClassHandle("NoSuchClass");
      System.out.println("not refused getObjectClassHandle");
    } catch (hla.rti1516.NameNotFound missing) {
      System.out.println("refused " + missing.getClass().getName());
    }
    System.out.println("types "
        + myRti.getTransportationType(myRti.getTransportationName(TransportationType.HLA_BEST_EFFORT)) + " "
        + myRti.getOrderType(myRti.getOrderName(OrderType.TIMESTAMP)) + " "
        + myRti.normalizeServiceGroup(hla.rti1516.ServiceGroup.TIME_MANAGEMENT) + " "
        + (myRti.normalizeFederateHandle(self) != 0));
    // Switched on twice, the switch says it is on already.
    try {
      myRti.enableInteractionRelevanceAdvisorySwitch();
    } catch (hla.rti1516.InteractionRelevanceAdvisorySwitchIsOn on) {
      // on from the start
    }
    try {
      myRti.enableInteractionRelevanceAdvisorySwitch();
      System.out.println("not refused enableInteractionRelevanceAdvisorySwitch");
    } catch (hla.rti1516.InteractionRelevanceAdvisorySwitchIsOn on) {
      System.out.println("refused " + on.getClass().getName());
    }
    myRti.publishInteractionClass(fire);
    myRti.subscribeInteractionClass(fire);
    if (leader) {
      AttributeHandleSet published = myRti.getAttributeHandleSetFactory().create();
      published.add(speed);
      published.add(position);
      myRti.publishObjectClassAttributes(vehicle, published);
      awaitEvent("startRegistrationForObjectClass HLAobjectRoot.Vehicle");
      if (dorazad) {
        myRti.registerFederationSynchronizationPoint("ready", "from-leader".getBytes(StandardCharsets.ISO_8859_1));
        awaitEvent("synchronizationPointRegistrationSucceeded ready");
        // The label once more: refused as not unique.
        myRti.registerFederationSynchronizationPoint("ready", new byte[0]);
        awaitEvent("synchronizationPointRegistrationFailed ready");
      }
    } else {
      myRti.subscribeObjectClassAttributes(vehicle, attributes);
      if (dorazad) {
        // The position only within the follower's region.
        hla.rti1516.DimensionHandle range = myRti.getDimensionHandle("Range");
        hla.rti1516.DimensionHandleSet dimensions = myRti.getDimensionHandleSetFactory().create();
        dimensions.add(range);
        hla.rti1516.RegionHandle region = myRti.createRegion(dimensions);
        myRti.setRangeBounds(region, range, new hla.rti1516.RangeBounds(0, 50));
        hla.rti1516.RegionHandleSet regions = myRti.getRegionHandleSetFactory().create();
        regions.add(region);
        myRti.commitRegionModifications(regions);
        AttributeHandleSet where = myRti.getAttributeHandleSetFactory().create();
        where.add(position);
        hla.rti1516.AttributeSetRegionSetPairList pairs = myRti.getAttributeSetRegionSetPairListFactory().create(1);
        pairs.add(new hla.rti1516.AttributeRegionAssociation(where, regions));
        myRti.subscribeObjectClassAttributesWithRegions(vehicle, pairs);
      }
    }
    if (dorazad) {
      awaitEvent("announceSynchronizationPoint ready from-leader");
      myRti.synchronizationPointAchieved("ready");
      awaitEvent("federationSynchronized ready");
      saveAndRestore(leader);
    }
    ObjectInstanceHandle car = null;
    if (leader) {
      myRti.reserveObjectInstanceName("Car-1");
      awaitEvent("objectInstanceNameReservationSucceeded Car-1");
      car = myRti.registerObjectInstance(vehicle, "Car-1");
      System.out.println("instance " + myRti.getObjectInstanceName(car) + " "
          + myRti.getObjectInstanceHandle("Car-1").equals(car) + " "
          + myRti.getKnownObjectClassHandle(car).equals(vehicle));
      refusedWhileOwning(car, attributes, dorazad);
      AttributeHandleValueMap values = myRti.getAttributeHandleValueMapFactory().create(1);
      values.put(speed, SPEED);
      myRti.updateAttributeValues(car, values, "first".getBytes(StandardCharsets.ISO_8859_1));
      awaitEvent("receiveInteraction " + hex(TARGET) + " shot");
      awaitEvent("provideAttributeValueUpdate 1 again");
      if (dorazad) {
        // The position goes out in a region that overlaps the follower's.
        hla.rti1516.DimensionHandle range = myRti.getDimensionHandle("Range");
        hla.rti1516.DimensionHandleSet dimensions = myRti.getDimensionHandleSetFactory().create();
        dimensions.add(range);
        hla.rti1516.RegionHandle region = myRti.createRegion(dimensions);
        myRti.setRangeBounds(region, range, new hla.rti1516.RangeBounds(10, 20));
        hla.rti1516.RegionHandleSet regions = myRti.getRegionHandleSetFactory().create();
        regions.add(region);
        myRti.commitRegionModifications(regions);
        hla.rti1516.RangeBounds bounds = myRti.getRangeBounds(region, range);
        System.out.println("region bounds " + bounds.lower + " " + bounds.upper + " " + myRti.getDimensionName(range));
        System.out.println("dimensions " + myRti.getDimensionUpperBound(range) + " "
            + myRti.getAvailableDimensionsForClassAttribute(vehicle, position).size() + " "
            + myRti.getAvailableDimensionsForInteractionClass(fire).size() + " "
            + myRti.getDimensionHandleSet(region).contains(range));
        AttributeHandleSet where = myRti.getAttributeHandleSetFactory().create();
        where.add(position);
        hla.rti1516.AttributeSetRegionSetPairList pairs = myRti.getAttributeSetRegionSetPairListFactory().create(1);
        pairs.add(new hla.rti1516.AttributeRegionAssociation(where, regions));
        myRti.associateRegionsForUpdates(car, pairs);
        refused("deleteRegion", () -> myRti.deleteRegion(region));
        AttributeHandleValueMap values2 = myRti.getAttributeHandleValueMapFactory().create(1);
        values2.put(position, "pos".getBytes(StandardCharsets.ISO_8859_1));
        myRti.updateAttributeValues(car, values2, "where".getBytes(StandardCharsets.ISO_8859_1));
        awaitEvent("receiveInteraction " + hex(TICK) + " reflected");
        myRti.unassociateRegionsForUpdates(car, pairs);
        myRti.deleteRegion(region);
        System.out.println("region deleted");
        advance(true, rti, car, speed);
      }
      // The follower asks for the speed; the leader lets it go.
      awaitEvent("requestAttributeOwnershipRelease 1 want");
      AttributeHandleSet divested = myRti.attributeOwnershipDivestitureIfWanted(car, attributes);
      System.out.println("divested " + divested.size());
      myRti.queryAttributeOwnership(car, speed);
      awaitEvent("informAttributeOwnership true");
      System.out.println("owns speed " + myRti.isAttributeOwnedByFederate(car, speed));
      // The instance goes only once the follower has looked at its new attribute.
      awaitEvent("receiveInteraction " + hex(TICK) + " owned");
      myRti.deleteObjectInstance(car, "gone".getBytes(StandardCharsets.ISO_8859_1));
      ParameterHandleValueMap stop = myRti.getParameterHandleValueMapFactory().create(1);
      stop.put(myTarget, STOP);
      myRti.sendInteraction(fire, stop, "end".getBytes(StandardCharsets.ISO_8859_1));
      myRti.resignFederationExecution(ResignAction.NO_ACTION);
      // The follower leaves on the interaction; the federation goes once it has.
      long end = System.nanoTime() + 60_000_000_000L;
      while (true) {
        try {
          myRti.destroyFederationExecution(federation);
          System.out.println("destroyed");
          break;
        } catch (FederatesCurrentlyJoined joined) {
          if (System.nanoTime() > end) throw joined;
          Thread.sleep(50);
        }
      }
    } else {
      awaitEvent("reflectAttributeValues " + hex(SPEED) + " first RECEIVE ");
      ParameterHandleValueMap values = myRti.getParameterHandleValueMapFactory().create(1);
      values.put(myTarget, TARGET);
      myRti.requestAttributeValueUpdate(myDiscovered, attributes, "again".getBytes(StandardCharsets.ISO_8859_1));
      myRti.sendInteraction(fire, values, "shot".getBytes(StandardCharsets.ISO_8859_1));
      if (dorazad) {
        awaitEvent("reflectAttributeValues " + hex("pos".getBytes(StandardCharsets.ISO_8859_1)) + " where ");
        ParameterHandleValueMap tick = myRti.getParameterHandleValueMapFactory().create(1);
        tick.put(myTarget, TICK);
        myRti.sendInteraction(fire, tick, "reflected".getBytes(StandardCharsets.ISO_8859_1));
        advance(false, rti, null, speed);
      }
      myRti.publishObjectClassAttributes(vehicle, attributes);
      myRti.attributeOwnershipAcquisition(myDiscovered, attributes, "want".getBytes(StandardCharsets.ISO_8859_1));
      awaitEvent("attributeOwnershipAcquisitionNotification 1 ");
      System.out.println("owns speed " + myRti.isAttributeOwnedByFederate(myDiscovered, speed));
      ParameterHandleValueMap owned = myRti.getParameterHandleValueMapFactory().create(1);
      owned.put(myTarget, TICK);
      myRti.sendInteraction(fire, owned, "owned".getBytes(StandardCharsets.ISO_8859_1));
      await(() -> myResigned, "the resignation");
    }
    System.out.println("end " + name);
    System.out.flush();
  }

  public static void main(String[] args) {
    if (args.length != 4) {
      System.out.println("FAILED: usage: leader|follower fdd federation dorazad|nodorazad");
      System.exit(2);
    }
    try {
      new JavaFederate2000().run(args[0], args[1], args[2], args[3].equals("dorazad"));
      System.exit(0);
    } catch (Exception failed) {
      System.out.println("FAILED: " + failed);
      failed.printStackTrace(System.out);
      System.exit(1);
    }
  }
}
