package qortest1516e.federation;

import hla.rti1516e.AttributeHandle;
import hla.rti1516e.AttributeHandleSet;
import hla.rti1516e.AttributeRegionAssociation;
import hla.rti1516e.AttributeSetRegionSetPairList;
import hla.rti1516e.CallbackModel;
import hla.rti1516e.DimensionHandle;
import hla.rti1516e.DimensionHandleSet;
import hla.rti1516e.FederateHandle;
import hla.rti1516e.InteractionClassHandle;
import hla.rti1516e.LogicalTime;
import hla.rti1516e.LogicalTimeFactory;
import hla.rti1516e.LogicalTimeFactoryFactory;
import hla.rti1516e.MessageRetractionReturn;
import hla.rti1516e.ObjectClassHandle;
import hla.rti1516e.ObjectInstanceHandle;
import hla.rti1516e.OrderType;
import hla.rti1516e.ParameterHandle;
import hla.rti1516e.ParameterHandleValueMap;
import hla.rti1516e.RangeBounds;
import hla.rti1516e.RegionHandle;
import hla.rti1516e.RegionHandleSet;
import hla.rti1516e.ResignAction;
import hla.rti1516e.RtiFactoryFactory;
import hla.rti1516e.ServiceGroup;
import hla.rti1516e.TransportationTypeHandle;
import hla.rti1516e.exceptions.FederationExecutionAlreadyExists;
import hla.rti1516e.time.HLAfloat64TimeFactory;
import hla.rti1516e.time.HLAinteger64TimeFactory;
import java.net.URL;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.Collections;
import java.util.List;

/**
 * The support and region services of a lone federate written only to the standard API: names and handles looked
 * up both ways, the automatic resign directive, dimensions and range bounds, normalisation, the advisory switches,
 * regions with registration, association, subscriptions, interactions and update requests, and the timed
 * interaction to regions in every time form. Each call prints one line "check label = outcome", the outcome being
 * the value returned or "!" with the class and text of the exception raised; "end name" closes a run.
 *
 * <p>Arguments: support, HLA_EVOKED|HLA_IMMEDIATE, the settings file, the FDD, the federation name, the time
 * implementation name, the federate name.
 */
@SuppressWarnings({"rawtypes", "unchecked"})
final class SupportFederate extends RecordingFederate {
  private SupportFederate(boolean evoked) {
    super(evoked);
  }

  @Override
  public void timeRegulationEnabled(LogicalTime time) {
    event("timeRegulationEnabled");
  }

  @Override
  public void objectInstanceNameReservationSucceeded(String objectName) {
    event("reserved " + objectName);
  }

  private interface Call {
    Object get() throws Exception;
  }

  private interface Step {
    void run() throws Exception;
  }

  private static void check(String label, Call call) {
    String outcome;
    try {
      outcome = String.valueOf(call.get());
    } catch (Exception raised) {
      outcome = "!" + raised.getClass().getSimpleName() + " " + raised.getMessage();
    }
    System.out.println("check " + label + " = " + outcome);
    System.out.flush();
  }

  private static void step(String label, Step step) {
    check(label, () -> {
      step.run();
      return "ok";
    });
  }

  // The names of the dimensions, sorted, comma-separated.
  private String names(DimensionHandleSet dimensions) throws Exception {
    List<String> names = new ArrayList<>();
    for (DimensionHandle dimension : dimensions) names.add(myRti.getDimensionName(dimension));
    Collections.sort(names);
    return String.join(",", names);
  }

  private DimensionHandleSet dimensions(DimensionHandle... handles) throws Exception {
    DimensionHandleSet set = myRti.getDimensionHandleSetFactory().create();
    for (DimensionHandle handle : handles) set.add(handle);
    return set;
  }

  private RegionHandleSet regions(RegionHandle... handles) throws Exception {
    RegionHandleSet set = myRti.getRegionHandleSetFactory().create();
    for (RegionHandle handle : handles) set.add(handle);
    return set;
  }

  private AttributeSetRegionSetPairList pairs(AttributeHandle attribute, RegionHandle region) throws Exception {
    return pairs(1, attribute, region);
  }

  // The same pair count times: the count tells the subscriptions apart in the RTI's trace.
  private AttributeSetRegionSetPairList pairs(int count, AttributeHandle attribute, RegionHandle region)
      throws Exception {
    AttributeHandleSet attributes = myRti.getAttributeHandleSetFactory().create();
    attributes.add(attribute);
    AttributeSetRegionSetPairList pairs = myRti.getAttributeSetRegionSetPairListFactory().create(count);
    for (int k = 0; k < count; ++k) pairs.add(new AttributeRegionAssociation(attributes, regions(region)));
    return pairs;
  }

