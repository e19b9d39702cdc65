package com.qor.qorrti1516e.jni;

import com.qor.qorrti1516e.DtFederateAmbassador;
import com.qor.qorrti1516e.DtRTIambassador;
import com.qor.qorrti1516e.handles.*;
import hla.rti1516e.*;
import hla.rti1516e.exceptions.*;
import com.qor.qorrti1516e.time.DtHLAfloat64Interval;
import com.qor.qorrti1516e.time.DtHLAfloat64Time;
import com.qor.qorrti1516e.time.DtHLAinteger64Interval;
import com.qor.qorrti1516e.time.DtHLAinteger64Time;
import hla.rti1516e.time.HLAfloat64Interval;
import hla.rti1516e.time.HLAfloat64Time;
import hla.rti1516e.time.HLAfloat64TimeFactory;
import hla.rti1516e.time.HLAinteger64Interval;
import hla.rti1516e.time.HLAinteger64Time;
import hla.rti1516e.time.HLAinteger64TimeFactory;
import java.io.File;
import java.net.URISyntaxException;
import java.net.URL;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.util.ArrayList;
import java.util.List;
import java.util.Set;

/**
 * The RTI ambassador of a Java federate: each service writes its arguments into a message buffer, calls its
 * native and reads the results back from the same buffer.
 *
 * <p>Each thread that calls services has a buffer of its own (callbacks of the immediate model run on threads
 * of the RTI and may call services while the federate's own thread is inside one); a null argument raises
 * NullPointerException naming it before anything reaches the RTI. A logical time or interval crosses as a double
 * when it is an HLAfloat64 one, as a long when it is an HLAinteger64 one, and as the Java object otherwise.
 */
@SuppressWarnings({"rawtypes", "unchecked"})
public final class DtRTIambassadorImpl extends DtRTIambassador {
  /** The threads that may call services of one ambassador, each with its own buffer. */
  public static final int MAXIMUM_CALLING_THREADS = 64;

  // The message buffer of one calling thread and the native factory over it.
  private static final class Channel {
    final long factory;
    final ByteBuffer buffer;
    final DtMessageWriter writer;
    final DtMessageReader reader;

    Channel(ByteBuffer buffer, long factory) {
      this.factory = factory;
      this.buffer = buffer;
      writer = new DtMessageWriter(buffer);
      reader = new DtMessageReader(buffer);
    }
  }

  private final DtJniRTIambassador myJni;
  // Every buffer lives as long as the ambassador: its factory is freed only with the ambassador.
  private final List<ByteBuffer> myBuffers = new ArrayList<>();
  private final ThreadLocal<Channel> myChannel = new ThreadLocal<>();
  private Channel myFirstChannel;
  // The thread of the first channel, which most federates alone call from: it finds its channel without the
  // thread-local lookup. Written once under the lock; another thread reading it stale only misses the shortcut.
  private Thread myFirstThread;
  // The Java end of the callbacks, kept while connected.
  private volatile DtFederateAmbassador myFederate;

  public DtRTIambassadorImpl() {
    myJni = new DtJniRTIambassador();
  }

  /** Frees the native ambassador; services called afterwards raise RTIinternalError. */
  @Override
  public void close() {
    myJni.close();
  }

  private long amb() {
    return myJni.nativePtr();
  }

  private Channel channel() throws RTIinternalError {
    if (Thread.currentThread() == myFirstThread) return myFirstChannel;
    Channel channel = myChannel.get();
    if (channel != null) return channel;
    synchronized (myBuffers) {
      if (myFirstChannel == null) {
        channel = myFirstChannel = new Channel(myJni.messageBuf(), myJni.messageBufNativePtr());
        myFirstThread = Thread.currentThread();
      } else {
        if (myBuffers.size() >= MAXIMUM_CALLING_THREADS)
          throw new RTIinternalError("more than " + MAXIMUM_CALLING_THREADS + " threads call this RTI ambassador");
        ByteBuffer buffer =
            ByteBuffer.allocateDirect(DtJniRTIambassador.MESSAGE_BUFFER_SIZE).order(ByteOrder.nativeOrder());
        long factory = myJni.getMessageBufNativePtr(buffer, amb());
        myBuffers.add(buffer);
        channel = new Channel(buffer, factory);
      }
    }
    myChannel.set(channel);
    return channel;
  }

  private long fac() throws RTIinternalError {
    return channel().factory;
  }

  private DtMessageWriter out() throws RTIinternalError {
    return channel().writer.rewind();
  }

  private DtMessageReader in() throws RTIinternalError {
    return channel().reader.rewind();
  }

  private static <T> T nonNull(T value, String what) {
    if (value == null) throw new NullPointerException(what + " must not be null");
    return value;
  }

  private static <E extends Enum<E>> E enumerator(E[] values, int value, String what) throws RTIinternalError {
    if (value < 0 || value >= values.length) throw new RTIinternalError("the RTI answered an unknown " + what + " " + value);
    return values[value];
  }

  private static int orderValue(OrderType type, String what) {
    return nonNull(type, what) == OrderType.RECEIVE ? 1 : 2;
  }

  /** How a logical time crosses to the natives. */
  private enum TimeForm { OBJECT, DOUBLE, LONG }

  private interface ObjectTimeNative {
    void call(LogicalTime time, long pointer);
  }

  private interface IntervalNative {
    void call(LogicalTimeInterval interval, long pointer);
  }

  private interface DoubleNative {
    void call(double value, long pointer);
  }

  private interface LongNative {
    void call(long value, long pointer);
  }

  private interface FactoryNative {
    void call(long factory);
  }

  // A time service: the time as a double, a long or the Java object.
  private void withTime(LogicalTime time, String what, ObjectTimeNative asObject, DoubleNative asDouble,
                        LongNative asLong) {
    nonNull(time, what);
    if (time instanceof HLAfloat64Time) {
      asDouble.call(((HLAfloat64Time) time).getValue(), amb());
    } else if (time instanceof HLAinteger64Time) {
      asLong.call(((HLAinteger64Time) time).getValue(), amb());
    } else {
      asObject.call(time, amb());
    }
  }

  private void withInterval(LogicalTimeInterval interval, String what, IntervalNative asObject, DoubleNative asDouble,
                            LongNative asLong) {
    nonNull(interval, what);
    if (interval instanceof HLAfloat64Interval) {
      asDouble.call(((HLAfloat64Interval) interval).getValue(), amb());
    } else if (interval instanceof HLAinteger64Interval) {
      asLong.call(((HLAinteger64Interval) interval).getValue(), amb());
    } else {
      asObject.call(interval, amb());
    }
  }

  // A time-stamped send whose other arguments are written: a double or a long time follows them (overloads 3
  // and 4), any other time crosses as the Java object (overload 2).
  private void callTimed(DtMessageWriter writer, LogicalTime time, ObjectTimeNative asObject, FactoryNative asDouble,
                         FactoryNative asLong) throws RTIinternalError {
    nonNull(time, "theTime");
    if (time instanceof HLAfloat64Time) {
      writer.putDouble(((HLAfloat64Time) time).getValue());
      asDouble.call(fac());
    } else if (time instanceof HLAinteger64Time) {
      writer.putLong(((HLAinteger64Time) time).getValue());
      asLong.call(fac());
    } else {
      asObject.call(time, fac());
    }
  }

  // A timed update, interaction or deletion: its native writes whether a handle follows, then the handle.
  private MessageRetractionReturn retractionReturn(DtMessageWriter writer, LogicalTime time, ObjectTimeNative asObject,
                                                   FactoryNative asDouble, FactoryNative asLong) throws RTIinternalError {
    callTimed(writer, time, asObject, asDouble, asLong);
    DtMessageReader r = in();
    if (!r.getBool()) return new MessageRetractionReturn(false, null);
    return new MessageRetractionReturn(true, r.getRetractionHandle());
  }

  // The queries return the federation's own kind of time: its time factory tells which form to ask for.
  private TimeForm federationTimeForm() throws FederateNotExecutionMember, NotConnected, RTIinternalError {
    LogicalTimeFactory factory = myJni.getTimeFactory(amb());
    if (factory instanceof HLAfloat64TimeFactory) return TimeForm.DOUBLE;
    if (factory instanceof HLAinteger64TimeFactory) return TimeForm.LONG;
    return TimeForm.OBJECT;
  }

  // An undefined time is reported with the initial time, as the object form does.
  private static TimeQueryReturn doubleQuery(Double time) {
    return new TimeQueryReturn(time != null, new DtHLAfloat64Time(time == null ? 0.0 : time));
  }

