package com.qor.qorrti1516e.jni;

import com.qor.qorrti1516e.DtFederateAmbassador;
import hla.rti1516e.CallbackModel;
import hla.rti1516e.NullFederateAmbassador;
import hla.rti1516e.RTIambassador;
import hla.rti1516e.RtiFactoryFactory;
import hla.rti1516e.exceptions.AlreadyConnected;
import hla.rti1516e.exceptions.NotConnected;
import hla.rti1516e.exceptions.RTIinternalError;
import java.net.URL;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;

/**
 * The Java RTI ambassador over the real natives, on loopback only: the RTI found through the API's lookup,
 * connect and disconnect in both callback models, the federate ambassador recorded and replaced, null
 * arguments refused before any native, malformed buffers refused by the natives, and services after close
 * raising. Prints "N passed, N failed".
 */
public final class RtiAmbassadorInputTest {
  private static int passed;
  private static int failed;

  // Federates that would find each other on loopback without a dorazad: nothing leaves the host.
  private static final String SETTINGS =
      "(setqb RTI_destAddrString \"127.0.0.1\") (setqb RTI_udpPort 9) (setqb RTI_useDorAzad 0) "
      + "(setqb RTI_configureConnectionWithRid 1) (setqb RTI_notifyLevel 1)";

  private static void check(boolean condition, String what) {
    if (condition) {
      ++passed;
    } else {
      ++failed;
      System.out.println("FAILED: " + what);
    }
  }

  private interface Call {
    void run() throws Exception;
  }

  private static Throwable raised(Call call) {
    try {
      call.run();
      return null;
    } catch (Throwable thrown) {
      return thrown;
    }
  }

  private static void checkRaises(Call call, Class<?> expected, String fragment, String what) {
    Throwable thrown = raised(call);
    check(expected.isInstance(thrown) && (fragment == null || String.valueOf(thrown.getMessage()).contains(fragment)),
          what + ": raises " + expected.getSimpleName() + " with \"" + fragment + "\", got " + thrown);
  }

  private static void theLookupFindsThisRti() throws Exception {
    check(RtiFactoryFactory.getRtiFactory("QOR RTI") != null, "the RTI is found by its name");
    RTIambassador rti = RtiFactoryFactory.getRtiFactory("QOR RTI").getRtiAmbassador();
    check(rti instanceof DtRTIambassadorImpl, "its ambassador is the Java RTI ambassador");
    check("1516-2010".equals(rti.getHLAversion()), "the HLA version");
    // The encoders, once they are in the jar; until then a clear RTIinternalError.
    Throwable encoders = raised(() -> RtiFactoryFactory.getRtiFactory("QOR RTI").getEncoderFactory().createHLAboolean());
    check(encoders == null || (encoders instanceof RTIinternalError
                               && encoders.getMessage().contains("the encoders of QOR RTI are not available")),
          "the encoder factory, got " + encoders);
    ((DtRTIambassadorImpl) rti).close();
  }

