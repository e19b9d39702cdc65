package hla.rti1516e;

/** The bounds of a region along one dimension: lower included, upper excluded. */
public final class RangeBounds implements java.io.Serializable {
  private static final long serialVersionUID = 1L;

  public long lower;
  public long upper;

  public RangeBounds(long lower, long upper) {
    this.lower = lower;
    this.upper = upper;
  }

  @Override
  public boolean equals(Object other) {
    if (!(other instanceof RangeBounds)) return false;
    RangeBounds that = (RangeBounds) other;
    return lower == that.lower && upper == that.upper;
  }

  @Override
  public int hashCode() {
    return Long.hashCode(lower) * 31 + Long.hashCode(upper);
  }

  @Override
  public String toString() {
    return "[" + lower + "," + upper + ")";
  }
}