  private static TimeQueryReturn longQuery(Long time) {
    return new TimeQueryReturn(time != null, new DtHLAinteger64Time(time == null ? 0L : time));
  }

  private static OrderType orderType(int value) throws RTIinternalError {
    if (value == 1) return OrderType.RECEIVE;
    if (value == 2) return OrderType.TIMESTAMP;
    throw new RTIinternalError("the RTI answered an unknown order type " + value);
  }

  // A FOM or MIM designator: a file URL as its path, any other as its text.
  private static String designator(URL url, String what) {
    nonNull(url, what);
    if ("file".equals(url.getProtocol())) {
      try {
        return new File(url.toURI()).getPath();
      } catch (URISyntaxException | IllegalArgumentException notAFile) {
        return url.getPath();
      }
    }
    return url.toString();
  }

  private static List<String> designators(URL[] urls, String what) {
    nonNull(urls, what);
    List<String> texts = new ArrayList<>(urls.length);
    for (URL url : urls) texts.add(designator(url, "an element of " + what));
    return texts;
  }

  private void connectWith(FederateAmbassador federateReference, CallbackModel callbackModel, String settings,
                           boolean withSettings) throws RTIinternalError {
    nonNull(federateReference, "federateReference");
    nonNull(callbackModel, "callbackModel");
    if (withSettings) nonNull(settings, "localSettingsDesignator");
    DtFederateAmbassador federate = new DtFederateAmbassador(federateReference);
    if (withSettings) {
      myJni.connect(federate, callbackModel.name(), settings, amb());
    } else {
      myJni.connect(federate, callbackModel.name(), amb());
    }
    myFederate = federate;
  }

  @Override
  public void connect(FederateAmbassador federateReference, CallbackModel callbackModel, String localSettingsDesignator)
      throws ConnectionFailed, InvalidLocalSettingsDesignator, UnsupportedCallbackModel, AlreadyConnected, CallNotAllowedFromWithinCallback, RTIinternalError {
    connectWith(federateReference, callbackModel, localSettingsDesignator, true);
  }

  @Override
  public void connect(FederateAmbassador federateReference, CallbackModel callbackModel)
      throws ConnectionFailed, InvalidLocalSettingsDesignator, UnsupportedCallbackModel, AlreadyConnected, CallNotAllowedFromWithinCallback, RTIinternalError {
    connectWith(federateReference, callbackModel, null, false);
  }

  @Override
  public void disconnect()
      throws FederateIsExecutionMember, CallNotAllowedFromWithinCallback, RTIinternalError {
    myJni.disconnect(amb());
  }

  @Override
  public void createFederationExecution(String federationExecutionName, URL[] fomModules, URL mimModule, String logicalTimeImplementationName)
      throws CouldNotCreateLogicalTimeFactory, InconsistentFDD, ErrorReadingFDD, CouldNotOpenFDD, ErrorReadingMIM, CouldNotOpenMIM, DesignatorIsHLAstandardMIM, FederationExecutionAlreadyExists, NotConnected, RTIinternalError {
    out().putString(federationExecutionName, "federationExecutionName").putStrings(designators(fomModules, "fomModules"), "fomModules")
        .putString(designator(mimModule, "mimModule"), "mimModule").putString(logicalTimeImplementationName, "logicalTimeImplementationName");
    myJni.createFederationExecution1(fac());
  }

  @Override
  public void createFederationExecution(String federationExecutionName, URL[] fomModules, String logicalTimeImplementationName)
      throws CouldNotCreateLogicalTimeFactory, InconsistentFDD, ErrorReadingFDD, CouldNotOpenFDD, FederationExecutionAlreadyExists, NotConnected, RTIinternalError {
    out().putString(federationExecutionName, "federationExecutionName").putStrings(designators(fomModules, "fomModules"), "fomModules")
        .putString("", "mimModule").putString(logicalTimeImplementationName, "logicalTimeImplementationName");
    myJni.createFederationExecution1(fac());
  }

  @Override
  public void createFederationExecution(String federationExecutionName, URL[] fomModules, URL mimModule)
      throws InconsistentFDD, ErrorReadingFDD, CouldNotOpenFDD, ErrorReadingMIM, CouldNotOpenMIM, DesignatorIsHLAstandardMIM, FederationExecutionAlreadyExists, NotConnected, RTIinternalError {
    out().putString(federationExecutionName, "federationExecutionName").putStrings(designators(fomModules, "fomModules"), "fomModules")
        .putString(designator(mimModule, "mimModule"), "mimModule");
    myJni.createFederationExecution2(fac());
  }

  @Override
  public void createFederationExecution(String federationExecutionName, URL[] fomModules)
      throws InconsistentFDD, ErrorReadingFDD, CouldNotOpenFDD, FederationExecutionAlreadyExists, NotConnected, RTIinternalError {
    out().putString(federationExecutionName, "federationExecutionName").putStrings(designators(fomModules, "fomModules"), "fomModules");
    myJni.createFederationExecution3(fac());
  }

  @Override
  public void createFederationExecution(String federationExecutionName, URL fomModule)
      throws InconsistentFDD, ErrorReadingFDD, CouldNotOpenFDD, FederationExecutionAlreadyExists, NotConnected, RTIinternalError {
    out().putString(federationExecutionName, "federationExecutionName").putString(designator(fomModule, "fomModule"), "fomModule");
    myJni.createFederationExecution4(fac());
  }

  @Override
  public void destroyFederationExecution(String federationExecutionName)
      throws FederatesCurrentlyJoined, FederationExecutionDoesNotExist, NotConnected, RTIinternalError {
    out().putString(federationExecutionName, "federationExecutionName");
    myJni.destroyFederationExecution(fac());
  }

  @Override
  public void listFederationExecutions()
      throws NotConnected, RTIinternalError {
    myJni.listFederationExecutions(amb());
  }

  @Override
  public FederateHandle joinFederationExecution(String federateName, String federateType, String federationExecutionName, URL[] additionalFomModules)
      throws CouldNotCreateLogicalTimeFactory, FederateNameAlreadyInUse, FederationExecutionDoesNotExist, InconsistentFDD, ErrorReadingFDD, CouldNotOpenFDD, SaveInProgress, RestoreInProgress, FederateAlreadyExecutionMember, NotConnected, CallNotAllowedFromWithinCallback, RTIinternalError {
    out().putString(federateName, "federateName").putString(federateType, "federateType")
        .putString(federationExecutionName, "federationExecutionName")
        .putStrings(designators(additionalFomModules, "additionalFomModules"), "additionalFomModules");
    myJni.joinFederationExecution1(fac());
    return in().getFederateHandle();
  }

  @Override
  public FederateHandle joinFederationExecution(String federateType, String federationExecutionName, URL[] additionalFomModules)
      throws CouldNotCreateLogicalTimeFactory, FederationExecutionDoesNotExist, InconsistentFDD, ErrorReadingFDD, CouldNotOpenFDD, SaveInProgress, RestoreInProgress, FederateAlreadyExecutionMember, NotConnected, CallNotAllowedFromWithinCallback, RTIinternalError {
    out().putString(federateType, "federateType").putString(federationExecutionName, "federationExecutionName")
        .putStrings(designators(additionalFomModules, "additionalFomModules"), "additionalFomModules");
    myJni.joinFederationExecution2(fac());
    return in().getFederateHandle();
  }

  @Override
  public FederateHandle joinFederationExecution(String federateName, String federateType, String federationExecutionName)
      throws CouldNotCreateLogicalTimeFactory, FederateNameAlreadyInUse, FederationExecutionDoesNotExist, SaveInProgress, RestoreInProgress, FederateAlreadyExecutionMember, NotConnected, CallNotAllowedFromWithinCallback, RTIinternalError {
    out().putString(federateName, "federateName").putString(federateType, "federateType")
        .putString(federationExecutionName, "federationExecutionName");
    myJni.joinFederationExecution3(fac());
    return in().getFederateHandle();
  }

  @Override
  public FederateHandle joinFederationExecution(String federateType, String federationExecutionName)
      throws CouldNotCreateLogicalTimeFactory, FederationExecutionDoesNotExist, SaveInProgress, RestoreInProgress, FederateAlreadyExecutionMember, NotConnected, CallNotAllowedFromWithinCallback, RTIinternalError {
    out().putString(federateType, "federateType").putString(federationExecutionName, "federationExecutionName");
    myJni.joinFederationExecution4(fac());
    return in().getFederateHandle();
  }