  private static void nullArgumentsNeverReachTheRti() throws Exception {
    try (DtRTIambassadorImpl rti = new DtRTIambassadorImpl()) {
      NullFederateAmbassador federate = new NullFederateAmbassador();
      checkRaises(() -> rti.connect(null, CallbackModel.HLA_EVOKED), NullPointerException.class,
                  "federateReference must not be null", "connect without a federate ambassador");
      checkRaises(() -> rti.connect(federate, null), NullPointerException.class, "callbackModel must not be null",
                  "connect without a callback model");
      checkRaises(() -> rti.connect(federate, CallbackModel.HLA_EVOKED, null), NullPointerException.class,
                  "localSettingsDesignator must not be null", "connect with a null designator");
      checkRaises(() -> rti.createFederationExecution(null, new URL("file:/x.xml")), NullPointerException.class,
                  "federationExecutionName must not be null", "create without a name");
      checkRaises(() -> rti.createFederationExecution("F", (URL[]) null), NullPointerException.class,
                  "fomModules must not be null", "create without modules");
      checkRaises(() -> rti.createFederationExecution("F", new URL[] {null}), NullPointerException.class,
                  "an element of fomModules must not be null", "create with a null module");
      checkRaises(() -> rti.joinFederationExecution("type", null), NullPointerException.class,
                  "federationExecutionName must not be null", "join without a federation");
      checkRaises(() -> rti.resignFederationExecution(null), NullPointerException.class,
                  "resignAction must not be null", "resign without an action");
      checkRaises(() -> rti.registerFederationSynchronizationPoint("L", null), NullPointerException.class,
                  "userSuppliedTag must not be null", "a synchronization point without a tag");
      checkRaises(() -> rti.publishObjectClassAttributes(null, new com.qor.qorrti1516e.handles.DtAttributeHandleSet()),
                  NullPointerException.class, "theClass must not be null", "publish without a class");
      checkRaises(() -> rti.getObjectClassName(null), NullPointerException.class, "theHandle must not be null",
                  "a name without a handle");
      // A service the natives reach answers for itself: not connected yet.
      checkRaises(() -> rti.getObjectClassHandle("Vehicle"), Exception.class, null, "a lookup before connect");
      checkRaises(() -> rti.listFederationExecutions(), NotConnected.class, null, "a list before connect");
    }
  }

  private static void connectRecordsOneFederateAmbassador() throws Exception {
    for (CallbackModel model : CallbackModel.values()) {
      try (DtRTIambassadorImpl rti = new DtRTIambassadorImpl()) {
        NullFederateAmbassador federate = new NullFederateAmbassador();
        rti.connect(federate, model, SETTINGS);
        checkRaises(() -> rti.connect(federate, model, SETTINGS), AlreadyConnected.class, null,
                    model + ": a second connect");
        check(raised(() -> rti.evokeMultipleCallbacks(0.01, 0.02)) == null || model == CallbackModel.HLA_IMMEDIATE,
              model + ": evoking while connected");
        rti.disconnect();
        // Connected again with a new federate ambassador: the first was freed at disconnect.
        rti.connect(federate, model, SETTINGS);
        rti.disconnect();
      }
    }
  }

