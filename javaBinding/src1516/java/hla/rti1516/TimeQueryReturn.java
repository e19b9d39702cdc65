package hla.rti1516;

/** The answer of a time query: whether the time is defined, and the time. */
public final class TimeQueryReturn {
  public final boolean timeIsValid;
  public final LogicalTime time;

  public TimeQueryReturn(boolean timeIsValid, LogicalTime time) {
    this.timeIsValid = timeIsValid;
    this.time = time;
  }

  @Override
  public String toString() {
    return "TimeQueryReturn(" + timeIsValid + ", " + time + ")";
  }
}
