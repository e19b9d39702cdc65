package com.qor.qorrti.jni;

import java.lang.ref.Cleaner;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;

/**
 * The native side of an HLA 1.3 Java ambassador: the C++ ambassador of liblrc13 (_native_ptr), the federate
 * ambassador of the current join (_fedamb_ptr) and the message factory over this object's direct buffer,
 * through which every service's arguments and results cross.
 */
public class RTIambassador {
  static {
    System.loadLibrary("jbind13");
  }

  /** The largest message a service or its results may take, in bytes. */
  public static final int MESSAGE_BUFFER_SIZE = 1 << 20;

  private static final Cleaner CLEANER = Cleaner.create();

  // The native ambassadors not yet freed. A federate that ends with System.exit leaves them running while the
  // process's C++ statics go: they are freed first, as the virtual machine shuts down.
  private static final java.util.Set<Long> LIVE = java.util.concurrent.ConcurrentHashMap.newKeySet();

  static {
    Runtime.getRuntime().addShutdownHook(new Thread(() -> {
      for (Long pointer : LIVE) release(pointer).run();
    }, "qorrti13-shutdown"));
  }

  /** A buffer and the message factory over it, through which one thread's calls cross. */
  public static final class Channel {
    public final ByteBuffer buffer;
    public final long factory;

    Channel(ByteBuffer buffer, long factory) {
      this.buffer = buffer;
      this.factory = factory;
    }
  }

  // Read and written by the natives.
  private long _native_ptr;
  private long _fedamb_ptr;
  private final Channel myChannel;
  // Each thread's own channel: a callback on the RTI's own thread may call services while a call of the
  // federate's thread is in progress. The constructing thread's is the first.
  private final ThreadLocal<Channel> myChannels;
  private final Cleaner.Cleanable myCleanable;

  // What each API method may throw, by its name: the union over its overloads.
  private static final java.util.Map<String, java.util.List<Class<?>>> DECLARED = declaredExceptions();

  private static java.util.Map<String, java.util.List<Class<?>>> declaredExceptions() {
    java.util.Map<String, java.util.List<Class<?>>> declared = new java.util.HashMap<>();
    for (Class<?> api : new Class<?>[] {hla.rti.RTIambassador.class, hla.rti.jlc.RTIambassadorEx.class}) {
      for (java.lang.reflect.Method method : api.getMethods()) {
        declared.computeIfAbsent(method.getName(), name -> new java.util.ArrayList<>())
            .addAll(java.util.Arrays.asList(method.getExceptionTypes()));
      }
    }
    return declared;
  }

  /**
   * Whether the API method that the native serves declares hla.rti.exceptionName. The native's name is the
   * method's, with the digits of its variant and a "Double" of its double-valued form after it; a native of no
   * API method is not judged here.
   */
  static boolean declares(String nativeName, String exceptionName) {
    String name = nativeName.replaceAll("[0-9]+$", "");
    java.util.List<Class<?>> thrown = DECLARED.get(name);
    if (thrown == null && name.endsWith("Double")) thrown = DECLARED.get(name.substring(0, name.length() - 6));
    if (thrown == null) return true;
    Class<?> exception;
    try {
      exception = Class.forName("hla.rti." + exceptionName);
    } catch (ClassNotFoundException | LinkageError e) {
      return false;
    }
    for (Class<?> type : thrown) {
      if (type.isAssignableFrom(exception)) return true;
    }
    return false;
  }

  public RTIambassador() {
    _native_ptr = __RTIambassador();
    myChannel = newChannel();
    myChannels = ThreadLocal.withInitial(this::newChannel);
    myChannels.set(myChannel);
    // The action may not refer to this object: it finalizes a twin over the same address.
    if (_native_ptr != 0) LIVE.add(_native_ptr);
    myCleanable = CLEANER.register(this, release(_native_ptr));
  }

  private RTIambassador(long nativePointer) {
    _native_ptr = nativePointer;
    myChannel = null;
    myChannels = null;
    myCleanable = null;
  }

