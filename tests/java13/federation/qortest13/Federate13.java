package qortest13;

import hla.rti.*;
import hla.rti.jlc.NullFederateAmbassador;
import hla.rti.jlc.RTIambassadorEx;
import hla.rti.jlc.RtiFactory;
import hla.rti.jlc.RtiFactoryFactory;
import java.io.FileInputStream;
import java.io.FileOutputStream;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.function.BooleanSupplier;

/**
 * A federate written only to the HLA 1.3 Java API (hla.rti, hla.rti.jlc), for the federation tests. It prints
 * every callback it receives with its arguments ("cb ..."), handles as names, values in hex, times as doubles.
 *
 *   Federate13 leader|follower FEDFILE FEDERATION dorazad|nodorazad double|encoded
 *   Federate13 partner FEDFILE FEDERATION dorazad|nodorazad WORDS ANSWERS
 *
 * The leader and the follower synchronize, exchange objects and interactions, pass the ownership of the
 * follower's speed to the leader, save and restore (through the dorazad), use a region, advance in lock-step
 * (through the dorazad); at the end the follower resigns inside the callback of the leader's last interaction
 * and the leader destroys the federation. The partner plays the HLA 1.3 side of the exchange with the 1516-2010
 * partner program, whose words it reads from the first named pipe and answers into the second.
 */
public final class Federate13 extends NullFederateAmbassador {
  private final String myName;
  private RTIambassadorEx myRti;
  private RtiFactory myFactory;
  private int myHandle;
  private final List<String> myLines = new ArrayList<>();
  private final Map<Integer, String> myObjects = new HashMap<>();
  private int myVehicle, mySpeed, myPosition, myFire, myTarget, mySignal, myText;
  private boolean myReleaseAsked, mySaveAsked, myRestoreAsked, myQuit;
  private int myReleaseObject;
  private boolean myDorazad;

  private Federate13(String name) {
    myName = name;
  }

  // ---- output ----

  private void line(String text) {
    synchronized (myLines) {
      myLines.add(text);
    }
    System.out.println(text);
    System.out.flush();
  }

  private boolean has(String text) {
    synchronized (myLines) {
      return myLines.contains(text);
    }
  }

  private boolean hasPrefix(String text) {
    synchronized (myLines) {
      for (String l : myLines) {
        if (l.startsWith(text)) return true;
      }
      return false;
    }
  }

  static String hex(byte[] bytes) {
    StringBuilder out = new StringBuilder();
    for (byte b : bytes) out.append(String.format("%02x", b & 0xff));
    return out.toString();
  }

  static String text(byte[] bytes) {
    return new String(bytes, StandardCharsets.UTF_8);
  }

  static byte[] bytes(String text) {
    return text.getBytes(StandardCharsets.ISO_8859_1);
  }

  private String objectName(int object) {
    String name = myObjects.get(object);
    return name != null ? name : "object" + object;
  }

  private String attributeName(int attribute) {
    return attribute == mySpeed ? "speed" : attribute == myPosition ? "position" : "attribute" + attribute;
  }

  private String names(AttributeHandleSet set) {
    List<String> names = new ArrayList<>();
    HandleIterator it = set.handles();
    for (int h = it.first(); it.isValid(); h = it.next()) names.add(attributeName(h));
    java.util.Collections.sort(names);
    return names.toString().replace(" ", "");
  }

  private String interactionName(int cls) {
    return cls == myFire ? "Fire" : cls == mySignal ? "Signal" : "interaction" + cls;
  }

  static String time(LogicalTime time) {
    return time.toString();
  }

  // ---- callbacks ----

  @Override
  public void synchronizationPointRegistrationSucceeded(String label) {
    line("cb synchronizationPointRegistrationSucceeded " + label);
  }

  @Override
  public void synchronizationPointRegistrationFailed(String label) {
    line("cb synchronizationPointRegistrationFailed " + label);
  }

  @Override
  public void announceSynchronizationPoint(String label, byte[] tag) {
    line("cb announceSynchronizationPoint " + label + " " + text(tag));
  }