  // A switch on, then asked on again; off, then asked off again; left on.
  private void toggle(String name, Step enable, Step disable) {
    try {
      enable.run();
    } catch (Exception alreadyOn) {
      // The federation may start with the switch on.
    }
    step("switch " + name + " enable again", enable);
    step("switch " + name + " disable", disable);
    step("switch " + name + " disable again", disable);
    step("switch " + name + " enable", enable);
  }

  private void unjoined(String state) {
    check(state + " getObjectClassHandle", () -> myRti.getObjectClassHandle("Vehicle"));
    check(state + " getAutomaticResignDirective", () -> myRti.getAutomaticResignDirective());
    check(state + " createRegion", () -> myRti.createRegion(myRti.getDimensionHandleSetFactory().create()));
    step(state + " enableAttributeScopeAdvisorySwitch", () -> myRti.enableAttributeScopeAdvisorySwitch());
  }

  private void lookups(FederateHandle self, String name) throws Exception {
    ObjectClassHandle vehicle = myRti.getObjectClassHandle("Vehicle");
    AttributeHandle position = myRti.getAttributeHandle(vehicle, "position");
    InteractionClassHandle signal = myRti.getInteractionClassHandle("Signal");
    check("federate name", () -> myRti.getFederateName(self));
    check("federate handle", () -> myRti.getFederateHandle(name).equals(self));
    check("federate unknown", () -> myRti.getFederateHandle("nobody"));
    check("class name", () -> myRti.getObjectClassName(vehicle));
    check("class empty name", () -> myRti.getObjectClassHandle(""));
    check("attribute name", () -> myRti.getAttributeName(vehicle, position));
    check("attribute unknown", () -> myRti.getAttributeHandle(vehicle, "colour"));
    check("interaction name", () -> myRti.getInteractionClassName(signal));
    check("interaction unknown", () -> myRti.getInteractionClassHandle("Shout"));
    check("parameter name", () -> myRti.getParameterName(signal, myRti.getParameterHandle(signal, "text")));
    check("parameter unknown", () -> myRti.getParameterHandle(signal, "volume"));
    check("object unknown", () -> myRti.getObjectInstanceHandle("nobody"));
    check("update rate", () -> myRti.getUpdateRateValue("Slow"));
    check("update rate empty", () -> myRti.getUpdateRateValue(""));
    for (OrderType order : OrderType.values())
      check("order " + order, () -> myRti.getOrderType(myRti.getOrderName(order)));
    check("order unknown", () -> myRti.getOrderType("HLAsoon"));
    for (String transport : new String[] {"HLAreliable", "HLAbestEffort"})
      check("transportation " + transport,
          () -> myRti.getTransportationTypeName(myRti.getTransportationTypeHandle(transport)));
    check("transportation distinct", () -> {
      TransportationTypeHandle reliable = myRti.getTransportationTypeHandle("HLAreliable");
      return !reliable.equals(myRti.getTransportationTypeHandle("HLAbestEffort"));
    });
    check("transportation unknown", () -> myRti.getTransportationTypeHandle("HLAcarrierPigeon"));
    for (String dimension : new String[] {"Range", "Wide"}) {
      check("dimension name " + dimension, () -> myRti.getDimensionName(myRti.getDimensionHandle(dimension)));
      check("dimension upper bound " + dimension,
          () -> myRti.getDimensionUpperBound(myRti.getDimensionHandle(dimension)));
    }
    check("dimension empty name", () -> myRti.getDimensionHandle(""));
    check("available for position", () -> names(myRti.getAvailableDimensionsForClassAttribute(vehicle, position)));
    check("available for signal", () -> names(myRti.getAvailableDimensionsForInteractionClass(signal)));
    for (ServiceGroup group : ServiceGroup.values())
      check("normalize " + group, () -> myRti.normalizeServiceGroup(group));
    // The federate's number within its federation.
    check("normalize federate in range", () -> {
      long normal = myRti.normalizeFederateHandle(self);
      return normal >= 1 && normal <= 0xFFFF;
    });
  }