  private Channel newChannel() {
    ByteBuffer buffer = ByteBuffer.allocateDirect(MESSAGE_BUFFER_SIZE).order(ByteOrder.nativeOrder());
    long pointer = _native_ptr;
    // After close the factory stays 0 and every native refuses it.
    return new Channel(buffer, pointer != 0 ? getMessageBufNativePtr(buffer, pointer) : 0);
  }

  // Static, so that the action holds the address alone.
  private static Runnable release(long pointer) {
    return () -> {
      if (pointer != 0 && LIVE.remove(pointer)) new RTIambassador(pointer).finalize(pointer);
    };
  }

  public long nativePtr() {
    return _native_ptr;
  }

  /** The constructing thread's message factory. */
  public long factory() {
    return myChannel.factory;
  }

  /** The constructing thread's buffer. */
  public ByteBuffer messageBuf() {
    return myChannel.buffer;
  }

  /** The calling thread's channel. */
  public Channel channel() {
    return myChannels.get();
  }

  /** Frees the native ambassador; natives called through it afterwards raise RTIinternalError. */
  public synchronized void close() {
    myCleanable.clean();
    _native_ptr = 0;
  }

  // ---- lifecycle ----
  public native long __RTIambassador();

  public native long getMessageBufNativePtr(ByteBuffer buffer, long ambassador);

  public native void finalize(long ambassador);

  public native void joinFederationExecution(com.qor.qorrti.Rti13FederateAmbassador federate, long factory);

  // ---- natives over the message factory ----

  public native void tick1(long factory);

  public native void tick2(long factory);

  public native void getRegionToken(long factory);

  public native void getRegion(long factory);

  public native void createFederationExecution(long factory);

  public native void destroyFederationExecution(long factory);

  public native void resignFederationExecution(long factory);

  public native void registerFederationSynchronizationPoint1(long factory);

  public native void registerFederationSynchronizationPoint2(long factory);

  public native void synchronizationPointAchieved(long factory);

  public native void requestFederationSave1(long factory);

  public native void requestFederationSave2(long factory);

  public native void requestFederationSave3(long factory);

  public native void requestFederationRestore(long factory);

  public native void publishObjectClass(long factory);

  public native void unpublishObjectClass(long factory);

  public native void publishInteractionClass(long factory);

  public native void unpublishInteractionClass(long factory);

  public native void subscribeObjectClassAttributes(long factory);

  public native void subscribeObjectClassAttributesPassively(long factory);

  public native void unsubscribeObjectClass(long factory);

  public native void subscribeInteractionClass(long factory);

  public native void subscribeInteractionClassPassively(long factory);

  public native void unsubscribeInteractionClass(long factory);

  public native void registerObjectInstance1(long factory);

  public native void registerObjectInstance2(long factory);

  public native void updateAttributeValues1(long factory);

  public native void updateAttributeValues2(long factory);

  public native void updateAttributeValues3(long factory);

  public native void sendInteraction1(long factory);

  public native void sendInteraction2(long factory);

  public native void sendInteraction3(long factory);

  public native void deleteObjectInstance1(long factory);

  public native void deleteObjectInstance2(long factory);

  public native void deleteObjectInstance3(long factory);

  public native void localDeleteObjectInstance(long factory);

  public native void changeAttributeTransportationType(long factory);

  public native void changeInteractionTransportationType(long factory);

  public native void requestObjectAttributeValueUpdate(long factory);

  public native void requestClassAttributeValueUpdate(long factory);

  public native void unconditionalAttributeOwnershipDivestiture(long factory);

  public native void negotiatedAttributeOwnershipDivestiture(long factory);

  public native void attributeOwnershipAcquisition(long factory);

  public native void attributeOwnershipAcquisitionIfAvailable(long factory);

  public native void attributeOwnershipReleaseResponse(long factory);

  public native void cancelNegotiatedAttributeOwnershipDivestiture(long factory);

  public native void cancelAttributeOwnershipAcquisition(long factory);

  public native void queryAttributeOwnership(long factory);

  public native void isAttributeOwnedByFederate(long factory);

  public native void enableTimeRegulation1(long factory);

  public native void enableTimeRegulation2(long factory);

  public native void timeAdvanceRequest1(long factory);

  public native void timeAdvanceRequest2(long factory);

  public native void timeAdvanceRequestAvailable1(long factory);