  @Override
  public void federationSynchronized(String label) {
    line("cb federationSynchronized " + label);
  }

  @Override
  public void initiateFederateSave(String label) {
    line("cb initiateFederateSave " + label);
    mySaveAsked = true;
  }

  @Override
  public void federationSaved() {
    line("cb federationSaved");
  }

  @Override
  public void federationNotSaved() {
    line("cb federationNotSaved");
  }

  @Override
  public void requestFederationRestoreSucceeded(String label) {
    line("cb requestFederationRestoreSucceeded " + label);
  }

  @Override
  public void requestFederationRestoreFailed(String label, String reason) {
    line("cb requestFederationRestoreFailed " + label + " " + reason);
  }

  @Override
  public void federationRestoreBegun() {
    line("cb federationRestoreBegun");
  }

  @Override
  public void initiateFederateRestore(String label, int federate) {
    line("cb initiateFederateRestore " + label + " " + (federate == myHandle ? "self" : "other"));
    myRestoreAsked = true;
  }

  @Override
  public void federationRestored() {
    line("cb federationRestored");
  }

  @Override
  public void federationNotRestored() {
    line("cb federationNotRestored");
  }

  @Override
  public void startRegistrationForObjectClass(int cls) {
    line("cb startRegistrationForObjectClass " + (cls == myVehicle ? "Vehicle" : "class" + cls));
  }

  @Override
  public void turnInteractionsOn(int cls) {
    line("cb turnInteractionsOn " + interactionName(cls));
  }

  @Override
  public void discoverObjectInstance(int object, int cls, String name) {
    myObjects.put(object, name);
    line("cb discoverObjectInstance " + name + " " + (cls == myVehicle ? "Vehicle" : "class" + cls));
  }

  private String values(ReflectedAttributes values) throws ArrayIndexOutOfBounds {
    StringBuilder out = new StringBuilder();
    for (int i = 0; i < values.size(); ++i)
      out.append(attributeName(values.getAttributeHandle(i))).append('=').append(hex(values.getValue(i))).append(' ');
    return out.toString();
  }

  private String values(ReceivedInteraction values) throws ArrayIndexOutOfBounds {
    StringBuilder out = new StringBuilder();
    for (int i = 0; i < values.size(); ++i) {
      int p = values.getParameterHandle(i);
      out.append(p == myTarget ? "target" : p == myText ? "text" : "parameter" + p).append('=')
          .append(hex(values.getValue(i))).append(' ');
    }
    return out.toString();
  }

  @Override
  public void reflectAttributeValues(int object, ReflectedAttributes values, byte[] tag)
      throws FederateInternalError {
    try {
      line("cb reflectAttributeValues " + objectName(object) + " " + values(values) + "tag=" + text(tag));
    } catch (ArrayIndexOutOfBounds e) {
      throw new FederateInternalError(e.toString());
    }
  }

  @Override
  public void reflectAttributeValues(int object, ReflectedAttributes values, byte[] tag, LogicalTime time,
                                     EventRetractionHandle handle) throws FederateInternalError {
    try {
      line("cb reflectAttributeValues " + objectName(object) + " " + values(values) + "tag=" + text(tag) + " @"
           + time(time) + (handle != null ? " retractable" : ""));
    } catch (ArrayIndexOutOfBounds e) {
      throw new FederateInternalError(e.toString());
    }
  }

