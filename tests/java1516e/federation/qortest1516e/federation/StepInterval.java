package qortest1516e.federation;

import hla.rti1516e.LogicalTimeInterval;
import hla.rti1516e.exceptions.CouldNotEncode;
import hla.rti1516e.exceptions.IllegalTimeArithmetic;

/** An interval of StepTime: a whole number of steps (negative for the difference of a larger one). */
public final class StepInterval implements LogicalTimeInterval<StepInterval> {
  private static final long serialVersionUID = 1L;

  final long steps;

  StepInterval(long steps) {
    this.steps = steps;
  }

  @Override
  public boolean isZero() {
    return steps == 0;
  }

  @Override
  public boolean isEpsilon() {
    return steps == 1;
  }

  @Override
  public StepInterval add(StepInterval addend) throws IllegalTimeArithmetic {
    try {
      return new StepInterval(Math.addExact(steps, addend.steps));
    } catch (ArithmeticException overflow) {
      throw new IllegalTimeArithmetic(steps + " + " + addend.steps);
    }
  }

  @Override
  public StepInterval subtract(StepInterval subtrahend) throws IllegalTimeArithmetic {
    try {
      return new StepInterval(Math.subtractExact(steps, subtrahend.steps));
    } catch (ArithmeticException overflow) {
      throw new IllegalTimeArithmetic(steps + " - " + subtrahend.steps);
    }
  }

  @Override
  public int compareTo(StepInterval other) {
    return Long.compare(steps, other.steps);
  }

  @Override
  public String toString() {
    return steps + " steps";
  }

  @Override
  public boolean equals(Object other) {
    return other instanceof StepInterval && ((StepInterval) other).steps == steps;
  }

  @Override
  public int hashCode() {
    return Long.hashCode(steps);
  }

  @Override
  public int encodedLength() {
    return StepTime.LENGTH;
  }

  @Override
  public void encode(byte[] buffer, int offset) throws CouldNotEncode {
    StepTime.write(steps, buffer, offset);
  }

  @Override
  public String getImplementationName() {
    return StepTime.NAME;
  }
}
