import hla.rti1516e.AttributeHandle;
import hla.rti1516e.AttributeHandleSet;
import hla.rti1516e.AttributeHandleValueMap;
import hla.rti1516e.AttributeSetRegionSetPairList;
import hla.rti1516e.CallbackModel;
import hla.rti1516e.DimensionHandle;
import hla.rti1516e.DimensionHandleSet;
import hla.rti1516e.FederateHandle;
import hla.rti1516e.FederateHandleSaveStatusPair;
import hla.rti1516e.InteractionClassHandle;
import hla.rti1516e.LogicalTime;
import hla.rti1516e.MessageRetractionReturn;
import hla.rti1516e.NullFederateAmbassador;
import hla.rti1516e.ObjectClassHandle;
import hla.rti1516e.ObjectInstanceHandle;
import hla.rti1516e.OrderType;
import hla.rti1516e.ParameterHandle;
import hla.rti1516e.ParameterHandleValueMap;
import hla.rti1516e.RTIambassador;
import hla.rti1516e.RangeBounds;
import hla.rti1516e.RegionHandle;
import hla.rti1516e.RegionHandleSet;
import hla.rti1516e.ResignAction;
import hla.rti1516e.RtiFactory;
import hla.rti1516e.RtiFactoryFactory;
import hla.rti1516e.TimeQueryReturn;
import hla.rti1516e.TransportationTypeHandle;
import hla.rti1516e.AttributeRegionAssociation;
import hla.rti1516e.encoding.ByteWrapper;
import hla.rti1516e.encoding.DecoderException;
import hla.rti1516e.encoding.EncoderFactory;
import hla.rti1516e.encoding.HLAfixedArray;
import hla.rti1516e.encoding.HLAfixedRecord;
import hla.rti1516e.encoding.HLAfloat64BE;
import hla.rti1516e.encoding.HLAinteger32BE;
import hla.rti1516e.encoding.HLAunicodeString;
import hla.rti1516e.encoding.HLAvariableArray;
import hla.rti1516e.exceptions.FederateInternalError;
import hla.rti1516e.exceptions.FederateNotExecutionMember;
import hla.rti1516e.exceptions.FederatesCurrentlyJoined;
import hla.rti1516e.exceptions.FederationExecutionAlreadyExists;
import hla.rti1516e.exceptions.FederationExecutionDoesNotExist;
import hla.rti1516e.exceptions.IllegalTimeArithmetic;
import hla.rti1516e.exceptions.InvalidLogicalTime;
import hla.rti1516e.exceptions.NotConnected;
import hla.rti1516e.time.HLAfloat64Interval;
import hla.rti1516e.time.HLAfloat64Time;
import hla.rti1516e.time.HLAfloat64TimeFactory;
import hla.rti1516e.time.HLAinteger64Time;
import hla.rti1516e.time.HLAinteger64TimeFactory;
import java.io.File;
import java.net.URL;
import java.util.HashSet;
import java.util.Set;

/**
 * A federate written only to the standard API: it names no class of any RTI. It is compiled against the API
 * jar with every warning an error, which shows that the names, generics and declared exceptions a federate
 * relies on are there; catching an exception that a service does not declare would not compile.
 */
public final class ApiFederate {
  private static final class Ambassador extends NullFederateAmbassador {
    volatile boolean granted;
    volatile ObjectInstanceHandle discovered;
    volatile String lastName;

    @Override
    public void discoverObjectInstance(ObjectInstanceHandle theObject, ObjectClassHandle theObjectClass,
        String objectName) throws FederateInternalError {
      discovered = theObject;
    }

    @Override
    public void reflectAttributeValues(ObjectInstanceHandle theObject, AttributeHandleValueMap theAttributes,
        byte[] userSuppliedTag, OrderType sentOrdering, TransportationTypeHandle theTransport,
        SupplementalReflectInfo reflectInfo) throws FederateInternalError {
      for (AttributeHandle handle : theAttributes.keySet()) {
        ByteWrapper value = theAttributes.getValueReference(handle);
        if (value.remaining() < 4) throw new FederateInternalError("short value");
      }
      if (reflectInfo.hasProducingFederate()) lastName = reflectInfo.getProducingFederate().toString();
    }

    @Override
    public void receiveInteraction(InteractionClassHandle interactionClass, ParameterHandleValueMap theParameters,
        byte[] userSuppliedTag, OrderType sentOrdering, TransportationTypeHandle theTransport,
        @SuppressWarnings("rawtypes") LogicalTime theTime, OrderType receivedOrdering,
        SupplementalReceiveInfo receiveInfo) throws FederateInternalError {
      lastName = theTime.toString();
    }

    @Override
    public void timeAdvanceGrant(@SuppressWarnings("rawtypes") LogicalTime theTime) throws FederateInternalError {
      granted = true;
    }

    @Override
    public void federationSaveStatusResponse(FederateHandleSaveStatusPair[] response) throws FederateInternalError {
      for (FederateHandleSaveStatusPair pair : response) lastName = pair.handle + " " + pair.status;
    }
  }

  private ApiFederate() {}