  private static void theNativesPassOnWhatTheyReadAndRefuseNoEnumerator() throws Exception {
    try (DtJniRTIambassador jni = new DtJniRTIambassador()) {
      ByteBuffer buf = jni.messageBuf().duplicate().order(ByteOrder.nativeOrder());
      // What a malformed message reads as reaches the service, which judges it (here: not connected).
      // A name of 2 units, then a module count of -1.
      buf.putInt(0, 2).putChar(4, 'F').putChar(6, '1').putInt(8, -1);
      checkRaises(() -> jni.createFederationExecution3(jni.messageBufNativePtr()),
                  hla.rti1516e.exceptions.NotConnected.class, null, "a negative count");
      buf.putInt(0, 0x7fffffff);
      checkRaises(() -> jni.destroyFederationExecution(jni.messageBufNativePtr()),
                  hla.rti1516e.exceptions.NotConnected.class, null, "a name longer than the buffer");
      // A resign action the enumeration's type can hold reaches the service unchanged, which judges it (here: not
      // connected); one beyond the type's range is refused as the service's own refusal, before the service.
      for (int action : new int[] {6, 7}) {
        buf.putInt(0, action);
        checkRaises(() -> jni.resignFederationExecution(jni.messageBufNativePtr()),
                    hla.rti1516e.exceptions.NotConnected.class, null, "the resign action " + action);
        buf.putInt(0, action);
        checkRaises(() -> jni.setAutomaticResignDirective(jni.messageBufNativePtr()),
                    hla.rti1516e.exceptions.NotConnected.class, null, "an automatic resign action of " + action);
      }
      for (int action : new int[] {-1, 8, 99}) {
        buf.putInt(0, action);
        checkRaises(() -> jni.resignFederationExecution(jni.messageBufNativePtr()),
                    hla.rti1516e.exceptions.InvalidResignAction.class, "outside the enumeration",
                    "the resign action " + action);
      }
      // Values outside their enumerations are refused with the exceptions their services declare.
      buf.putInt(0, 99);
      checkRaises(() -> jni.setAutomaticResignDirective(jni.messageBufNativePtr()),
                  hla.rti1516e.exceptions.InvalidResignAction.class, "resign action 99",
                  "an automatic resign action of 99");
      // A service group the type holds reaches the service; one beyond it is refused as the service would.
      buf.putInt(0, 7);
      checkRaises(() -> jni.normalizeServiceGroup(jni.messageBufNativePtr()),
                  hla.rti1516e.exceptions.NotConnected.class, null, "the service group 7");
      for (int group : new int[] {-1, 8, 100}) {
        buf.putInt(0, group);
        checkRaises(() -> jni.normalizeServiceGroup(jni.messageBufNativePtr()),
                    hla.rti1516e.exceptions.InvalidServiceGroup.class, "service group " + group + " is outside",
                    "the service group " + group);
      }
      buf.putInt(0, 3);
      checkRaises(() -> jni.getOrderName(jni.messageBufNativePtr()), hla.rti1516e.exceptions.InvalidOrderType.class,
                  "order type 3", "the name of order type 3");
      buf.putInt(0, -1);
      checkRaises(() -> jni.getTransportationTypeName(jni.messageBufNativePtr()),
                  hla.rti1516e.exceptions.InvalidTransportationType.class, "transportation type -1",
                  "the name of transportation type -1");
      // A module count far beyond the buffer.
      buf.putInt(0, 0).putInt(4, 0x7fffffff);
      checkRaises(() -> jni.createFederationExecution3(jni.messageBufNativePtr()),
                  hla.rti1516e.exceptions.NotConnected.class, null, "a module count beyond the buffer");
      // A save at a Java time, even a null one, of an ambassador with no Java-backed time recorded at a join.
      buf.putInt(0, 1).putChar(4, 'S');
      checkRaises(() -> jni.requestFederationSave2(null, jni.messageBufNativePtr()),
                  hla.rti1516e.exceptions.FederateNotExecutionMember.class,
                  "The federate is not a federation execution member.", "a save at a null time before a join");
      // A callback model name that is no enumerator's.
      DtFederateAmbassador federate = new DtFederateAmbassador(new NullFederateAmbassador());
      checkRaises(() -> jni.connect(federate, "EVOKED", SETTINGS, jni.nativePtr()), RuntimeException.class,
                  "Invalid RTI Enumeration:EVOKED", "an unknown callback model");
      checkRaises(() -> jni.connect(federate, null, jni.nativePtr()), NullPointerException.class,
                  "String arguments must be non-null", "a null callback model");
      checkRaises(() -> jni.connect(null, "HLA_EVOKED", jni.nativePtr()), RTIinternalError.class,
                  "failed to construct C++ federate ambassador", "no federate ambassador object");
    }
  }

  private static void servicesAfterCloseRaise() throws Exception {
    DtRTIambassadorImpl rti = new DtRTIambassadorImpl();
    rti.connect(new NullFederateAmbassador(), CallbackModel.HLA_EVOKED, SETTINGS);
    // Closed while connected: the ambassador and its federate ambassador go.
    rti.close();
    checkRaises(() -> rti.disconnect(), RTIinternalError.class, "released", "disconnect after close");
    checkRaises(() -> rti.destroyFederationExecution("F"), RTIinternalError.class, "released",
                "a factory native after close");
    checkRaises(() -> rti.evokeCallback(0.01), RTIinternalError.class, "released", "evoke after close");
    rti.close();
  }

  public static void main(String[] args) throws Exception {
    theLookupFindsThisRti();
    nullArgumentsNeverReachTheRti();
    connectRecordsOneFederateAmbassador();
    theNativesPassOnWhatTheyReadAndRefuseNoEnumerator();
    servicesAfterCloseRaise();
    System.out.println(passed + " passed, " + failed + " failed");
    System.exit(failed == 0 ? 0 : 1);
  }
}