  public native void timeAdvanceRequestAvailable2(long factory);

  public native void nextEventRequest1(long factory);

  public native void nextEventRequest2(long factory);

  public native void nextEventRequestAvailable1(long factory);

  public native void nextEventRequestAvailable2(long factory);

  public native void flushQueueRequest1(long factory);

  public native void flushQueueRequest2(long factory);

  public native void modifyLookahead1(long factory);

  public native void modifyLookahead2(long factory);

  public native void queryLBTS(long factory);

  public native void queryLBTSDouble(long factory);

  public native void queryFederateTime(long factory);

  public native void queryFederateTimeDouble(long factory);

  public native void queryMinNextEventTime(long factory);

  public native void queryMinNextEventTimeDouble(long factory);

  public native void queryLookahead(long factory);

  public native void queryLookaheadDouble(long factory);

  public native void retract(long factory);

  public native void changeAttributeOrderType(long factory);

  public native void changeInteractionOrderType(long factory);

  public native void createRegion(long factory);

  public native void notifyAboutRegionModification(long factory);

  public native void deleteRegion(long factory);

  public native void registerObjectInstanceWithRegion1(long factory);

  public native void registerObjectInstanceWithRegion2(long factory);

  public native void associateRegionForUpdates(long factory);

  public native void unassociateRegionForUpdates(long factory);

  public native void subscribeObjectClassAttributesWithRegion(long factory);

  public native void subscribeObjectClassAttributesPassivelyWithRegion(long factory);

  public native void unsubscribeObjectClassWithRegion(long factory);

  public native void subscribeInteractionClassWithRegion(long factory);

  public native void subscribeInteractionClassPassivelyWithRegion(long factory);

  public native void unsubscribeInteractionClassWithRegion(long factory);

  public native void sendInteractionWithRegion1(long factory);

  public native void sendInteractionWithRegion2(long factory);

  public native void sendInteractionWithRegion3(long factory);

  public native void requestClassAttributeValueUpdateWithRegion(long factory);

  public native void getObjectClassHandle(long factory);

  public native void getObjectClassName(long factory);

  public native void getAttributeHandle(long factory);

  public native void getAttributeName(long factory);

  public native void getInteractionClassHandle(long factory);

  public native void getInteractionClassName(long factory);

  public native void getParameterHandle(long factory);

  public native void getParameterName(long factory);

  public native void getObjectInstanceHandle(long factory);

  public native void getObjectInstanceName(long factory);

  public native void getRoutingSpaceHandle(long factory);

  public native void getRoutingSpaceName(long factory);

  public native void getDimensionHandle(long factory);

  public native void getDimensionName(long factory);

  public native void getAttributeRoutingSpaceHandle(long factory);

  public native void getObjectClass(long factory);

  public native void getInteractionRoutingSpaceHandle(long factory);

  public native void getTransportationHandle(long factory);

  public native void getTransportationName(long factory);

  public native void getOrderingHandle(long factory);

  public native void getOrderingName(long factory);



  // ---- natives over the native ambassador, without the buffer ----

  public native void federateSaveBegun(long ambassador);

  public native void federateSaveComplete(long ambassador);

  public native void federateSaveNotComplete(long ambassador);

  public native void federateRestoreComplete(long ambassador);

  public native void federateRestoreNotComplete(long ambassador);

  public native void disableTimeRegulation(long ambassador);

  public native void enableTimeConstrained(long ambassador);

  public native void disableTimeConstrained(long ambassador);

  public native void enableAsynchronousDelivery(long ambassador);

  public native void disableAsynchronousDelivery(long ambassador);

  public native void enableClassRelevanceAdvisorySwitch(long ambassador);

  public native void disableClassRelevanceAdvisorySwitch(long ambassador);

  public native void enableAttributeRelevanceAdvisorySwitch(long ambassador);

  public native void disableAttributeRelevanceAdvisorySwitch(long ambassador);

  public native void enableAttributeScopeAdvisorySwitch(long ambassador);

  public native void disableAttributeScopeAdvisorySwitch(long ambassador);

  public native void enableInteractionRelevanceAdvisorySwitch(long ambassador);

  public native void disableInteractionRelevanceAdvisorySwitch(long ambassador);}
