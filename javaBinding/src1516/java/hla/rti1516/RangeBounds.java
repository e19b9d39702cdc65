package hla.rti1516;

/** The bounds of a region's range on one dimension. */
public final class RangeBounds {
  public long lower;
  public long upper;

  public RangeBounds(long lower, long upper) {
    this.lower = lower;
    this.upper = upper;
  }
}
