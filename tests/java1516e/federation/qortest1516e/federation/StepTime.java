package qortest1516e.federation;

import hla.rti1516e.LogicalTime;
import hla.rti1516e.exceptions.CouldNotEncode;
import hla.rti1516e.exceptions.IllegalTimeArithmetic;
import java.nio.ByteBuffer;

/**
 * A logical time of the federation tests' own, counted in whole steps: the Java object form of the times, which
 * the RTI reaches only through the standard interfaces. It travels as HLAfloat64Time does (the IEEE 754 bits of
 * the double, most significant first), so that it serves a federation on HLAfloat64Time beside federates and a
 * dorazad that use the built-in time.
 */
public final class StepTime implements LogicalTime<StepTime, StepInterval> {
  private static final long serialVersionUID = 1L;
  static final String NAME = "StepTime";
  static final int LENGTH = 8;

  final long steps;

  StepTime(long steps) {
    this.steps = steps;
  }

  static void write(long value, byte[] buffer, int offset) throws CouldNotEncode {
    if (buffer == null || offset < 0 || buffer.length - offset < LENGTH) throw new CouldNotEncode("no room for " + value);
    // The final time is the largest double, as HLAfloat64Time has it.
    ByteBuffer.wrap(buffer, offset, LENGTH).putDouble(value == Long.MAX_VALUE ? Double.MAX_VALUE : value);
  }

  @Override
  public boolean isInitial() {
    return steps == 0;
  }

  @Override
  public boolean isFinal() {
    return steps == Long.MAX_VALUE;
  }

  @Override
  public StepTime add(StepInterval val) throws IllegalTimeArithmetic {
    try {
      return new StepTime(Math.addExact(steps, val.steps));
    } catch (ArithmeticException overflow) {
      throw new IllegalTimeArithmetic(steps + " + " + val.steps);
    }
  }

  @Override
  public StepTime subtract(StepInterval val) throws IllegalTimeArithmetic {
    if (val.steps > steps) throw new IllegalTimeArithmetic(steps + " - " + val.steps);
    return new StepTime(steps - val.steps);
  }

  @Override
  public StepInterval distance(StepTime val) {
    return new StepInterval(Math.abs(steps - val.steps));
  }

  @Override
  public int compareTo(StepTime other) {
    return Long.compare(steps, other.steps);
  }

  @Override
  public String toString() {
    return "step " + steps;
  }

  @Override
  public boolean equals(Object other) {
    return other instanceof StepTime && ((StepTime) other).steps == steps;
  }

  @Override
  public int hashCode() {
    return Long.hashCode(steps);
  }

  @Override
  public int encodedLength() {
    return LENGTH;
  }

  @Override
  public void encode(byte[] buffer, int offset) throws CouldNotEncode {
    write(steps, buffer, offset);
  }

  @Override
  public String getImplementationName() {
    return NAME;
  }
}
