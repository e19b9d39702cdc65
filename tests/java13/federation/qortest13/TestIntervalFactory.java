package qortest13;

import hla.rti.CouldNotDecode;
import hla.rti.LogicalTimeInterval;
import hla.rti.LogicalTimeIntervalFactory;

/** Decodes the federate's own intervals. */
public final class TestIntervalFactory implements LogicalTimeIntervalFactory {
  @Override
  public LogicalTimeInterval decode(byte[] buffer, int offset) throws CouldNotDecode {
    if (buffer == null || offset < 0 || buffer.length - offset < 8) throw new CouldNotDecode("an interval takes 8 bytes");
    return new TestInterval(TestTime.decodeDouble(buffer, offset));
  }

  @Override
  public LogicalTimeInterval makeEpsilon() {
    return new TestInterval(Double.MIN_VALUE);
  }

  @Override
  public LogicalTimeInterval makeZero() {
    return new TestInterval(0);
  }
}
