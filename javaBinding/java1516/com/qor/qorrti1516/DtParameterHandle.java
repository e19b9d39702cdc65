package com.qor.qorrti1516;

import hla.rti1516.ParameterHandle;

public final class DtParameterHandle extends DtHandle implements ParameterHandle {
  private static final long serialVersionUID = 1L;

  public DtParameterHandle(int value) {
    super(value);
  }

  /** Our form of any ParameterHandle. */
  public static DtParameterHandle of(ParameterHandle handle) {
    if (handle == null) throw new NullPointerException("the ParameterHandle must not be null");
    if (handle instanceof DtParameterHandle) return (DtParameterHandle) handle;
    return new DtParameterHandle(valueOf(handle, handle.encodedLength(), handle::encode));
  }

  public static final ParameterHandleFactory FACTORY = new ParameterHandleFactory();

  /** Decodes the 4-byte encoding. */
  public static final class ParameterHandleFactory implements hla.rti1516.ParameterHandleFactory {
    private static final long serialVersionUID = 1L;

    @Override
    public ParameterHandle decode(byte[] buffer, int offset) throws hla.rti1516.CouldNotDecode {
      return new DtParameterHandle(decodeValue(buffer, offset, "ParameterHandle"));
    }
  }
}
