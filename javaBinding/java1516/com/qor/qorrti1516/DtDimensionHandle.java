package com.qor.qorrti1516;

import hla.rti1516.DimensionHandle;

public final class DtDimensionHandle extends DtHandle implements DimensionHandle {
  private static final long serialVersionUID = 1L;

  public DtDimensionHandle(int value) {
    super(value);
  }

  /** Our form of any DimensionHandle. */
  public static DtDimensionHandle of(DimensionHandle handle) {
    if (handle == null) throw new NullPointerException("the DimensionHandle must not be null");
    if (handle instanceof DtDimensionHandle) return (DtDimensionHandle) handle;
    return new DtDimensionHandle(valueOf(handle, handle.encodedLength(), handle::encode));
  }

  public static final DimensionHandleFactory FACTORY = new DimensionHandleFactory();

  /** Decodes the 4-byte encoding. */
  public static final class DimensionHandleFactory implements hla.rti1516.DimensionHandleFactory {
    private static final long serialVersionUID = 1L;

    @Override
    public DimensionHandle decode(byte[] buffer, int offset) throws hla.rti1516.CouldNotDecode {
      return new DtDimensionHandle(decodeValue(buffer, offset, "DimensionHandle"));
    }
  }
}
