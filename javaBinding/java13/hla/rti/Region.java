package hla.rti;

/** A region of a routing space: the ranges of its extents along the space's dimensions. */
public interface Region {
  long getRangeLowerBound(int extentIndex, int dimensionHandle) throws ArrayIndexOutOfBounds;

  long getRangeUpperBound(int extentIndex, int dimensionHandle) throws ArrayIndexOutOfBounds;

  void setRangeLowerBound(int extentIndex, int dimensionHandle, long bound) throws ArrayIndexOutOfBounds;

  void setRangeUpperBound(int extentIndex, int dimensionHandle, long bound) throws ArrayIndexOutOfBounds;

  int getSpaceHandle();

  long getNumberOfExtents();

  long getRangeLowerBoundNotificationLimit(int extentIndex, int dimensionHandle) throws ArrayIndexOutOfBounds;

  long getRangeUpperBoundNotificationLimit(int extentIndex, int dimensionHandle) throws ArrayIndexOutOfBounds;
}
