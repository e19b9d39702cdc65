package qortest1516e.federation;

import hla.rti1516e.LogicalTimeFactory;
import hla.rti1516e.exceptions.CouldNotDecode;
import java.nio.ByteBuffer;

/**
 * The factory of StepTime, which the RTI makes by its class name when RTI_JAVA_TIME_CLASS and
 * RTI_JAVA_TIME_INTERVAL_CLASS name it, and which the API's lookup finds by the name "StepTime" through the
 * jar's service file; it serves both as the time and as the interval factory.
 */
public final class StepTimeFactory implements LogicalTimeFactory<StepTime, StepInterval> {
  private static final long serialVersionUID = 1L;

  // The thread on which the next makeInitial fails, as a time library may: the federate arms it to see the
  // failure reach it through a query.
  private static volatile Thread theRefusingThread;

  public StepTimeFactory() {}

  static void refuseNextInitialOn(Thread thread) {
    theRefusingThread = thread;
  }

  private static long read(byte[] buffer, int offset) throws CouldNotDecode {
    if (buffer == null || offset < 0 || buffer.length - offset < StepTime.LENGTH)
      throw new CouldNotDecode("not the " + StepTime.LENGTH + " bytes of a step");
    double value = ByteBuffer.wrap(buffer, offset, StepTime.LENGTH).getDouble();
    if (value >= 0x1p63) return Long.MAX_VALUE;
    if (value != Math.rint(value) || value < -0x1p63) throw new CouldNotDecode("not a whole step: " + value);
    return (long) value;
  }

  public StepTime makeTime(long steps) {
    return new StepTime(steps);
  }

  public StepInterval makeInterval(long steps) {
    return new StepInterval(steps);
  }

  @Override
  public StepTime decodeTime(byte[] buffer, int offset) throws CouldNotDecode {
    long steps = read(buffer, offset);
    if (steps < 0) throw new CouldNotDecode("a time before the initial one: " + steps);
    return new StepTime(steps);
  }

  @Override
  public StepInterval decodeInterval(byte[] buffer, int offset) throws CouldNotDecode {
    return new StepInterval(read(buffer, offset));
  }

  @Override
  public StepTime makeInitial() {
    if (theRefusingThread == Thread.currentThread()) {
      theRefusingThread = null;
      throw new IllegalStateException("no initial step now");
    }
    return new StepTime(0);
  }

  @Override
  public StepTime makeFinal() {
    return new StepTime(Long.MAX_VALUE);
  }

  @Override
  public StepInterval makeZero() {
    return new StepInterval(0);
  }

  @Override
  public StepInterval makeEpsilon() {
    return new StepInterval(1);
  }

  @Override
  public String getName() {
    return StepTime.NAME;
  }
}
