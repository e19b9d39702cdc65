package qortest1516e.federation;

import hla.rti1516e.AttributeHandle;
import hla.rti1516e.AttributeHandleSet;
import hla.rti1516e.CallbackModel;
import hla.rti1516e.FederateHandle;
import hla.rti1516e.FederateHandleSaveStatusPair;
import hla.rti1516e.FederateHandleSet;
import hla.rti1516e.FederationExecutionInformation;
import hla.rti1516e.FederationExecutionInformationSet;
import hla.rti1516e.InteractionClassHandle;
import hla.rti1516e.ObjectClassHandle;
import hla.rti1516e.RTIambassador;
import hla.rti1516e.ResignAction;
import hla.rti1516e.RtiFactoryFactory;
import hla.rti1516e.exceptions.FederationExecutionAlreadyExists;
import hla.rti1516e.exceptions.RTIexception;
import java.io.File;
import java.net.URL;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;

/**
 * A federate written only to the standard API: the leader creates the federation and drives it, the follower
 * joins, subscribes and follows; both answer the synchronization points, the save and the restore, and print
 * every callback they receive as a line "cb name arguments".
 *
 * <p>Arguments: leader|follower, HLA_EVOKED|HLA_IMMEDIATE, the settings file, the FDD, the federation name,
 * dorazad|nodorazad.
 */
public final class JavaFederate extends RecordingFederate {
  // Labels beyond ASCII. (The engine keeps one byte per character of a label: beyond Latin-1 it would not
  // come back whole.)
  static final String READY = "ready-\u00fc";
  static final String SAVE = "save-\u00e9";
  static final String DONE = "done";

  private JavaFederate(boolean evoked) {
    super(evoked);
  }

  // ---- callbacks ----

  @Override
  public void reportFederationExecutions(FederationExecutionInformationSet infos) {
    StringBuilder text = new StringBuilder("reportFederationExecutions");
    for (FederationExecutionInformation info : infos)
      text.append(' ').append(info.federationExecutionName).append('/').append(info.logicalTimeImplementationName);
    event(text.toString());
  }

  @Override
  public void synchronizationPointRegistrationSucceeded(String label) {
    event("synchronizationPointRegistrationSucceeded " + label);
  }

  @Override
  public void announceSynchronizationPoint(String label, byte[] tag) {
    event("announceSynchronizationPoint " + label + " " + new String(tag, StandardCharsets.UTF_8));
  }

