package qortest1516e.federation;

import hla.rti1516e.CallbackModel;
import hla.rti1516e.InteractionClassHandle;
import hla.rti1516e.LogicalTime;
import hla.rti1516e.MessageRetractionHandle;
import hla.rti1516e.OrderType;
import hla.rti1516e.ParameterHandleValueMap;
import hla.rti1516e.ResignAction;
import hla.rti1516e.RtiFactoryFactory;
import hla.rti1516e.TransportationTypeHandle;
import hla.rti1516e.exceptions.CallNotAllowedFromWithinCallback;
import hla.rti1516e.exceptions.FederationExecutionAlreadyExists;
import hla.rti1516e.exceptions.RTIexception;
import java.io.File;
import java.net.URL;

/**
 * A federate that leaves from inside a callback, and one that resigns and joins again in a loop meanwhile. The
 * leaver joins, subscribes to Fire and, at the first interaction, resigns inside the callback (with resign) and
 * disconnects there, printing what each call did; outside the callback it resigns when it has not, disconnects,
 * connects and joins again under the same name and leaves. The looper joins, publishes, fires, serves a little and
 * resigns, round after round, until the file "stop" appears in its directory; then it destroys the federation.
 *
 * An orphan joins and evokes until an evoke fails, and prints the exception's class.
 *
 * <p>Arguments: leaving, HLA_EVOKED|HLA_IMMEDIATE, the settings file, the FDD, the federation name,
 * leaver|looper|orphan, resign|joined.
 */
@SuppressWarnings("rawtypes")
final class LeavingFederate extends RecordingFederate {
  private final boolean myResignFirst;
  private volatile boolean myEntered;
  private volatile boolean myLeft;

  private LeavingFederate(boolean evoked, boolean resignFirst) {
    super(evoked);
    myResignFirst = resignFirst;
  }

  private void leaveInside() {
    if (myRti == null || myEntered) return;
    myEntered = true;
    if (myResignFirst) {
      try {
        myRti.resignFederationExecution(ResignAction.NO_ACTION);
        System.out.println("resigned inside the callback");
      } catch (RTIexception e) {
        System.out.println("FAILED resign inside the callback: " + e);
      }
    }
    try {
      myRti.disconnect();
      System.out.println("FAILED disconnected inside the callback");
    } catch (CallNotAllowedFromWithinCallback refused) {
      System.out.println("refused disconnect: " + refused.getMessage());
    } catch (RTIexception e) {
      System.out.println("FAILED disconnect inside the callback: " + e);
    }
    System.out.flush();
    myLeft = true;
  }

  @Override
  public void receiveInteraction(InteractionClassHandle interactionClass, ParameterHandleValueMap theParameters,
                                 byte[] userSuppliedTag, OrderType sentOrdering, TransportationTypeHandle theTransport,
                                 SupplementalReceiveInfo receiveInfo) {
    leaveInside();
  }

  @Override
  public void receiveInteraction(InteractionClassHandle interactionClass, ParameterHandleValueMap theParameters,
                                 byte[] userSuppliedTag, OrderType sentOrdering, TransportationTypeHandle theTransport,
                                 LogicalTime theTime, OrderType receivedOrdering, SupplementalReceiveInfo receiveInfo) {
    leaveInside();
  }

  @Override
  public void receiveInteraction(InteractionClassHandle interactionClass, ParameterHandleValueMap theParameters,
                                 byte[] userSuppliedTag, OrderType sentOrdering, TransportationTypeHandle theTransport,
                                 LogicalTime theTime, OrderType receivedOrdering,
                                 MessageRetractionHandle retractionHandle, SupplementalReceiveInfo receiveInfo) {
    leaveInside();
  }

  private CallbackModel model() {
    return evoked() ? CallbackModel.HLA_EVOKED : CallbackModel.HLA_IMMEDIATE;
  }

  private void leaver(String settings, String federation) throws Exception {
    myRti.joinFederationExecution("JavaLeaver", "leaver", federation);
    myRti.subscribeInteractionClass(myRti.getInteractionClassHandle("Fire"));
    System.out.println("joined JavaLeaver");
    System.out.flush();
    await(() -> myLeft, "the interaction");
    if (evoked()) myRti.evokeMultipleCallbacks(0.01, 0.05);
    if (!myResignFirst) myRti.resignFederationExecution(ResignAction.NO_ACTION);
    myRti.disconnect();
    System.out.println("disconnected after the callback");
    // The name is free again: the resignation reached the federation.
    myRti.connect(new RecordingFederate(evoked()) {}, model(), settings);
    myRti.joinFederationExecution("JavaLeaver", "leaver", federation);
    System.out.println("joined again");
    myRti.resignFederationExecution(ResignAction.NO_ACTION);
    myRti.disconnect();
    System.out.println("end JavaLeaver");
  }

  private void looper(String federation) throws Exception {
    File stop = new File("stop");
    long end = System.nanoTime() + 120_000_000_000L;
    int rounds = 0;
    while (!stop.exists() && System.nanoTime() < end) {
      myRti.joinFederationExecution("JavaLooper", "looper", federation);
      InteractionClassHandle fire = myRti.getInteractionClassHandle("Fire");
      myRti.publishInteractionClass(fire);
      myRti.sendInteraction(fire, myRti.getParameterHandleValueMapFactory().create(0), new byte[0]);
      if (rounds++ == 0) {
        System.out.println("joined JavaLooper");
        System.out.flush();
      }
      for (int i = 0; i < 5; ++i) {
        if (evoked()) {
          myRti.evokeMultipleCallbacks(0.002, 0.004);
        } else {
          Thread.sleep(4);
        }
      }
      myRti.resignFederationExecution(ResignAction.NO_ACTION);
    }
    if (!stop.exists()) throw new IllegalStateException("never told to stop");
    System.out.println("rounds done");
    destroyOnceResigned(federation, true);
    myRti.disconnect();
    System.out.println("end JavaLooper");
  }

  // Joined, it evokes until an evoke fails (the test ends the dorazad meanwhile) and names what it was given.
  private void orphan(String federation) throws Exception {
    myRti.joinFederationExecution("JavaOrphan", "orphan", federation);
    System.out.println("joined JavaOrphan");
    System.out.flush();
    long end = System.nanoTime() + 60_000_000_000L;
    while (System.nanoTime() < end) {
      try {
        myRti.evokeMultipleCallbacks(0.01, 0.05);
      } catch (Exception e) {
        System.out.println("evoke: " + e.getClass().getName() + ": " + e.getMessage());
        System.out.println("end JavaOrphan");
        return;
      }
    }
    System.out.println("FAILED the evoke never failed");
  }

  private void run(String settings, URL fdd, String federation, String role) throws Exception {
    myRti = RtiFactoryFactory.getRtiFactory().getRtiAmbassador();
    myRti.connect(this, model(), settings);
    try {
      myRti.createFederationExecution(federation, new URL[] {fdd});
    } catch (FederationExecutionAlreadyExists exists) {
      System.out.println("federation exists already");
    }
    if (role.equals("leaver")) {
      leaver(settings, federation);
    } else if (role.equals("orphan")) {
      orphan(federation);
    } else {
      looper(federation);
    }
  }

  static void main(String[] args) {
    RecordingFederate.main(args, 7, "federation leaver|looper|orphan resign|joined",
                           (evoked, settings, fdd, rest)
                               -> new LeavingFederate(evoked, rest[2].equals("resign"))
                                      .run(settings, fdd, rest[0], rest[1]));
  }
}
