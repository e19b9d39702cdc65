package com.qor.qorrti1516;

import hla.rti1516.FederateHandle;

public final class DtFederateHandle extends DtHandle implements FederateHandle {
  private static final long serialVersionUID = 1L;

  public DtFederateHandle(int value) {
    super(value);
  }

  /** Our form of any FederateHandle. */
  public static DtFederateHandle of(FederateHandle handle) {
    if (handle == null) throw new NullPointerException("the FederateHandle must not be null");
    if (handle instanceof DtFederateHandle) return (DtFederateHandle) handle;
    return new DtFederateHandle(valueOf(handle, handle.encodedLength(), handle::encode));
  }

  public static final FederateHandleFactory FACTORY = new FederateHandleFactory();

  /** Decodes the 4-byte encoding. */
  public static final class FederateHandleFactory implements hla.rti1516.FederateHandleFactory {
    private static final long serialVersionUID = 1L;

    @Override
    public FederateHandle decode(byte[] buffer, int offset) throws hla.rti1516.CouldNotDecode {
      return new DtFederateHandle(decodeValue(buffer, offset, "FederateHandle"));
    }
  }
}
