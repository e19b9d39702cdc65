package qortest13;

import hla.rti.CouldNotDecode;
import hla.rti.LogicalTime;
import hla.rti.LogicalTimeFactory;

/** Decodes the federate's own times. */
public final class TestTimeFactory implements LogicalTimeFactory {
  @Override
  public LogicalTime decode(byte[] buffer, int offset) throws CouldNotDecode {
    if (buffer == null || offset < 0 || buffer.length - offset < 8) throw new CouldNotDecode("a time takes 8 bytes");
    return new TestTime(TestTime.decodeDouble(buffer, offset));
  }

  @Override
  public LogicalTime makeInitial() {
    return new TestTime(0);
  }
}