  private void directives() throws Exception {
    for (ResignAction action : ResignAction.values())
      check("resign directive " + action, () -> {
        myRti.setAutomaticResignDirective(action);
        return myRti.getAutomaticResignDirective();
      });
    toggle("ObjectClassRelevanceAdvisory", myRti::enableObjectClassRelevanceAdvisorySwitch,
        myRti::disableObjectClassRelevanceAdvisorySwitch);
    toggle("AttributeRelevanceAdvisory", myRti::enableAttributeRelevanceAdvisorySwitch,
        myRti::disableAttributeRelevanceAdvisorySwitch);
    toggle("AttributeScopeAdvisory", myRti::enableAttributeScopeAdvisorySwitch,
        myRti::disableAttributeScopeAdvisorySwitch);
    toggle("InteractionRelevanceAdvisory", myRti::enableInteractionRelevanceAdvisorySwitch,
        myRti::disableInteractionRelevanceAdvisorySwitch);
  }

  // A time of the other kind than the federation's: a step where the federation's time is built in, a built-in
  // time where it is the Java StepTime.
  private static LogicalTime foreignTime(LogicalTimeFactory factory) {
    if (factory instanceof HLAfloat64TimeFactory || factory instanceof HLAinteger64TimeFactory)
      return new StepTimeFactory().makeTime(5);
    return LogicalTimeFactoryFactory.getLogicalTimeFactory(HLAfloat64TimeFactory.class).makeTime(5);
  }