  @Override
  public void resignFederationExecution(ResignAction resignAction)
      throws InvalidResignAction, OwnershipAcquisitionPending, FederateOwnsAttributes, FederateNotExecutionMember, NotConnected, CallNotAllowedFromWithinCallback, RTIinternalError {
    out().putInt(nonNull(resignAction, "resignAction").ordinal());
    myJni.resignFederationExecution(fac());
  }

  @Override
  public void registerFederationSynchronizationPoint(String synchronizationPointLabel, byte[] userSuppliedTag)
      throws SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putString(synchronizationPointLabel, "synchronizationPointLabel").putBytes(userSuppliedTag, "userSuppliedTag");
    myJni.registerFederationSynchronizationPoint1(fac());
  }

  @Override
  public void registerFederationSynchronizationPoint(String synchronizationPointLabel, byte[] userSuppliedTag, FederateHandleSet synchronizationSet)
      throws InvalidFederateHandle, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putString(synchronizationPointLabel, "synchronizationPointLabel").putBytes(userSuppliedTag, "userSuppliedTag")
        .putFederateHandles(synchronizationSet, "synchronizationSet");
    myJni.registerFederationSynchronizationPoint2(fac());
  }

  @Override
  public void synchronizationPointAchieved(String synchronizationPointLabel)
      throws SynchronizationPointLabelNotAnnounced, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putString(synchronizationPointLabel, "synchronizationPointLabel");
    myJni.synchronizationPointAchieved1(fac());
  }

  @Override
  public void synchronizationPointAchieved(String synchronizationPointLabel, boolean successIndicator)
      throws SynchronizationPointLabelNotAnnounced, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putString(synchronizationPointLabel, "synchronizationPointLabel").putBool(successIndicator);
    myJni.synchronizationPointAchieved2(fac());
  }

  @Override
  public void requestFederationSave(String label)
      throws SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putString(label, "label");
    myJni.requestFederationSave1(fac());
  }

  @Override
  public void requestFederationSave(String label, LogicalTime theTime)
      throws LogicalTimeAlreadyPassed, InvalidLogicalTime, FederateUnableToUseTime, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    DtMessageWriter w = out().putString(label, "label");
    nonNull(theTime, "theTime");
    if (theTime instanceof HLAfloat64Time) {
      w.putDouble(((HLAfloat64Time) theTime).getValue());
      myJni.requestFederationSave3(fac());
    } else if (theTime instanceof HLAinteger64Time) {
      w.putLong(((HLAinteger64Time) theTime).getValue());
      myJni.requestFederationSave4(fac());
    } else {
      myJni.requestFederationSave2(theTime, fac());
    }
  }

  @Override
  public void federateSaveBegun()
      throws SaveNotInitiated, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    myJni.federateSaveBegun(amb());
  }

  @Override
  public void federateSaveComplete()
      throws FederateHasNotBegunSave, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    myJni.federateSaveComplete(amb());
  }

  @Override
  public void federateSaveNotComplete()
      throws FederateHasNotBegunSave, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    myJni.federateSaveNotComplete(amb());
  }

  @Override
  public void abortFederationSave()
      throws SaveNotInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    myJni.abortFederationSave(amb());
  }

  @Override
  public void queryFederationSaveStatus()
      throws RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    myJni.queryFederationSaveStatus(amb());
  }

  @Override
  public void requestFederationRestore(String label)
      throws SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putString(label, "label");
    myJni.requestFederationRestore(fac());
  }

  @Override
  public void federateRestoreComplete()
      throws RestoreNotRequested, SaveInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    myJni.federateRestoreComplete(amb());
  }

  @Override
  public void federateRestoreNotComplete()
      throws RestoreNotRequested, SaveInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    myJni.federateRestoreNotComplete(amb());
  }

  @Override
  public void abortFederationRestore()
      throws RestoreNotInProgress, SaveInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    myJni.abortFederationRestore(amb());
  }

  @Override
  public void queryFederationRestoreStatus()
      throws SaveInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    myJni.queryFederationRestoreStatus(amb());
  }

  @Override
  public void publishObjectClassAttributes(ObjectClassHandle theClass, AttributeHandleSet attributeList)
      throws AttributeNotDefined, ObjectClassNotDefined, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putHandle(theClass, "theClass").putHandles(attributeList, "attributeList");
    myJni.publishObjectClassAttributes(fac());
  }

  @Override
  public void unpublishObjectClass(ObjectClassHandle theClass)
      throws OwnershipAcquisitionPending, ObjectClassNotDefined, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putHandle(theClass, "theClass");
    myJni.unpublishObjectClass(fac());
  }

  @Override
  public void unpublishObjectClassAttributes(ObjectClassHandle theClass, AttributeHandleSet attributeList)
      throws OwnershipAcquisitionPending, AttributeNotDefined, ObjectClassNotDefined, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putHandle(theClass, "theClass").putHandles(attributeList, "attributeList");
    myJni.unpublishObjectClassAttributes(fac());
  }

  @Override
  public void publishInteractionClass(InteractionClassHandle theInteraction)
      throws InteractionClassNotDefined, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putHandle(theInteraction, "theInteraction");
    myJni.publishInteractionClass(fac());
  }

  @Override
  public void unpublishInteractionClass(InteractionClassHandle theInteraction)
      throws InteractionClassNotDefined, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putHandle(theInteraction, "theInteraction");
    myJni.unpublishInteractionClass(fac());
  }

  @Override
  public void subscribeObjectClassAttributes(ObjectClassHandle theClass, AttributeHandleSet attributeList)
      throws AttributeNotDefined, ObjectClassNotDefined, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putHandle(theClass, "theClass").putHandles(attributeList, "attributeList");
    myJni.subscribeObjectClassAttributes1(fac());
  }

  @Override
  public void subscribeObjectClassAttributes(ObjectClassHandle theClass, AttributeHandleSet attributeList, String updateRateDesignator)
      throws AttributeNotDefined, ObjectClassNotDefined, InvalidUpdateRateDesignator, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putHandle(theClass, "theClass").putHandles(attributeList, "attributeList").putString(updateRateDesignator, "updateRateDesignator");
    myJni.subscribeObjectClassAttributes2(fac());
  }

  @Override
  public void subscribeObjectClassAttributesPassively(ObjectClassHandle theClass, AttributeHandleSet attributeList)
      throws AttributeNotDefined, ObjectClassNotDefined, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putHandle(theClass, "theClass").putHandles(attributeList, "attributeList");
    myJni.subscribeObjectClassAttributesPassively1(fac());
  }

  @Override
  public void subscribeObjectClassAttributesPassively(ObjectClassHandle theClass, AttributeHandleSet attributeList, String updateRateDesignator)
      throws AttributeNotDefined, ObjectClassNotDefined, InvalidUpdateRateDesignator, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putHandle(theClass, "theClass").putHandles(attributeList, "attributeList").putString(updateRateDesignator, "updateRateDesignator");
    myJni.subscribeObjectClassAttributesPassively2(fac());
  }

  @Override
  public void unsubscribeObjectClass(ObjectClassHandle theClass)
      throws ObjectClassNotDefined, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putHandle(theClass, "theClass");
    myJni.unsubscribeObjectClass(fac());
  }

  @Override
  public void unsubscribeObjectClassAttributes(ObjectClassHandle theClass, AttributeHandleSet attributeList)
      throws AttributeNotDefined, ObjectClassNotDefined, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putHandle(theClass, "theClass").putHandles(attributeList, "attributeList");
    myJni.unsubscribeObjectClassAttributes(fac());
  }

  @Override
  public void subscribeInteractionClass(InteractionClassHandle theClass)
      throws FederateServiceInvocationsAreBeingReportedViaMOM, InteractionClassNotDefined, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putHandle(theClass, "theClass");
    myJni.subscribeInteractionClass(fac());
  }

  @Override
  public void subscribeInteractionClassPassively(InteractionClassHandle theClass)
      throws FederateServiceInvocationsAreBeingReportedViaMOM, InteractionClassNotDefined, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putHandle(theClass, "theClass");
    myJni.subscribeInteractionClassPassively(fac());
  }

  @Override
  public void unsubscribeInteractionClass(InteractionClassHandle theClass)
      throws InteractionClassNotDefined, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putHandle(theClass, "theClass");
    myJni.unsubscribeInteractionClass(fac());
  }

  @Override
  public void reserveObjectInstanceName(String theObjectName)
      throws IllegalName, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putString(theObjectName, "theObjectName");
    myJni.reserveObjectInstanceName(fac());
  }

  @Override
  public void releaseObjectInstanceName(String theObjectInstanceName)
      throws ObjectInstanceNameNotReserved, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putString(theObjectInstanceName, "theObjectInstanceName");
    myJni.releaseObjectInstanceName(fac());
  }

  @Override
  public void reserveMultipleObjectInstanceName(Set<String> theObjectNames)
      throws IllegalName, NameSetWasEmpty, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putStrings(theObjectNames, "theObjectNames");
    myJni.reserveMultipleObjectInstanceName(fac());
  }

  @Override
  public void releaseMultipleObjectInstanceName(Set<String> theObjectNames)
      throws ObjectInstanceNameNotReserved, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putStrings(theObjectNames, "theObjectNames");
    myJni.releaseMultipleObjectInstanceName(fac());
  }

  @Override
  public ObjectInstanceHandle registerObjectInstance(ObjectClassHandle theClass)
      throws ObjectClassNotPublished, ObjectClassNotDefined, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putHandle(theClass, "theClass");
    myJni.registerObjectInstance1(fac());
    return in().getObjectInstanceHandle();
  }

  @Override
  public ObjectInstanceHandle registerObjectInstance(ObjectClassHandle theClass, String theObjectName)
      throws ObjectInstanceNameInUse, ObjectInstanceNameNotReserved, ObjectClassNotPublished, ObjectClassNotDefined, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putHandle(theClass, "theClass").putString(theObjectName, "theObjectName");
    myJni.registerObjectInstance2(fac());
    return in().getObjectInstanceHandle();
  }

  @Override
  public void updateAttributeValues(ObjectInstanceHandle theObject, AttributeHandleValueMap theAttributes, byte[] userSuppliedTag)
      throws AttributeNotOwned, AttributeNotDefined, ObjectInstanceNotKnown, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putHandle(theObject, "theObject").putValueMap(theAttributes, "theAttributes").putBytes(userSuppliedTag, "userSuppliedTag");
    myJni.updateAttributeValues1(fac());
  }

  @Override
  public MessageRetractionReturn updateAttributeValues(ObjectInstanceHandle theObject, AttributeHandleValueMap theAttributes, byte[] userSuppliedTag, LogicalTime theTime)
      throws InvalidLogicalTime, AttributeNotOwned, AttributeNotDefined, ObjectInstanceNotKnown, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    DtMessageWriter w = out().putHandle(theObject, "theObject").putValueMap(theAttributes, "theAttributes")
        .putBytes(userSuppliedTag, "userSuppliedTag");
    return retractionReturn(w, theTime, myJni::updateAttributeValues2, myJni::updateAttributeValues3, myJni::updateAttributeValues4);
  }

  @Override
  public void sendInteraction(InteractionClassHandle theInteraction, ParameterHandleValueMap theParameters, byte[] userSuppliedTag)
      throws InteractionClassNotPublished, InteractionParameterNotDefined, InteractionClassNotDefined, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putHandle(theInteraction, "theInteraction").putValueMap(theParameters, "theParameters").putBytes(userSuppliedTag, "userSuppliedTag");
    myJni.sendInteraction1(fac());
  }

  @Override
  public MessageRetractionReturn sendInteraction(InteractionClassHandle theInteraction, ParameterHandleValueMap theParameters, byte[] userSuppliedTag, LogicalTime theTime)
      throws InvalidLogicalTime, InteractionClassNotPublished, InteractionParameterNotDefined, InteractionClassNotDefined, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    DtMessageWriter w = out().putHandle(theInteraction, "theInteraction").putValueMap(theParameters, "theParameters")
        .putBytes(userSuppliedTag, "userSuppliedTag");
    return retractionReturn(w, theTime, myJni::sendInteraction2, myJni::sendInteraction3, myJni::sendInteraction4);
  }

  @Override
  public void deleteObjectInstance(ObjectInstanceHandle objectHandle, byte[] userSuppliedTag)
      throws DeletePrivilegeNotHeld, ObjectInstanceNotKnown, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putHandle(objectHandle, "objectHandle").putBytes(userSuppliedTag, "userSuppliedTag");
    myJni.deleteObjectInstance1(fac());
  }

  @Override
  public MessageRetractionReturn deleteObjectInstance(ObjectInstanceHandle objectHandle, byte[] userSuppliedTag, LogicalTime theTime)
      throws InvalidLogicalTime, DeletePrivilegeNotHeld, ObjectInstanceNotKnown, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    DtMessageWriter w = out().putHandle(objectHandle, "objectHandle").putBytes(userSuppliedTag, "userSuppliedTag");
    return retractionReturn(w, theTime, myJni::deleteObjectInstance2, myJni::deleteObjectInstance3, myJni::deleteObjectInstance4);
  }

  @Override
  public void localDeleteObjectInstance(ObjectInstanceHandle objectHandle)
      throws OwnershipAcquisitionPending, FederateOwnsAttributes, ObjectInstanceNotKnown, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putHandle(objectHandle, "objectHandle");
    myJni.localDeleteObjectInstance(fac());
  }

  @Override
  public void requestAttributeValueUpdate(ObjectInstanceHandle theObject, AttributeHandleSet theAttributes, byte[] userSuppliedTag)
      throws AttributeNotDefined, ObjectInstanceNotKnown, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putHandle(theObject, "theObject").putHandles(theAttributes, "theAttributes").putBytes(userSuppliedTag, "userSuppliedTag");
    myJni.requestAttributeValueUpdate(fac());
  }

  @Override
  public void requestAttributeValueUpdate(ObjectClassHandle theClass, AttributeHandleSet theAttributes, byte[] userSuppliedTag)
      throws AttributeNotDefined, ObjectClassNotDefined, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putHandle(theClass, "theClass").putHandles(theAttributes, "theAttributes").putBytes(userSuppliedTag, "userSuppliedTag");
    myJni.requestObjectClassAttributeValueUpdate(fac());
  }

  @Override
  public void requestAttributeTransportationTypeChange(ObjectInstanceHandle theObject, AttributeHandleSet theAttributes, TransportationTypeHandle theType)
      throws AttributeAlreadyBeingChanged, AttributeNotOwned, AttributeNotDefined, ObjectInstanceNotKnown, InvalidTransportationType, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putHandle(theObject, "theObject").putHandles(theAttributes, "theAttributes").putInt(DtHandle.valueOf(theType, "theType"));
    myJni.requestAttributeTransportationTypeChange(fac());
  }

  @Override
  public void queryAttributeTransportationType(ObjectInstanceHandle theObject, AttributeHandle theAttribute)
      throws AttributeNotDefined, ObjectInstanceNotKnown, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putHandle(theObject, "theObject").putHandle(theAttribute, "theAttribute");
    myJni.queryAttributeTransportationType(fac());
  }

  @Override
  public void requestInteractionTransportationTypeChange(InteractionClassHandle theClass, TransportationTypeHandle theType)
      throws InteractionClassAlreadyBeingChanged, InteractionClassNotPublished, InteractionClassNotDefined, InvalidTransportationType, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putHandle(theClass, "theClass").putInt(DtHandle.valueOf(theType, "theType"));
    myJni.requestInteractionTransportationTypeChange(fac());
  }

  @Override
  public void queryInteractionTransportationType(FederateHandle theFederate, InteractionClassHandle theInteraction)
      throws InteractionClassNotDefined, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putFederateHandle(theFederate, "theFederate").putHandle(theInteraction, "theInteraction");
    myJni.queryInteractionTransportationType(fac());
  }

  @Override
  public void unconditionalAttributeOwnershipDivestiture(ObjectInstanceHandle theObject, AttributeHandleSet theAttributes)
      throws AttributeNotOwned, AttributeNotDefined, ObjectInstanceNotKnown, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putHandle(theObject, "theObject").putHandles(theAttributes, "theAttributes");
    myJni.unconditionalAttributeOwnershipDivestiture(fac());
  }

  @Override
  public void negotiatedAttributeOwnershipDivestiture(ObjectInstanceHandle theObject, AttributeHandleSet theAttributes, byte[] userSuppliedTag)
      throws AttributeAlreadyBeingDivested, AttributeNotOwned, AttributeNotDefined, ObjectInstanceNotKnown, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putHandle(theObject, "theObject").putHandles(theAttributes, "theAttributes").putBytes(userSuppliedTag, "userSuppliedTag");
    myJni.negotiatedAttributeOwnershipDivestiture(fac());
  }

  @Override
  public void confirmDivestiture(ObjectInstanceHandle theObject, AttributeHandleSet theAttributes, byte[] userSuppliedTag)
      throws NoAcquisitionPending, AttributeDivestitureWasNotRequested, AttributeNotOwned, AttributeNotDefined, ObjectInstanceNotKnown, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putHandle(theObject, "theObject").putHandles(theAttributes, "theAttributes").putBytes(userSuppliedTag, "userSuppliedTag");
    myJni.confirmDivestiture(fac());
  }

  @Override
  public void attributeOwnershipAcquisition(ObjectInstanceHandle theObject, AttributeHandleSet desiredAttributes, byte[] userSuppliedTag)
      throws AttributeNotPublished, ObjectClassNotPublished, FederateOwnsAttributes, AttributeNotDefined, ObjectInstanceNotKnown, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putHandle(theObject, "theObject").putHandles(desiredAttributes, "desiredAttributes").putBytes(userSuppliedTag, "userSuppliedTag");
    myJni.attributeOwnershipAcquisition(fac());
  }

  @Override
  public void attributeOwnershipAcquisitionIfAvailable(ObjectInstanceHandle theObject, AttributeHandleSet desiredAttributes)
      throws AttributeAlreadyBeingAcquired, AttributeNotPublished, ObjectClassNotPublished, FederateOwnsAttributes, AttributeNotDefined, ObjectInstanceNotKnown, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putHandle(theObject, "theObject").putHandles(desiredAttributes, "desiredAttributes");
    myJni.attributeOwnershipAcquisitionIfAvailable(fac());
  }

  @Override
  public void attributeOwnershipReleaseDenied(ObjectInstanceHandle theObject, AttributeHandleSet theAttributes)
      throws AttributeNotOwned, AttributeNotDefined, ObjectInstanceNotKnown, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putHandle(theObject, "theObject").putHandles(theAttributes, "theAttributes");
    myJni.attributeOwnershipReleaseDenied(fac());
  }

  @Override
  public AttributeHandleSet attributeOwnershipDivestitureIfWanted(ObjectInstanceHandle theObject, AttributeHandleSet theAttributes)
      throws AttributeNotOwned, AttributeNotDefined, ObjectInstanceNotKnown, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putHandle(theObject, "theObject").putHandles(theAttributes, "theAttributes");
    myJni.attributeOwnershipDivestitureIfWanted(fac());
    return in().getAttributeHandleSet();
  }

  @Override
  public void cancelNegotiatedAttributeOwnershipDivestiture(ObjectInstanceHandle theObject, AttributeHandleSet theAttributes)
      throws AttributeDivestitureWasNotRequested, AttributeNotOwned, AttributeNotDefined, ObjectInstanceNotKnown, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putHandle(theObject, "theObject").putHandles(theAttributes, "theAttributes");
    myJni.cancelNegotiatedAttributeOwnershipDivestiture(fac());
  }

  @Override
  public void cancelAttributeOwnershipAcquisition(ObjectInstanceHandle theObject, AttributeHandleSet theAttributes)
      throws AttributeAcquisitionWasNotRequested, AttributeAlreadyOwned, AttributeNotDefined, ObjectInstanceNotKnown, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putHandle(theObject, "theObject").putHandles(theAttributes, "theAttributes");
    myJni.cancelAttributeOwnershipAcquisition(fac());
  }

  @Override
  public void queryAttributeOwnership(ObjectInstanceHandle theObject, AttributeHandle theAttribute)
      throws AttributeNotDefined, ObjectInstanceNotKnown, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putHandle(theObject, "theObject").putHandle(theAttribute, "theAttribute");
    myJni.queryAttributeOwnership(fac());
  }

  @Override
  public boolean isAttributeOwnedByFederate(ObjectInstanceHandle theObject, AttributeHandle theAttribute)
      throws AttributeNotDefined, ObjectInstanceNotKnown, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putHandle(theObject, "theObject").putHandle(theAttribute, "theAttribute");
    myJni.isAttributeOwnedByFederate(fac());
    return in().getBool();
  }

  @Override
  public void enableTimeRegulation(LogicalTimeInterval theLookahead)
      throws InvalidLookahead, InTimeAdvancingState, RequestForTimeRegulationPending, TimeRegulationAlreadyEnabled, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    withInterval(theLookahead, "theLookahead", myJni::enableTimeRegulation, myJni::enableTimeRegulation, myJni::enableTimeRegulation);
  }

  @Override
  public void disableTimeRegulation()
      throws TimeRegulationIsNotEnabled, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    myJni.disableTimeRegulation(amb());
  }

  @Override
  public void enableTimeConstrained()
      throws InTimeAdvancingState, RequestForTimeConstrainedPending, TimeConstrainedAlreadyEnabled, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    myJni.enableTimeConstrained(amb());
  }

  @Override
  public void disableTimeConstrained()
      throws TimeConstrainedIsNotEnabled, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    myJni.disableTimeConstrained(amb());
  }

  @Override
  public void timeAdvanceRequest(LogicalTime theTime)
      throws LogicalTimeAlreadyPassed, InvalidLogicalTime, InTimeAdvancingState, RequestForTimeRegulationPending, RequestForTimeConstrainedPending, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    withTime(theTime, "theTime", myJni::timeAdvanceRequest, myJni::timeAdvanceRequest, myJni::timeAdvanceRequest);
  }

  @Override
  public void timeAdvanceRequestAvailable(LogicalTime theTime)
      throws LogicalTimeAlreadyPassed, InvalidLogicalTime, InTimeAdvancingState, RequestForTimeRegulationPending, RequestForTimeConstrainedPending, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    withTime(theTime, "theTime", myJni::timeAdvanceRequestAvailable, myJni::timeAdvanceRequestAvailable, myJni::timeAdvanceRequestAvailable);
  }

  @Override
  public void nextMessageRequest(LogicalTime theTime)
      throws LogicalTimeAlreadyPassed, InvalidLogicalTime, InTimeAdvancingState, RequestForTimeRegulationPending, RequestForTimeConstrainedPending, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    withTime(theTime, "theTime", myJni::nextMessageRequest, myJni::nextMessageRequest, myJni::nextMessageRequest);
  }

  @Override
  public void nextMessageRequestAvailable(LogicalTime theTime)
      throws LogicalTimeAlreadyPassed, InvalidLogicalTime, InTimeAdvancingState, RequestForTimeRegulationPending, RequestForTimeConstrainedPending, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    withTime(theTime, "theTime", myJni::nextMessageRequestAvailable, myJni::nextMessageRequestAvailable, myJni::nextMessageRequestAvailable);
  }

  @Override
  public void flushQueueRequest(LogicalTime theTime)
      throws LogicalTimeAlreadyPassed, InvalidLogicalTime, InTimeAdvancingState, RequestForTimeRegulationPending, RequestForTimeConstrainedPending, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    withTime(theTime, "theTime", myJni::flushQueueRequest, myJni::flushQueueRequest, myJni::flushQueueRequest);
  }

  @Override
  public void enableAsynchronousDelivery()
      throws AsynchronousDeliveryAlreadyEnabled, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    myJni.enableAsynchronousDelivery(amb());
  }

  @Override
  public void disableAsynchronousDelivery()
      throws AsynchronousDeliveryAlreadyDisabled, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    myJni.disableAsynchronousDelivery(amb());
  }

  @Override
  public TimeQueryReturn queryGALT()
      throws SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    switch (federationTimeForm()) {
      case DOUBLE: return doubleQuery(myJni.queryGALTDouble(amb()));
      case LONG: return longQuery(myJni.queryGALTInteger(amb()));
      default: return myJni.queryGALT(amb());
    }
  }

  @Override
  public LogicalTime queryLogicalTime()
      throws SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    switch (federationTimeForm()) {
      case DOUBLE: return new DtHLAfloat64Time(myJni.queryLogicalTimeDouble(amb()));
      case LONG: return new DtHLAinteger64Time(myJni.queryLogicalTimeLong(amb()));
      default: return myJni.queryLogicalTime(amb());
    }
  }

  @Override
  public TimeQueryReturn queryLITS()
      throws SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    switch (federationTimeForm()) {
      case DOUBLE: return doubleQuery(myJni.queryLITSDouble(amb()));
      case LONG: return longQuery(myJni.queryLITSInteger(amb()));
      default: return myJni.queryLITS(amb());
    }
  }

  @Override
  public void modifyLookahead(LogicalTimeInterval theLookahead)
      throws InvalidLookahead, InTimeAdvancingState, TimeRegulationIsNotEnabled, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    withInterval(theLookahead, "theLookahead", myJni::modifyLookahead, myJni::modifyLookahead, myJni::modifyLookahead);
  }

  @Override
  public LogicalTimeInterval queryLookahead()
      throws TimeRegulationIsNotEnabled, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    switch (federationTimeForm()) {
      case DOUBLE: return new DtHLAfloat64Interval(myJni.queryLookaheadDouble(amb()));
      case LONG: return new DtHLAinteger64Interval(myJni.queryLookaheadLong(amb()));
      default: return myJni.queryLookahead(amb());
    }
  }

  @Override
  public void retract(MessageRetractionHandle theHandle)
      throws MessageCanNoLongerBeRetracted, InvalidMessageRetractionHandle, TimeRegulationIsNotEnabled, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putRetractionHandle(theHandle, "theHandle");
    myJni.retract(fac());
  }

  @Override
  public void changeAttributeOrderType(ObjectInstanceHandle theObject, AttributeHandleSet theAttributes, OrderType theType)
      throws AttributeNotOwned, AttributeNotDefined, ObjectInstanceNotKnown, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putHandle(theObject, "theObject").putHandles(theAttributes, "theAttributes").putInt(orderValue(theType, "theType"));
    myJni.changeAttributeOrderType(fac());
  }

  @Override
  public void changeInteractionOrderType(InteractionClassHandle theClass, OrderType theType)
      throws InteractionClassNotPublished, InteractionClassNotDefined, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putHandle(theClass, "theClass").putInt(orderValue(theType, "theType"));
    myJni.changeInteractionOrderType(fac());
  }

  @Override
  public RegionHandle createRegion(DimensionHandleSet dimensions)
      throws InvalidDimensionHandle, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putHandles(dimensions, "dimensions");
    myJni.createRegion(fac());
    return in().getRegionHandle();
  }

  @Override
  public void commitRegionModifications(RegionHandleSet regions)
      throws RegionNotCreatedByThisFederate, InvalidRegion, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putHandles(regions, "regions");
    myJni.commitRegionModifications(fac());
  }

  @Override
  public void deleteRegion(RegionHandle theRegion)
      throws RegionInUseForUpdateOrSubscription, RegionNotCreatedByThisFederate, InvalidRegion, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putHandle(theRegion, "theRegion");
    myJni.deleteRegion(fac());
  }

  @Override
  public ObjectInstanceHandle registerObjectInstanceWithRegions(ObjectClassHandle theClass, AttributeSetRegionSetPairList attributesAndRegions)
      throws InvalidRegionContext, RegionNotCreatedByThisFederate, InvalidRegion, AttributeNotPublished, ObjectClassNotPublished, AttributeNotDefined, ObjectClassNotDefined, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putHandle(theClass, "theClass").putPairs(attributesAndRegions, "attributesAndRegions");
    myJni.registerObjectInstanceWithRegions1(fac());
    return in().getObjectInstanceHandle();
  }

  @Override
  public ObjectInstanceHandle registerObjectInstanceWithRegions(ObjectClassHandle theClass, AttributeSetRegionSetPairList attributesAndRegions, String theObject)
      throws ObjectInstanceNameInUse, ObjectInstanceNameNotReserved, InvalidRegionContext, RegionNotCreatedByThisFederate, InvalidRegion, AttributeNotPublished, ObjectClassNotPublished, AttributeNotDefined, ObjectClassNotDefined, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putHandle(theClass, "theClass").putPairs(attributesAndRegions, "attributesAndRegions").putString(theObject, "theObject");
    myJni.registerObjectInstanceWithRegions2(fac());
    return in().getObjectInstanceHandle();
  }

  @Override
  public void associateRegionsForUpdates(ObjectInstanceHandle theObject, AttributeSetRegionSetPairList attributesAndRegions)
      throws InvalidRegionContext, RegionNotCreatedByThisFederate, InvalidRegion, AttributeNotDefined, ObjectInstanceNotKnown, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putHandle(theObject, "theObject").putPairs(attributesAndRegions, "attributesAndRegions");
    myJni.associateRegionsForUpdates(fac());
  }

  @Override
  public void unassociateRegionsForUpdates(ObjectInstanceHandle theObject, AttributeSetRegionSetPairList attributesAndRegions)
      throws RegionNotCreatedByThisFederate, InvalidRegion, AttributeNotDefined, ObjectInstanceNotKnown, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putHandle(theObject, "theObject").putPairs(attributesAndRegions, "attributesAndRegions");
    myJni.unassociateRegionsForUpdates(fac());
  }

  @Override
  public void subscribeObjectClassAttributesWithRegions(ObjectClassHandle theClass, AttributeSetRegionSetPairList attributesAndRegions)
      throws AttributeNotDefined, ObjectClassNotDefined, InvalidRegionContext, RegionNotCreatedByThisFederate, InvalidRegion, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putHandle(theClass, "theClass").putPairs(attributesAndRegions, "attributesAndRegions");
    myJni.subscribeObjectClassAttributesWithRegions1(fac());
  }

  @Override
  public void subscribeObjectClassAttributesWithRegions(ObjectClassHandle theClass, AttributeSetRegionSetPairList attributesAndRegions, String updateRateDesignator)
      throws AttributeNotDefined, ObjectClassNotDefined, InvalidRegionContext, RegionNotCreatedByThisFederate, InvalidRegion, InvalidUpdateRateDesignator, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putHandle(theClass, "theClass").putPairs(attributesAndRegions, "attributesAndRegions").putString(updateRateDesignator, "updateRateDesignator");
    myJni.subscribeObjectClassAttributesWithRegions2(fac());
  }

  @Override
  public void subscribeObjectClassAttributesPassivelyWithRegions(ObjectClassHandle theClass, AttributeSetRegionSetPairList attributesAndRegions)
      throws AttributeNotDefined, ObjectClassNotDefined, InvalidRegionContext, RegionNotCreatedByThisFederate, InvalidRegion, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putHandle(theClass, "theClass").putPairs(attributesAndRegions, "attributesAndRegions");
    myJni.subscribeObjectClassAttributesPassivelyWithRegions1(fac());
  }

  @Override
  public void subscribeObjectClassAttributesPassivelyWithRegions(ObjectClassHandle theClass, AttributeSetRegionSetPairList attributesAndRegions, String updateRateDesignator)
      throws AttributeNotDefined, ObjectClassNotDefined, InvalidRegionContext, RegionNotCreatedByThisFederate, InvalidRegion, InvalidUpdateRateDesignator, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putHandle(theClass, "theClass").putPairs(attributesAndRegions, "attributesAndRegions").putString(updateRateDesignator, "updateRateDesignator");
    myJni.subscribeObjectClassAttributesPassivelyWithRegions2(fac());
  }

  @Override
  public void unsubscribeObjectClassAttributesWithRegions(ObjectClassHandle theClass, AttributeSetRegionSetPairList attributesAndRegions)
      throws RegionNotCreatedByThisFederate, InvalidRegion, AttributeNotDefined, ObjectClassNotDefined, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putHandle(theClass, "theClass").putPairs(attributesAndRegions, "attributesAndRegions");
    myJni.unsubscribeObjectClassAttributesWithRegions(fac());
  }

  @Override
  public void subscribeInteractionClassWithRegions(InteractionClassHandle theClass, RegionHandleSet regions)
      throws FederateServiceInvocationsAreBeingReportedViaMOM, InvalidRegionContext, RegionNotCreatedByThisFederate, InvalidRegion, InteractionClassNotDefined, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putHandle(theClass, "theClass").putHandles(regions, "regions");
    myJni.subscribeInteractionClassWithRegions(fac());
  }

  @Override
  public void subscribeInteractionClassPassivelyWithRegions(InteractionClassHandle theClass, RegionHandleSet regions)
      throws FederateServiceInvocationsAreBeingReportedViaMOM, InvalidRegionContext, RegionNotCreatedByThisFederate, InvalidRegion, InteractionClassNotDefined, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putHandle(theClass, "theClass").putHandles(regions, "regions");
    myJni.subscribeInteractionClassPassivelyWithRegions(fac());
  }

  @Override
  public void unsubscribeInteractionClassWithRegions(InteractionClassHandle theClass, RegionHandleSet regions)
      throws RegionNotCreatedByThisFederate, InvalidRegion, InteractionClassNotDefined, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putHandle(theClass, "theClass").putHandles(regions, "regions");
    myJni.unsubscribeInteractionClassWithRegions(fac());
  }

  @Override
  public void sendInteractionWithRegions(InteractionClassHandle theInteraction, ParameterHandleValueMap theParameters, RegionHandleSet regions, byte[] userSuppliedTag)
      throws InvalidRegionContext, RegionNotCreatedByThisFederate, InvalidRegion, InteractionClassNotPublished, InteractionParameterNotDefined, InteractionClassNotDefined, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putHandle(theInteraction, "theInteraction").putValueMap(theParameters, "theParameters").putHandles(regions, "regions")
        .putBytes(userSuppliedTag, "userSuppliedTag");
    myJni.sendInteractionWithRegions1(fac());
  }

  @Override
  public MessageRetractionReturn sendInteractionWithRegions(InteractionClassHandle theInteraction, ParameterHandleValueMap theParameters, RegionHandleSet regions, byte[] userSuppliedTag, LogicalTime theTime)
      throws InvalidLogicalTime, InvalidRegionContext, RegionNotCreatedByThisFederate, InvalidRegion, InteractionClassNotPublished, InteractionParameterNotDefined, InteractionClassNotDefined, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    DtMessageWriter w = out().putHandle(theInteraction, "theInteraction").putValueMap(theParameters, "theParameters")
        .putHandles(regions, "regions").putBytes(userSuppliedTag, "userSuppliedTag");
    return retractionReturn(w, theTime, myJni::sendInteractionWithRegions2, myJni::sendInteractionWithRegions3, myJni::sendInteractionWithRegions4);
  }

  @Override
  public void requestAttributeValueUpdateWithRegions(ObjectClassHandle theClass, AttributeSetRegionSetPairList attributesAndRegions, byte[] userSuppliedTag)
      throws InvalidRegionContext, RegionNotCreatedByThisFederate, InvalidRegion, AttributeNotDefined, ObjectClassNotDefined, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putHandle(theClass, "theClass").putPairs(attributesAndRegions, "attributesAndRegions").putBytes(userSuppliedTag, "userSuppliedTag");
    myJni.requestAttributeValueUpdateWithRegions(fac());
  }

  @Override
  public ResignAction getAutomaticResignDirective()
      throws FederateNotExecutionMember, NotConnected, RTIinternalError {
    out();
    myJni.getAutomaticResignDirective(fac());
    return enumerator(ResignAction.values(), in().getInt(), "resign action");
  }

  @Override
  public void setAutomaticResignDirective(ResignAction resignAction)
      throws InvalidResignAction, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putInt(nonNull(resignAction, "resignAction").ordinal());
    myJni.setAutomaticResignDirective(fac());
  }

  @Override
  public FederateHandle getFederateHandle(String theName)
      throws NameNotFound, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putString(theName, "theName");
    myJni.getFederateHandle(fac());
    return in().getFederateHandle();
  }

  @Override
  public String getFederateName(FederateHandle theHandle)
      throws InvalidFederateHandle, FederateHandleNotKnown, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putFederateHandle(theHandle, "theHandle");
    myJni.getFederateName(fac());
    return in().getString();
  }

  @Override
  public ObjectClassHandle getObjectClassHandle(String theName)
      throws NameNotFound, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putString(theName, "theName");
    myJni.getObjectClassHandle(fac());
    return in().getObjectClassHandle();
  }

  @Override
  public String getObjectClassName(ObjectClassHandle theHandle)
      throws InvalidObjectClassHandle, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putHandle(theHandle, "theHandle");
    myJni.getObjectClassName(fac());
    return in().getString();
  }

  @Override
  public ObjectClassHandle getKnownObjectClassHandle(ObjectInstanceHandle theObject)
      throws ObjectInstanceNotKnown, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putHandle(theObject, "theObject");
    myJni.getKnownObjectClassHandle(fac());
    return in().getObjectClassHandle();
  }

  @Override
  public ObjectInstanceHandle getObjectInstanceHandle(String theName)
      throws ObjectInstanceNotKnown, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putString(theName, "theName");
    myJni.getObjectInstanceHandle(fac());
    return in().getObjectInstanceHandle();
  }

  @Override
  public String getObjectInstanceName(ObjectInstanceHandle theHandle)
      throws ObjectInstanceNotKnown, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putHandle(theHandle, "theHandle");
    myJni.getObjectInstanceName(fac());
    return in().getString();
  }

  @Override
  public AttributeHandle getAttributeHandle(ObjectClassHandle whichClass, String theName)
      throws NameNotFound, InvalidObjectClassHandle, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putHandle(whichClass, "whichClass").putString(theName, "theName");
    myJni.getAttributeHandle(fac());
    return in().getAttributeHandle();
  }

  @Override
  public String getAttributeName(ObjectClassHandle whichClass, AttributeHandle theHandle)
      throws AttributeNotDefined, InvalidAttributeHandle, InvalidObjectClassHandle, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putHandle(whichClass, "whichClass").putHandle(theHandle, "theHandle");
    myJni.getAttributeName(fac());
    return in().getString();
  }

  @Override
  public double getUpdateRateValue(String updateRateDesignator)
      throws InvalidUpdateRateDesignator, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putString(updateRateDesignator, "updateRateDesignator");
    myJni.getUpdateRateValue(fac());
    return in().getDouble();
  }

  @Override
  public double getUpdateRateValueForAttribute(ObjectInstanceHandle theObject, AttributeHandle theAttribute)
      throws ObjectInstanceNotKnown, AttributeNotDefined, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putHandle(theObject, "theObject").putHandle(theAttribute, "theAttribute");
    myJni.getUpdateRateValueForAttribute(fac());
    return in().getDouble();
  }

  @Override
  public InteractionClassHandle getInteractionClassHandle(String theName)
      throws NameNotFound, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putString(theName, "theName");
    myJni.getInteractionClassHandle(fac());
    return in().getInteractionClassHandle();
  }

  @Override
  public String getInteractionClassName(InteractionClassHandle theHandle)
      throws InvalidInteractionClassHandle, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putHandle(theHandle, "theHandle");
    myJni.getInteractionClassName(fac());
    return in().getString();
  }

  @Override
  public ParameterHandle getParameterHandle(InteractionClassHandle whichClass, String theName)
      throws NameNotFound, InvalidInteractionClassHandle, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putHandle(whichClass, "whichClass").putString(theName, "theName");
    myJni.getParameterHandle(fac());
    return in().getParameterHandle();
  }

  @Override
  public String getParameterName(InteractionClassHandle whichClass, ParameterHandle theHandle)
      throws InteractionParameterNotDefined, InvalidParameterHandle, InvalidInteractionClassHandle, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putHandle(whichClass, "whichClass").putHandle(theHandle, "theHandle");
    myJni.getParameterName(fac());
    return in().getString();
  }

  @Override
  public OrderType getOrderType(String theName)
      throws InvalidOrderName, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putString(theName, "theName");
    myJni.getOrderType(fac());
    return orderType(in().getInt());
  }

  @Override
  public String getOrderName(OrderType theType)
      throws InvalidOrderType, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putInt(nonNull(theType, "theType") == OrderType.RECEIVE ? 1 : 2);
    myJni.getOrderName(fac());
    return in().getString();
  }

  @Override
  public TransportationTypeHandle getTransportationTypeHandle(String theName)
      throws InvalidTransportationName, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putString(theName, "theName");
    myJni.getTransportationTypeHandle(fac());
    return new DtTransportationTypeHandle(in().getInt());
  }

  @Override
  public String getTransportationTypeName(TransportationTypeHandle theHandle)
      throws InvalidTransportationType, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putInt(DtHandle.valueOf(theHandle, "theHandle"));
    myJni.getTransportationTypeName(fac());
    return in().getString();
  }

  @Override
  public DimensionHandleSet getAvailableDimensionsForClassAttribute(ObjectClassHandle whichClass, AttributeHandle theHandle)
      throws AttributeNotDefined, InvalidAttributeHandle, InvalidObjectClassHandle, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putHandle(whichClass, "whichClass").putHandle(theHandle, "theHandle");
    myJni.getAvailableDimensionsForClassAttribute(fac());
    return in().getDimensionHandleSet();
  }

  @Override
  public DimensionHandleSet getAvailableDimensionsForInteractionClass(InteractionClassHandle theHandle)
      throws InvalidInteractionClassHandle, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putHandle(theHandle, "theHandle");
    myJni.getAvailableDimensionsForInteractionClass(fac());
    return in().getDimensionHandleSet();
  }

  @Override
  public DimensionHandle getDimensionHandle(String theName)
      throws NameNotFound, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putString(theName, "theName");
    myJni.getDimensionHandle(fac());
    return in().getDimensionHandle();
  }

  @Override
  public String getDimensionName(DimensionHandle theHandle)
      throws InvalidDimensionHandle, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putHandle(theHandle, "theHandle");
    myJni.getDimensionName(fac());
    return in().getString();
  }

  @Override
  public long getDimensionUpperBound(DimensionHandle theHandle)
      throws InvalidDimensionHandle, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putHandle(theHandle, "theHandle");
    myJni.getDimensionUpperBound(fac());
    return in().getLong();
  }

  @Override
  public DimensionHandleSet getDimensionHandleSet(RegionHandle region)
      throws InvalidRegion, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putHandle(region, "region");
    myJni.getDimensionHandleSet(fac());
    return in().getDimensionHandleSet();
  }

  @Override
  public RangeBounds getRangeBounds(RegionHandle region, DimensionHandle dimension)
      throws RegionDoesNotContainSpecifiedDimension, InvalidRegion, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putHandle(region, "region").putHandle(dimension, "dimension");
    myJni.getRangeBounds(fac());
    return in().getRangeBounds();
  }

  @Override
  public void setRangeBounds(RegionHandle region, DimensionHandle dimension, RangeBounds bounds)
      throws InvalidRangeBound, RegionDoesNotContainSpecifiedDimension, RegionNotCreatedByThisFederate, InvalidRegion, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putHandle(region, "region").putHandle(dimension, "dimension").putRangeBounds(bounds, "bounds");
    myJni.setRangeBounds(fac());
  }

  @Override
  public long normalizeFederateHandle(FederateHandle federateHandle)
      throws InvalidFederateHandle, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putFederateHandle(federateHandle, "federateHandle");
    myJni.normalizeFederateHandle(fac());
    return in().getLong();
  }

  @Override
  public long normalizeServiceGroup(ServiceGroup group)
      throws InvalidServiceGroup, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out().putInt(nonNull(group, "group").ordinal());
    myJni.normalizeServiceGroup(fac());
    return in().getLong();
  }

  @Override
  public void enableObjectClassRelevanceAdvisorySwitch()
      throws ObjectClassRelevanceAdvisorySwitchIsOn, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out();
    myJni.enableObjectClassRelevanceAdvisorySwitch(fac());
  }

  @Override
  public void disableObjectClassRelevanceAdvisorySwitch()
      throws ObjectClassRelevanceAdvisorySwitchIsOff, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out();
    myJni.disableObjectClassRelevanceAdvisorySwitch(fac());
  }

  @Override
  public void enableAttributeRelevanceAdvisorySwitch()
      throws AttributeRelevanceAdvisorySwitchIsOn, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out();
    myJni.enableAttributeRelevanceAdvisorySwitch(fac());
  }

  @Override
  public void disableAttributeRelevanceAdvisorySwitch()
      throws AttributeRelevanceAdvisorySwitchIsOff, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out();
    myJni.disableAttributeRelevanceAdvisorySwitch(fac());
  }

  @Override
  public void enableAttributeScopeAdvisorySwitch()
      throws AttributeScopeAdvisorySwitchIsOn, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out();
    myJni.enableAttributeScopeAdvisorySwitch(fac());
  }

  @Override
  public void disableAttributeScopeAdvisorySwitch()
      throws AttributeScopeAdvisorySwitchIsOff, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out();
    myJni.disableAttributeScopeAdvisorySwitch(fac());
  }

  @Override
  public void enableInteractionRelevanceAdvisorySwitch()
      throws InteractionRelevanceAdvisorySwitchIsOn, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out();
    myJni.enableInteractionRelevanceAdvisorySwitch(fac());
  }

  @Override
  public void disableInteractionRelevanceAdvisorySwitch()
      throws InteractionRelevanceAdvisorySwitchIsOff, SaveInProgress, RestoreInProgress, FederateNotExecutionMember, NotConnected, RTIinternalError {
    out();
    myJni.disableInteractionRelevanceAdvisorySwitch(fac());
  }

  @Override
  public boolean evokeCallback(double approximateMinimumTimeInSeconds)
      throws CallNotAllowedFromWithinCallback, RTIinternalError {
    out().putDouble(approximateMinimumTimeInSeconds);
    myJni.evokeCallback(fac());
    return in().getBool();
  }

  @Override
  public boolean evokeMultipleCallbacks(double approximateMinimumTimeInSeconds, double approximateMaximumTimeInSeconds)
      throws CallNotAllowedFromWithinCallback, RTIinternalError {
    out().putDouble(approximateMinimumTimeInSeconds).putDouble(approximateMaximumTimeInSeconds);
    myJni.evokeMultipleCallbacks(fac());
    return in().getBool();
  }

  @Override
  public void enableCallbacks()
      throws SaveInProgress, RestoreInProgress, RTIinternalError {
    myJni.enableCallbacks(amb());
  }

  @Override
  public void disableCallbacks()
      throws SaveInProgress, RestoreInProgress, RTIinternalError {
    myJni.disableCallbacks(amb());
  }

  @Override
  public AttributeHandleFactory getAttributeHandleFactory()
      throws FederateNotExecutionMember, NotConnected {
    return new DtAttributeHandleFactory();
  }

  @Override
  public AttributeHandleSetFactory getAttributeHandleSetFactory()
      throws FederateNotExecutionMember, NotConnected {
    return new DtAttributeHandleSetFactory();
  }

  @Override
  public AttributeHandleValueMapFactory getAttributeHandleValueMapFactory()
      throws FederateNotExecutionMember, NotConnected {
    return new DtAttributeHandleValueMapFactory();
  }

  @Override
  public AttributeSetRegionSetPairListFactory getAttributeSetRegionSetPairListFactory()
      throws FederateNotExecutionMember, NotConnected {
    return new DtAttributeSetRegionSetPairListFactory();
  }

  @Override
  public DimensionHandleFactory getDimensionHandleFactory()
      throws FederateNotExecutionMember, NotConnected {
    return new DtDimensionHandleFactory();
  }

  @Override
  public DimensionHandleSetFactory getDimensionHandleSetFactory()
      throws FederateNotExecutionMember, NotConnected {
    return new DtDimensionHandleSetFactory();
  }

  @Override
  public FederateHandleFactory getFederateHandleFactory()
      throws FederateNotExecutionMember, NotConnected {
    return new DtFederateHandleFactory();
  }

  @Override
  public FederateHandleSetFactory getFederateHandleSetFactory()
      throws FederateNotExecutionMember, NotConnected {
    return new DtFederateHandleSetFactory();
  }

  @Override
  public InteractionClassHandleFactory getInteractionClassHandleFactory()
      throws FederateNotExecutionMember, NotConnected {
    return new DtInteractionClassHandleFactory();
  }

  @Override
  public ObjectClassHandleFactory getObjectClassHandleFactory()
      throws FederateNotExecutionMember, NotConnected {
    return new DtObjectClassHandleFactory();
  }

  @Override
  public ObjectInstanceHandleFactory getObjectInstanceHandleFactory()
      throws FederateNotExecutionMember, NotConnected {
    return new DtObjectInstanceHandleFactory();
  }

  @Override
  public ParameterHandleFactory getParameterHandleFactory()
      throws FederateNotExecutionMember, NotConnected {
    return new DtParameterHandleFactory();
  }

  @Override
  public ParameterHandleValueMapFactory getParameterHandleValueMapFactory()
      throws FederateNotExecutionMember, NotConnected {
    return new DtParameterHandleValueMapFactory();
  }

  @Override
  public RegionHandleSetFactory getRegionHandleSetFactory()
      throws FederateNotExecutionMember, NotConnected {
    return new DtRegionHandleSetFactory();
  }

  @Override
  public TransportationTypeHandleFactory getTransportationTypeHandleFactory()
      throws FederateNotExecutionMember, NotConnected {
    return new DtTransportationTypeHandleFactory();
  }

  @Override
  public String getHLAversion() {
    return myJni.getHLAversion();
  }

  @Override
  public LogicalTimeFactory getTimeFactory()
      throws FederateNotExecutionMember, NotConnected {
    return myJni.getTimeFactory(amb());
  }
}
