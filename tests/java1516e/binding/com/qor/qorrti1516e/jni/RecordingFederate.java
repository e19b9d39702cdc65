package com.qor.qorrti1516e.jni;

import com.qor.qorrti1516e.DtFederateAmbassador;
import hla.rti1516e.AttributeHandleValueMap;
import hla.rti1516e.FederateHandle;
import hla.rti1516e.LogicalTime;
import hla.rti1516e.NullFederateAmbassador;
import hla.rti1516e.ObjectClassHandle;
import hla.rti1516e.ObjectInstanceHandle;
import hla.rti1516e.OrderType;
import hla.rti1516e.TransportationTypeHandle;
import hla.rti1516e.exceptions.FederateInternalError;
import hla.rti1516e.time.HLAfloat64Time;
import hla.rti1516e.time.HLAinteger64Time;

/**
 * A federate that notes its last callback as a line, for the native tests of the federate ambassador; it
 * throws from its callbacks when told, and one of them waits at a gate the test opens.
 */
@SuppressWarnings("rawtypes")
public final class RecordingFederate extends NullFederateAmbassador {
  public static volatile String last = "";
  public static volatile int count;
  // "": no exception; "internal": FederateInternalError; "runtime": IllegalStateException.
  public static volatile String throwing = "";
  public static volatile boolean inside;
  public static volatile boolean gateOpen = true;

  public static DtFederateAmbassador make() {
    return new DtFederateAmbassador(new RecordingFederate());
  }

  private static void note(String line) throws FederateInternalError {
    last = line;
    ++count;
    if (throwing.equals("internal")) throw new FederateInternalError("refused " + line);
    if (throwing.equals("runtime")) throw new IllegalStateException("boom " + line);
  }

  private static String timeText(LogicalTime time) {
    if (time instanceof HLAinteger64Time) return "long " + ((HLAinteger64Time) time).getValue();
    if (time instanceof HLAfloat64Time) return "double " + ((HLAfloat64Time) time).getValue();
    return "java " + time;
  }

  @Override
  public void announceSynchronizationPoint(String label, byte[] tag) throws FederateInternalError {
    note("announce " + label + " " + new String(tag, java.nio.charset.StandardCharsets.ISO_8859_1));
  }

  @Override
  public void federationSaved() throws FederateInternalError {
    note("saved");
  }

  @Override
  public void federationRestoreBegun() throws FederateInternalError {
    note("restoreBegun");
  }

  @Override
  public void federationRestored() throws FederateInternalError {
    note("restored");
  }

  @Override
  public void connectionLost(String fault) throws FederateInternalError {
    // Waits (bounded) at the gate, so that a test can act while this callback runs.
    inside = true;
    long end = System.nanoTime() + 20_000_000_000L;
    while (!gateOpen && System.nanoTime() < end) Thread.onSpinWait();
    inside = false;
    note("lost " + fault);
  }

  @Override
  public void discoverObjectInstance(ObjectInstanceHandle object, ObjectClassHandle cls, String name,
                                     FederateHandle producer) throws FederateInternalError {
    note("discover " + object + " " + cls + " " + name + " " + producer);
  }

  @Override
  public void reflectAttributeValues(ObjectInstanceHandle object, AttributeHandleValueMap values, byte[] tag,
                                     OrderType sent, TransportationTypeHandle transport, LogicalTime time,
                                     OrderType received, SupplementalReflectInfo info) throws FederateInternalError {
    StringBuilder text = new StringBuilder("reflect " + object);
    for (var entry : values.entrySet())
      text.append(' ').append(entry.getKey()).append('=').append(new String(entry.getValue(),
                                                                           java.nio.charset.StandardCharsets.ISO_8859_1));
    note(text + " " + sent + " " + transport + " " + received + " " + info.hasProducingFederate() + " "
         + info.getProducingFederate() + " " + info.hasSentRegions() + " " + timeText(time));
  }

  @Override
  public void timeAdvanceGrant(LogicalTime time) throws FederateInternalError {
    note("grant " + timeText(time));
  }
}