  private void regions() throws Exception {
    ObjectClassHandle vehicle = myRti.getObjectClassHandle("Vehicle");
    AttributeHandle position = myRti.getAttributeHandle(vehicle, "position");
    InteractionClassHandle signal = myRti.getInteractionClassHandle("Signal");
    ParameterHandle text = myRti.getParameterHandle(signal, "text");
    DimensionHandle range = myRti.getDimensionHandle("Range");
    DimensionHandle wide = myRti.getDimensionHandle("Wide");
    AttributeHandleSet positionOnly = myRti.getAttributeHandleSetFactory().create();
    positionOnly.add(position);
    myRti.publishObjectClassAttributes(vehicle, positionOnly);
    myRti.publishInteractionClass(signal);

    RegionHandle area = myRti.createRegion(dimensions(range));
    RegionHandle spare = myRti.createRegion(dimensions(range));
    step("set bounds", () -> {
      myRti.setRangeBounds(area, range, new RangeBounds(3, 9));
      myRti.setRangeBounds(spare, range, new RangeBounds(20, 30));
    });
    step("commit", () -> myRti.commitRegionModifications(regions(area, spare)));
    check("bounds", () -> {
      RangeBounds bounds = myRti.getRangeBounds(area, range);
      return bounds.lower + " " + bounds.upper;
    });
    check("bounds reversed", () -> {
      myRti.setRangeBounds(area, range, new RangeBounds(9, 3));
      return "accepted";
    });
    check("bounds of a dimension not in the region", () -> myRti.getRangeBounds(area, wide));
    step("set bounds of a dimension not in the region", () -> myRti.setRangeBounds(area, wide, new RangeBounds(1, 2)));
    check("region dimensions", () -> names(myRti.getDimensionHandleSet(area)));
    check("region without dimensions",
        () -> names(myRti.getDimensionHandleSet(myRti.createRegion(myRti.getDimensionHandleSetFactory().create()))));

    check("register unreserved name",
        () -> myRti.registerObjectInstanceWithRegions(vehicle, pairs(position, area), "unreserved"));
    myRti.reserveObjectInstanceName("car");
    awaitEvent("reserved car");
    ObjectInstanceHandle car = myRti.registerObjectInstanceWithRegions(vehicle, pairs(position, area), "car");
    check("registered name", () -> myRti.getObjectInstanceName(car));
    check("registered by name", () -> myRti.getObjectInstanceHandle("car").equals(car));
    check("registered class", () -> myRti.getKnownObjectClassHandle(car).equals(vehicle));
    check("register name in use", () -> myRti.registerObjectInstanceWithRegions(vehicle, pairs(position, area), "car"));
    ObjectInstanceHandle unnamed = myRti.registerObjectInstanceWithRegions(vehicle, pairs(position, spare));
    check("register unnamed", () -> !myRti.getObjectInstanceName(unnamed).equals("car"));
    check("delete region in use", () -> {
      myRti.deleteRegion(area);
      return "deleted";
    });
    step("associate", () -> myRti.associateRegionsForUpdates(car, pairs(position, spare)));
    step("unassociate", () -> myRti.unassociateRegionsForUpdates(car, pairs(position, spare)));

    // Active and passive subscriptions, each of its own pair or region count.
    step("subscribe with a rate",
        () -> myRti.subscribeObjectClassAttributesWithRegions(vehicle, pairs(1, position, spare), "Slow"));
    step("subscribe passively with a rate",
        () -> myRti.subscribeObjectClassAttributesPassivelyWithRegions(vehicle, pairs(2, position, spare), "Slow"));
    step("subscribe", () -> myRti.subscribeObjectClassAttributesWithRegions(vehicle, pairs(3, position, spare)));
    step("subscribe passively",
        () -> myRti.subscribeObjectClassAttributesPassivelyWithRegions(vehicle, pairs(4, position, spare)));
    step("unsubscribe", () -> myRti.unsubscribeObjectClassAttributesWithRegions(vehicle, pairs(position, spare)));
    step("subscribe interaction", () -> myRti.subscribeInteractionClassWithRegions(signal, regions(spare)));
    step("subscribe interaction passively",
        () -> myRti.subscribeInteractionClassPassivelyWithRegions(signal, regions(area, spare)));
    step("unsubscribe interaction", () -> myRti.unsubscribeInteractionClassWithRegions(signal, regions(area, spare)));
    step("request update",
        ()
            -> myRti.requestAttributeValueUpdateWithRegions(
                vehicle, pairs(position, area), "again".getBytes(StandardCharsets.UTF_8)));

    ParameterHandleValueMap values = myRti.getParameterHandleValueMapFactory().create(1);
    values.put(text, "hello".getBytes(StandardCharsets.UTF_8));
    byte[] tag = "t".getBytes(StandardCharsets.UTF_8);
    step("send", () -> myRti.sendInteractionWithRegions(signal, values, regions(area), tag));
    LogicalTimeFactory factory = myRti.getTimeFactory();
    myRti.enableTimeRegulation(TimedFederate.interval(factory, 1));
    awaitEvent("timeRegulationEnabled");
    check("send timed", () -> {
      MessageRetractionReturn sent =
          myRti.sendInteractionWithRegions(signal, values, regions(area), tag, TimedFederate.timeAt(factory, 5));
      if (!sent.retractionHandleIsValid)
        return "not retractable";
      myRti.retract(sent.handle);
      return "retracted";
    });
    check("send timed before the lookahead",
        () -> myRti.sendInteractionWithRegions(signal, values, regions(area), tag, factory.makeInitial()));
    check("send timed at a foreign time",
        () -> myRti.sendInteractionWithRegions(signal, values, regions(area), tag, foreignTime(factory)));

    step("delete", () -> {
      myRti.deleteObjectInstance(car, tag);
      myRti.deleteObjectInstance(unnamed, tag);
      myRti.deleteRegion(spare);
    });
    check("deleted region dimensions", () -> myRti.getDimensionHandleSet(spare));
    step("commit deleted region", () -> myRti.commitRegionModifications(regions(spare)));
    step("subscribe interaction in a deleted region",
        () -> myRti.subscribeInteractionClassWithRegions(signal, regions(spare)));
  }

  private void run(String settings, URL fdd, String federation, String timeName, String name) throws Exception {
    myRti = RtiFactoryFactory.getRtiFactory().getRtiAmbassador();
    myRti.connect(this, evoked() ? CallbackModel.HLA_EVOKED : CallbackModel.HLA_IMMEDIATE, settings);
    unjoined("connected");
    try {
      myRti.createFederationExecution(federation, new URL[] {fdd}, timeName);
    } catch (FederationExecutionAlreadyExists exists) {
      System.out.println("federation exists already");
    }
    FederateHandle self = myRti.joinFederationExecution(name, "support", federation);
    System.out.println("joined " + name);
    System.out.flush();
    lookups(self, name);
    directives();
    regions();
    myRti.resignFederationExecution(ResignAction.DELETE_OBJECTS_THEN_DIVEST);
    unjoined("resigned");
    destroyOnceResigned(federation, false);
    myRti.disconnect();
    unjoined("disconnected");
    System.out.println("end " + name);
  }

  static void main(String[] args) {
    RecordingFederate.main(args, 7, "federation time name",
        (evoked, settings, fdd, rest) -> new SupportFederate(evoked).run(settings, fdd, rest[0], rest[1], rest[2]));
  }
}