  @Override
  public void federationSynchronized(String label, FederateHandleSet failed) {
    event("federationSynchronized " + label + " " + failed.size());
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
    StringBuilder text = new StringBuilder("federationSaveStatusResponse " + response.length);
    for (FederateHandleSaveStatusPair pair : response) text.append(' ').append(pair.status);
    event(text.toString());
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
  public void initiateFederateRestore(String label, String federateName, FederateHandle handle) {
    event("initiateFederateRestore " + label + " " + federateName + " " + (handle != null));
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
    event("turnInteractionsOn " + name(() -> myRti.getInteractionClassName(theHandle)));
  }

  private interface Lookup {
    String get() throws RTIexception;
  }

  // A name looked up from inside a callback, or the failure.
  private static String name(Lookup lookup) {
    try {
      return lookup.get();
    } catch (RTIexception failed) {
      return "?" + failed;
    }
  }

  // ---- the steps ----

  private interface Service {
    void call() throws Exception;
  }

  private static void refused(String what, Service service) {
    try {
      service.call();
      System.out.println("not refused " + what);
    } catch (Exception refusal) {
      System.out.println("refused " + what + ": " + refusal);
    }
  }

  private void achieveWhenAnnounced(String label) throws Exception {
    await(() -> seenStart("announceSynchronizationPoint " + label + " "), "the announcement of " + label);
    myRti.synchronizationPointAchieved(label);
    awaitEvent("federationSynchronized " + label + " 0");
  }

  private void saveAndRestore(boolean leader, String name) throws Exception {
    if (leader) myRti.requestFederationSave(SAVE);
    awaitEvent("initiateFederateSave " + SAVE);
    myRti.federateSaveBegun();
    myRti.federateSaveComplete();
    awaitEvent("federationSaved");
    if (leader) {
      myRti.queryFederationSaveStatus();
      await(() -> seenStart("federationSaveStatusResponse "), "the save status");
      myRti.requestFederationRestore(SAVE);
      awaitEvent("requestFederationRestoreSucceeded " + SAVE);
    }
    awaitEvent("federationRestoreBegun");
    awaitEvent("initiateFederateRestore " + SAVE + " " + name + " true");
    myRti.federateRestoreComplete();
    awaitEvent("federationRestored");
  }

  private void run(String role, String settings, URL fdd, String federation, boolean dorazad) throws Exception {
    boolean leader = role.equals("leader");
    String name = leader ? "JavaLeader" : "JavaFollower";
    myRti = RtiFactoryFactory.getRtiFactory().getRtiAmbassador();
    System.out.println("rti " + RtiFactoryFactory.getRtiFactory().rtiName() + " " + myRti.getHLAversion());
    myRti.connect(this, evoked() ? CallbackModel.HLA_EVOKED : CallbackModel.HLA_IMMEDIATE, settings);
    // Without a dorazad every member makes the federation it joins; through one, the follower's create finds it.
    try {
      myRti.createFederationExecution(federation, new URL[] {fdd});
    } catch (FederationExecutionAlreadyExists exists) {
      System.out.println("federation exists already");
    }
    FederateHandle self = myRti.joinFederationExecution(name, "java", federation);
    System.out.println("joined " + name + " " + (self != null));
    System.out.flush();

    ObjectClassHandle vehicle = myRti.getObjectClassHandle("Vehicle");
    AttributeHandle speed = myRti.getAttributeHandle(vehicle, "speed");
    InteractionClassHandle fire = myRti.getInteractionClassHandle("Fire");
    AttributeHandleSet attributes = myRti.getAttributeHandleSetFactory().create();
    attributes.add(speed);
    System.out.println("names " + myRti.getObjectClassName(vehicle) + " " + myRti.getAttributeName(vehicle, speed)
                       + " " + myRti.getInteractionClassName(fire) + " "
                       + myRti.getObjectClassHandle("Vehicle").equals(vehicle));
    // Declarations, each side told of the other's by the relevance advisories.
    if (leader) {
      if (dorazad) {
        myRti.listFederationExecutions();
        await(() -> seenStart("reportFederationExecutions"), "the list of federations");
      }
      myRti.publishObjectClassAttributes(vehicle, attributes);
      awaitEvent("startRegistrationForObjectClass HLAobjectRoot.Vehicle");
      myRti.subscribeInteractionClass(fire);
    } else {
      myRti.publishInteractionClass(fire);
      myRti.subscribeObjectClassAttributes(vehicle, attributes);
      awaitEvent("turnInteractionsOn HLAinteractionRoot.Fire");
    }
    if (dorazad) {
      if (leader) {
        achieveWhenAnnounced(READY);
      } else {
        myRti.registerFederationSynchronizationPoint(READY, "from-follower".getBytes(StandardCharsets.UTF_8));
        awaitEvent("synchronizationPointRegistrationSucceeded " + READY);
        achieveWhenAnnounced(READY);
      }
      saveAndRestore(leader, name);
      if (leader) myRti.registerFederationSynchronizationPoint(DONE, new byte[0]);
      achieveWhenAnnounced(DONE);
    } else {
      // Without a dorazad these services are refused, with the RTI's own text.
      refused("registerFederationSynchronizationPoint",
              () -> myRti.registerFederationSynchronizationPoint(READY, new byte[0]));
      refused("requestFederationSave", () -> myRti.requestFederationSave(SAVE));
    }
    if (leader) {
      // Refused while joined, with the RTI's own exceptions; the federate stays joined and connected.
      refused("join", () -> myRti.joinFederationExecution(name, "java", federation));
      refused("disconnect", () -> myRti.disconnect());
    }
    myRti.resignFederationExecution(ResignAction.DELETE_OBJECTS_THEN_DIVEST);
    if (leader) destroyOnceResigned(federation, true);
    myRti.disconnect();
    System.out.println("end " + name);
  }

  public static void main(String[] args) throws Exception {
    if (args.length > 0 && args[0].equals("timed")) TimedFederate.main(args);
    if (args.length > 0 && args[0].equals("scoped")) ScopedFederate.main(args);
    if (args.length > 0 && args[0].equals("leaving")) LeavingFederate.main(args);
    if (args.length > 0 && args[0].equals("support")) SupportFederate.main(args);
    if (args.length == 1 && args[0].equals("ambassador")) {
      // Only makes an RTI ambassador, which loads the binding's library.
      RTIambassador rti = RtiFactoryFactory.getRtiFactory().getRtiAmbassador();
      System.out.println("ambassador " + rti.getHLAversion());
      System.exit(0);
    }
    if (args.length != 6) {
      System.err.println("usage: JavaFederate leader|follower HLA_EVOKED|HLA_IMMEDIATE settings fdd federation "
                         + "dorazad|nodorazad");
      System.exit(2);
    }
    String settings = new String(Files.readAllBytes(new File(args[2]).toPath()), StandardCharsets.UTF_8);
    JavaFederate federate = new JavaFederate(args[1].equals("HLA_EVOKED"));
    try {
      federate.run(args[0], settings, new File(args[3]).toURI().toURL(), args[4], args[5].equals("dorazad"));
    } catch (Exception failed) {
      failed.printStackTrace(System.out);
      System.out.println("FAILED " + failed);
      System.exit(1);
    }
    System.exit(0);
  }
}