  public static void main(String[] args) throws Exception {
    RtiFactory factory = RtiFactoryFactory.getRtiFactory();
    RTIambassador rti = factory.getRtiAmbassador();
    EncoderFactory encoders = factory.getEncoderFactory();
    Ambassador ambassador = new Ambassador();
    rti.connect(ambassador, CallbackModel.HLA_EVOKED);
    URL[] modules = {new File(args.length > 0 ? args[0] : "fom.xml").toURI().toURL()};
    try {
      rti.createFederationExecution("ApiFederation", modules, HLAfloat64TimeFactory.NAME);
    } catch (FederationExecutionAlreadyExists exists) {
      // joined below
    }
    FederateHandle self = rti.joinFederationExecution("api", "ApiType", "ApiFederation", modules);
    ObjectClassHandle objectClass = rti.getObjectClassHandle("HLAobjectRoot.Thing");
    AttributeHandle name = rti.getAttributeHandle(objectClass, "Name");
    AttributeHandleSet attributes = rti.getAttributeHandleSetFactory().create();
    attributes.add(name);
    rti.publishObjectClassAttributes(objectClass, attributes);
    rti.subscribeObjectClassAttributes(objectClass, attributes);
    ObjectInstanceHandle object = rti.registerObjectInstance(objectClass);

    HLAfixedRecord record = encoders.createHLAfixedRecord();
    HLAunicodeString text = encoders.createHLAunicodeString("thing");
    HLAinteger32BE count = encoders.createHLAinteger32BE(3);
    HLAfloat64BE speed = encoders.createHLAfloat64BE(2.5);
    record.add(text);
    record.add(count);
    record.add(speed);
    HLAfixedArray<HLAinteger32BE> fixed = encoders.createHLAfixedArray(encoders.createHLAinteger32BE(1),
        encoders.createHLAinteger32BE(2));
    HLAvariableArray<HLAinteger32BE> variable =
        encoders.createHLAvariableArray(index -> encoders.createHLAinteger32BE(), fixed.get(0));
    record.add(variable);
    AttributeHandleValueMap values = rti.getAttributeHandleValueMapFactory().create(1);
    values.put(name, record.toByteArray());
    rti.updateAttributeValues(object, values, new byte[0]);

    InteractionClassHandle interaction = rti.getInteractionClassHandle("HLAinteractionRoot.Ping");
    ParameterHandle parameter = rti.getParameterHandle(interaction, "Payload");
    rti.publishInteractionClass(interaction);
    rti.subscribeInteractionClass(interaction);
    ParameterHandleValueMap parameters = rti.getParameterHandleValueMapFactory().create(1);
    parameters.put(parameter, encoders.createHLAunicodeString("ping").toByteArray());

    HLAfloat64TimeFactory timeFactory = (HLAfloat64TimeFactory) rti.getTimeFactory();
    HLAfloat64Interval lookahead = timeFactory.makeInterval(1.0);
    rti.enableTimeRegulation(lookahead);
    rti.enableTimeConstrained();
    HLAfloat64Time now = timeFactory.makeInitial();
    for (int step = 0; step < 3; ++step) {
      try {
        now = now.add(lookahead);
      } catch (IllegalTimeArithmetic overflow) {
        break;
      }
      try {
        MessageRetractionReturn sent = rti.sendInteraction(interaction, parameters, new byte[0], now);
        if (sent.retractionHandleIsValid) rti.retract(sent.handle);
      } catch (InvalidLogicalTime late) {
        break;
      }
      ambassador.granted = false;
      rti.timeAdvanceRequest(now);
      for (int wait = 0; wait < 100 && !ambassador.granted; ++wait) rti.evokeMultipleCallbacks(0.01, 0.1);
    }
    TimeQueryReturn galt = rti.queryGALT();
    if (galt.timeIsValid) now = (HLAfloat64Time) galt.time;

    DimensionHandle dimension = rti.getDimensionHandle("Area");
    DimensionHandleSet dimensions = rti.getDimensionHandleSetFactory().create();
    dimensions.add(dimension);
    RegionHandle region = rti.createRegion(dimensions);
    rti.setRangeBounds(region, dimension, new RangeBounds(0, 10));
    RegionHandleSet regions = rti.getRegionHandleSetFactory().create();
    regions.add(region);
    rti.commitRegionModifications(regions);
    AttributeSetRegionSetPairList pairs = rti.getAttributeSetRegionSetPairListFactory().create(1);
    pairs.add(new AttributeRegionAssociation(attributes, regions));
    rti.subscribeObjectClassAttributesWithRegions(objectClass, pairs);
    rti.requestAttributeValueUpdate(objectClass, attributes, new byte[0]);

    rti.registerFederationSynchronizationPoint("ready", new byte[0]);
    rti.requestFederationSave("save");
    Set<String> names = new HashSet<>();
    names.add("a");
    rti.reserveMultipleObjectInstanceName(names);
    rti.unconditionalAttributeOwnershipDivestiture(object, attributes);

    HLAunicodeString decoded = encoders.createHLAunicodeString();
    try {
      decoded.decode(values.get(name));
    } catch (DecoderException bad) {
      System.out.println("not a string: " + bad.getMessage());
    }
    HLAinteger64TimeFactory integerTimes = null;
    HLAinteger64Time integerTime = integerTimes != null ? integerTimes.makeTime(5) : null;
    System.out.println(self + " " + now + " " + integerTime + " " + rti.getHLAversion());

    rti.resignFederationExecution(ResignAction.DELETE_OBJECTS_THEN_DIVEST);
    try {
      rti.destroyFederationExecution("ApiFederation");
    } catch (FederatesCurrentlyJoined | FederationExecutionDoesNotExist stillInUse) {
      // another federate's to destroy
    }
    try {
      rti.getAttributeHandleFactory();
    } catch (FederateNotExecutionMember | NotConnected resigned) {
      // expected after the resign
    }
    rti.disconnect();
  }
}
