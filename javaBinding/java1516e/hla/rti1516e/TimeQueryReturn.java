package hla.rti1516e;

/** The result of a time query: the time, and whether there is one. */
public final class TimeQueryReturn implements java.io.Serializable {
  private static final long serialVersionUID = 1L;

  public final boolean timeIsValid;
  @SuppressWarnings("rawtypes")
  public final LogicalTime time;

  @SuppressWarnings("rawtypes")
  public TimeQueryReturn(boolean timeIsValid, LogicalTime time) {
    this.timeIsValid = timeIsValid;
    this.time = time;
  }

  @Override
  public boolean equals(Object other) {
    if (!(other instanceof TimeQueryReturn)) return false;
    TimeQueryReturn that = (TimeQueryReturn) other;
    return timeIsValid == that.timeIsValid && java.util.Objects.equals(time, that.time);
  }

  @Override
  public int hashCode() {
    return (timeIsValid ? 31 : 0) + java.util.Objects.hashCode(time);
  }

  @Override
  public String toString() {
    return "" + timeIsValid + " " + time;
  }
}