  @Override
  public void receiveInteraction(int cls, ReceivedInteraction values, byte[] tag) throws FederateInternalError {
    try {
      line("cb receiveInteraction " + interactionName(cls) + " " + values(values) + "tag=" + text(tag));
    } catch (ArrayIndexOutOfBounds e) {
      throw new FederateInternalError(e.toString());
    }
    if (text(tag).equals("quit") && !myName.startsWith("Leader")) {
      // Resigns inside the callback.
      try {
        myRti.resignFederationExecution(ResignAction.DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
        line("resigned in callback");
      } catch (RTIexception e) {
        line("FAILED resign in callback: " + e);
      }
      myQuit = true;
    }
  }

  @Override
  public void receiveInteraction(int cls, ReceivedInteraction values, byte[] tag, LogicalTime time,
                                 EventRetractionHandle handle) throws FederateInternalError {
    try {
      line("cb receiveInteraction " + interactionName(cls) + " " + values(values) + "tag=" + text(tag) + " @"
           + time(time));
    } catch (ArrayIndexOutOfBounds e) {
      throw new FederateInternalError(e.toString());
    }
  }

  @Override
  public void removeObjectInstance(int object, byte[] tag) {
    line("cb removeObjectInstance " + objectName(object) + " tag=" + text(tag));
  }

  @Override
  public void removeObjectInstance(int object, byte[] tag, LogicalTime time, EventRetractionHandle handle) {
    line("cb removeObjectInstance " + objectName(object) + " tag=" + text(tag) + " @" + time(time));
  }

  @Override
  public void provideAttributeValueUpdate(int object, AttributeHandleSet set) {
    line("cb provideAttributeValueUpdate " + objectName(object) + " " + names(set));
  }

  @Override
  public void requestAttributeOwnershipRelease(int object, AttributeHandleSet set, byte[] tag) {
    line("cb requestAttributeOwnershipRelease " + objectName(object) + " " + names(set) + " tag=" + text(tag));
    myReleaseAsked = true;
    myReleaseObject = object;
  }

  @Override
  public void attributeOwnershipAcquisitionNotification(int object, AttributeHandleSet set) {
    line("cb attributeOwnershipAcquisitionNotification " + objectName(object) + " " + names(set));
  }

  @Override
  public void attributeOwnershipDivestitureNotification(int object, AttributeHandleSet set) {
    line("cb attributeOwnershipDivestitureNotification " + objectName(object) + " " + names(set));
  }

  @Override
  public void informAttributeOwnership(int object, int attribute, int owner) {
    line("cb informAttributeOwnership " + objectName(object) + " " + attributeName(attribute) + " "
         + (owner == myHandle ? "self" : "other"));
  }

  @Override
  public void attributeIsNotOwned(int object, int attribute) {
    line("cb attributeIsNotOwned " + objectName(object) + " " + attributeName(attribute));
  }

  @Override
  public void timeRegulationEnabled(LogicalTime time) {
    line("cb timeRegulationEnabled " + time(time));
  }

  @Override
  public void timeConstrainedEnabled(LogicalTime time) {
    line("cb timeConstrainedEnabled " + time(time));
  }

  @Override
  public void timeAdvanceGrant(LogicalTime time) {
    line("cb timeAdvanceGrant " + time(time));
  }

  // ---- steps ----

  private boolean tickUntil(BooleanSupplier done, double seconds) throws RTIexception {
    long end = System.nanoTime() + (long) (seconds * 1e9);
    while (!done.getAsBoolean()) {
      if (System.nanoTime() > end) return false;
      myRti.tick(0.01, 0.05);
    }
    return true;
  }

  private void expect(BooleanSupplier done, String what) throws RTIexception {
    if (!tickUntil(done, 30)) throw new IllegalStateException("timed out waiting for " + what);
  }

  /**
   * Achieves the point once announced and waits until the federation is synchronized on it. Without the
   * dorazad there are no synchronization points: the order of the exchange itself keeps the steps apart.
   */
  /** The follower registers each point; without the dorazad there are none. */
  private void point(String label, String tag) throws RTIexception {
    if (myDorazad) myRti.registerFederationSynchronizationPoint(label, bytes(tag));
  }

  private void barrier(String label) throws RTIexception {
    if (!myDorazad) return;
    expect(() -> hasPrefix("cb announceSynchronizationPoint " + label + " "), "the point " + label);
    myRti.synchronizationPointAchieved(label);
    expect(() -> has("cb federationSynchronized " + label), "the synchronization on " + label);
  }

  private LogicalTimeFactory myTimeFactory = new TestTimeFactory();
  private LogicalTimeIntervalFactory myIntervalFactory = new TestIntervalFactory();

  private void join(String fedFile, String federation) throws Exception {
    myFactory = RtiFactoryFactory.getRtiFactory();
    line("rti " + myFactory.RtiName() + " " + myFactory.RtiVersion());
    myRti = myFactory.createRtiAmbassador();
    try {
      myRti.createFederationExecution(federation, new java.io.File(fedFile).toURI().toURL());
    } catch (FederationExecutionAlreadyExists e) {
      // made by the other federate
    }
    myHandle = myRti.joinFederationExecution(myName, federation, this,
                                             new MobileFederateServices(myTimeFactory, myIntervalFactory));
    line("joined " + myName);
    myVehicle = myRti.getObjectClassHandle("Vehicle");
    mySpeed = myRti.getAttributeHandle("speed", myVehicle);
    myPosition = myRti.getAttributeHandle("position", myVehicle);
    myFire = myRti.getInteractionClassHandle("Fire");
    myTarget = myRti.getParameterHandle("target", myFire);
    mySignal = myRti.getInteractionClassHandle("Signal");
    myText = myRti.getParameterHandle("text", mySignal);
  }

  private AttributeHandleSet set(int... handles) throws AttributeNotDefined {
    AttributeHandleSet set = myFactory.createAttributeHandleSet();
    for (int h : handles) set.add(h);
    return set;
  }

  private SuppliedAttributes attributes(int handle, byte[] value) {
    SuppliedAttributes values = myFactory.createSuppliedAttributes();
    values.add(handle, value);
    return values;
  }

  private SuppliedParameters parameters(int handle, byte[] value) {
    SuppliedParameters values = myFactory.createSuppliedParameters();
    values.add(handle, value);
    return values;
  }

  private static LogicalTime time(double value) {
    return new TestTime(value);
  }

  private void declare() throws RTIexception {
    AttributeHandleSet both = set(mySpeed, myPosition);
    myRti.publishObjectClass(myVehicle, both);
    myRti.subscribeObjectClassAttributes(myVehicle, both);
    myRti.publishInteractionClass(myFire);
    myRti.subscribeInteractionClass(myFire);
  }

  /** Registers this federate's car, updates it and fires; waits for the other's car, update and shot. */
  private int exchange(String other) throws RTIexception {
    String theirUpdate = "cb reflectAttributeValues " + other + "Car speed=" + hex(bytes("\u0000\u0002\u00fe\u00ff" + other))
                         + " tag=speed";
    // Without synchronization points the follower goes first: the leader subscribed long before.
    if (!myDorazad && myName.equals("Leader")) expect(() -> has(theirUpdate), "the other's update");
    int car = myRti.registerObjectInstance(myVehicle, myName + "Car");
    myObjects.put(car, myName + "Car");
    myRti.updateAttributeValues(car, attributes(mySpeed, bytes("\u0000\u0002\u00fe\u00ff" + myName)), bytes("speed"));
    myRti.sendInteraction(myFire, parameters(myTarget, bytes("\u00ff\u0000" + myName)), bytes("shot"));
    expect(() -> has(theirUpdate), "the other's update");
    expect(() -> has("cb receiveInteraction Fire target=" + hex(bytes("\u00ff\u0000" + other)) + " tag=shot"),
           "the other's shot");
    return car;
  }

  private int objectNamed(String name) {
    for (Map.Entry<Integer, String> e : myObjects.entrySet()) {
      if (e.getValue().equals(name)) return e.getKey();
    }
    throw new IllegalStateException("no object " + name);
  }

  private void saveWhenAsked() throws RTIexception {
    expect(() -> mySaveAsked, "the save");
    myRti.federateSaveBegun();
    myRti.federateSaveComplete();
    expect(() -> has("cb federationSaved"), "the saved federation");
    expect(() -> myRestoreAsked, "the restore");
    myRti.federateRestoreComplete();
    expect(() -> has("cb federationRestored"), "the restored federation");
  }

  private void regulateAndConstrain(boolean follower) throws RTIexception {
    myRti.enableTimeRegulation(time(0), new TestInterval(1));
    expect(() -> hasPrefix("cb timeRegulationEnabled "), "regulation");
    if (follower) myRti.registerFederationSynchronizationPoint("regulating", bytes("r"));
    barrier("regulating");
    myRti.enableTimeConstrained();
    expect(() -> hasPrefix("cb timeConstrainedEnabled "), "constraint");
    if (follower) myRti.registerFederationSynchronizationPoint("timed", bytes("t"));
    barrier("timed");
  }

  /** Time-stamped update and shot at 1, grant of 1; deletion at 2, grant of 2. */
  private void lockStep(int car, String other) throws RTIexception {
    // The follower's speed is the leader's now: the position goes, time-stamped.
    myRti.changeAttributeOrderType(car, set(myPosition), myRti.getOrderingHandle("timestamp"));
    EventRetractionHandle handle =
        myRti.updateAttributeValues(car, attributes(myPosition, bytes("at1" + myName)), bytes("timed"), time(1));
    line("update retraction " + (handle != null));
    myRti.sendInteraction(myFire, parameters(myTarget, bytes("t1" + myName)), bytes("timed"), time(1));
    myRti.timeAdvanceRequest(time(1));
    expect(() -> has("cb timeAdvanceGrant 1.0"), "the grant of 1");
    line("federate time " + myRti.queryFederateTime() + " lookahead " + myRti.queryLookahead());
    myRti.deleteObjectInstance(car, bytes("bye"), time(2));
    myRti.timeAdvanceRequest(time(2));
    expect(() -> has("cb timeAdvanceGrant 2.0"), "the grant of 2");
    if (!has("cb removeObjectInstance " + other + "Car tag=bye @2.0")) line("FAILED the other's car not removed at 2");
    // Delivered and granted past: HLA 1.3 knows the handle no more.
    try {
      myRti.retract(handle);
      line("retract not refused");
    } catch (RTIexception e) {
      line("refused retract: " + e.getClass().getName());
    }
    myRti.disableTimeConstrained();
    myRti.disableTimeRegulation();
  }

  /** A region of the road: bounds, modification, token and the region behind it, a send with it. */
  private void region() throws RTIexception {
    int road = myRti.getRoutingSpaceHandle("Road");
    int distance = myRti.getDimensionHandle("Distance", road);
    Region region = myRti.createRegion(road, 1);
    region.setRangeLowerBound(0, distance, 10);
    region.setRangeUpperBound(0, distance, 4294967295L);
    myRti.notifyAboutRegionModification(region);
    line("region " + myRti.getRoutingSpaceName(region.getSpaceHandle()) + " "
         + myRti.getDimensionName(distance, road) + " extents " + region.getNumberOfExtents() + " bounds "
         + region.getRangeLowerBound(0, distance) + " " + region.getRangeUpperBound(0, distance));
    try {
      region.setRangeUpperBound(0, distance, 4294967296L);
      line("FAILED a bound beyond 32 bits taken");
    } catch (IllegalArgumentException e) {
      line("refused bound: " + e.getMessage());
    }
    int token = myRti.getRegionToken(region);
    Region same = myRti.getRegion(token);
    line("token region bounds " + same.getRangeLowerBound(0, distance) + " " + same.getRangeUpperBound(0, distance));
    // The region natives from another thread.
    long[] seen = new long[1];
    Thread reader = new Thread(() -> {
      try {
        seen[0] = region.getRangeLowerBound(0, distance);
      } catch (ArrayIndexOutOfBounds e) {
        seen[0] = -1;
      }
    });
    reader.start();
    try {
      reader.join(10000);
    } catch (InterruptedException e) {
      Thread.currentThread().interrupt();
    }
    line("other thread bound " + seen[0]);
    myRti.sendInteractionWithRegion(myFire, parameters(myTarget, bytes("\u00ff\u0000region")), bytes("ddm"), region);
    myRti.deleteRegion(region);
    try {
      region.getRangeLowerBound(0, distance);
      line("FAILED a deleted region read");
    } catch (IllegalStateException e) {
      line("deleted region: " + e.getMessage());
    }
  }

  private void leader(String fedFile, String federation, boolean dorazad) throws Exception {
    myDorazad = dorazad;
    join(fedFile, federation);
    declare();
    try {
      myRti.joinFederationExecution(myName, federation, this);
      line("FAILED joined twice");
    } catch (FederateAlreadyExecutionMember e) {
      line("refused join: " + e + " serial " + e.getSerial());
    }
    barrier("ready");
    exchange("Follower");
    barrier("exchanged");
    int theirs = objectNamed("FollowerCar");
    myRti.requestObjectAttributeValueUpdate(theirs, set(mySpeed, myPosition));
    myRti.attributeOwnershipAcquisition(theirs, set(mySpeed), bytes("mine"));
    expect(() -> has("cb attributeOwnershipAcquisitionNotification FollowerCar [speed]"), "the acquisition");
    line("owned " + myRti.isAttributeOwnedByFederate(theirs, mySpeed));
    myRti.queryAttributeOwnership(theirs, mySpeed);
    expect(() -> hasPrefix("cb informAttributeOwnership FollowerCar speed "), "the owner");
    barrier("owned");
    if (dorazad) {
      myRti.requestFederationSave("save1");
      expect(() -> mySaveAsked, "the save");
      myRti.federateSaveBegun();
      myRti.federateSaveComplete();
      expect(() -> has("cb federationSaved"), "the saved federation");
      myRti.requestFederationRestore("save1");
      expect(() -> myRestoreAsked, "the restore");
      myRti.federateRestoreComplete();
      expect(() -> has("cb federationRestored"), "the restored federation");
      barrier("restored");
      myRti.requestFederationRestore("nosave");
      expect(() -> hasPrefix("cb requestFederationRestoreFailed nosave "), "the refused restore");
    }
    if (dorazad) {
      // Data distribution needs the dorazad.
      region();
      myRti.registerFederationSynchronizationPoint("ddm", bytes("d"));
      barrier("ddm");
      int mine = objectNamed("LeaderCar");
      regulateAndConstrain(false);
      lockStep(mine, "Follower");
      barrier("untimed");
    }
    myRti.sendInteraction(myFire, parameters(myTarget, bytes("end")), bytes("quit"));
    expect(() -> hasPrefix("cb removeObjectInstance FollowerCar"), "the follower's car gone");
    myRti.resignFederationExecution(ResignAction.DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
    for (int attempt = 0;; ++attempt) {
      try {
        myRti.destroyFederationExecution(federation);
        line("destroyed");
        break;
      } catch (FederatesCurrentlyJoined e) {
        if (attempt >= 100) throw e;
        Thread.sleep(100);
      }
    }
  }

  private void follower(String fedFile, String federation, boolean dorazad) throws Exception {
    myDorazad = dorazad;
    join(fedFile, federation);
    declare();
    point("ready", "from-follower");
    barrier("ready");
    exchange("Leader");
    point("exchanged", "x");
    barrier("exchanged");
    expect(() -> hasPrefix("cb provideAttributeValueUpdate FollowerCar "), "the update request");
    expect(() -> myReleaseAsked, "the release request");
    AttributeHandleSet released = myRti.attributeOwnershipReleaseResponse(myReleaseObject, set(mySpeed));
    line("released " + names(released));
    point("owned", "o");
    barrier("owned");
    if (dorazad) {
      saveWhenAsked();
      myRti.registerFederationSynchronizationPoint("restored", bytes("s"));
      barrier("restored");
    }
    if (dorazad) {
      expect(() -> hasPrefix("cb receiveInteraction Fire target=" + hex(bytes("\u00ff\u0000region")) + " tag=ddm"),
             "the leader's shot with its region");
      barrier("ddm");
      int mine = objectNamed("FollowerCar");
      regulateAndConstrain(true);
      lockStep(mine, "Leader");
      myRti.registerFederationSynchronizationPoint("untimed", bytes("u"));
      barrier("untimed");
    }
    expect(() -> myQuit, "the leader's last shot");
  }

  // ---- with the 1516-2010 partner ----

  private FileInputStream myWords;
  private FileOutputStream myAnswers;
  private final StringBuilder myHeard = new StringBuilder();

  private boolean partnerSaid(char word) throws RTIexception {
    return tickUntil(() -> {
      try {
        while (myWords.available() > 0) myHeard.append((char) myWords.read());
      } catch (IOException e) {
        return false;
      }
      return myHeard.indexOf(String.valueOf(word)) >= 0;
    }, 30);
  }

  private void say(char word) throws IOException {
    myAnswers.write(word);
    myAnswers.flush();
  }

  private void partner(String fedFile, String federation, boolean timed, String words, String answers)
      throws Exception {
    myWords = new FileInputStream(words);
    myAnswers = new FileOutputStream(answers);
    join(fedFile, federation);
    myRti.subscribeObjectClassAttributes(myVehicle, set(mySpeed));
    myRti.publishObjectClass(myVehicle, set(mySpeed));
    myRti.subscribeInteractionClass(myFire);
    myRti.publishInteractionClass(mySignal);
    if (!partnerSaid('p')) throw new IllegalStateException("the partner never published");
    tickUntil(() -> false, 0.3);
    say('j');
    int car = myRti.registerObjectInstance(myVehicle);
    if (!partnerSaid('s')) throw new IllegalStateException("the partner never sent");
    String speed = "cb reflectAttributeValues Car2010 speed=" + hex(bytes("\u0000\u0002\u00fe\u00ff fast")) + " tag=speed";
    String shot = "cb receiveInteraction Fire target=" + hex(bytes("\u00ff\u0000tower\u0080")) + " tag=shot";
    expect(() -> has(speed) && has(shot), "the partner's update and shot");
    myRti.sendInteraction(mySignal, parameters(myText, bytes("\u0001\u0000sig\u00fe")), bytes("signal"));
    myRti.updateAttributeValues(car, attributes(mySpeed, bytes("\u0000\u00ffreply")), bytes("reply"));
    if (!partnerSaid('r')) throw new IllegalStateException("the partner never reflected");
    if (timed) {
      myRti.enableTimeRegulation(time(0), new TestInterval(1));
      expect(() -> has("cb timeRegulationEnabled 0.0"), "regulation");
      say('a');
      if (!partnerSaid('e')) throw new IllegalStateException("the partner never regulated");
      myRti.enableTimeConstrained();
      expect(() -> has("cb timeConstrainedEnabled 0.0"), "constraint");
      say('c');
      if (!partnerSaid('k')) throw new IllegalStateException("the partner never was constrained");
      say('t');
      myRti.timeAdvanceRequest(time(1));
      expect(() -> has("cb timeAdvanceGrant 1.0"), "the grant of 1");
      myRti.updateAttributeValues(car, attributes(mySpeed, bytes("at2000")), bytes("timed"), time(2));
      myRti.timeAdvanceRequest(time(2));
      expect(() -> has("cb timeAdvanceGrant 2.0"), "the grant of 2");
      if (!partnerSaid('g')) throw new IllegalStateException("the partner never was granted 2");
    }
    say('q');
    tickUntil(() -> false, 1);
    myRti.resignFederationExecution(ResignAction.DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
    for (int attempt = 0;; ++attempt) {
      try {
        myRti.destroyFederationExecution(federation);
        line("destroyed");
        break;
      } catch (FederatesCurrentlyJoined e) {
        if (attempt >= 100) throw e;
        Thread.sleep(100);
      }
    }
  }

  public static void main(String[] args) throws Exception {
    if (args.length < 4) {
      System.err.println("usage: Federate13 leader|follower|partner FEDFILE FEDERATION dorazad|nodorazad");
      System.exit(2);
    }
    String role = args[0];
    boolean dorazad = args[3].equals("dorazad");
    Federate13 federate =
        new Federate13(role.equals("leader") ? "Leader" : role.equals("follower") ? "Follower" : "Java13");
    try {
      if (role.equals("leader")) federate.leader(args[1], args[2], dorazad);
      else if (role.equals("follower")) federate.follower(args[1], args[2], dorazad);
      else federate.partner(args[1], args[2], dorazad, args[4], args[5]);
      federate.line("end " + federate.myName);
    } catch (Exception e) {
      federate.line("FAILED " + e);
      e.printStackTrace();
      System.exit(1);
    }
    System.exit(0);
  }
}
