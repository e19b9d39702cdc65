package com.qor.qorrti1516;

import hla.rti1516.InteractionClassHandle;

public final class DtInteractionClassHandle extends DtHandle implements InteractionClassHandle {
  private static final long serialVersionUID = 1L;

  public DtInteractionClassHandle(int value) {
    super(value);
  }

  /** Our form of any InteractionClassHandle. */
  public static DtInteractionClassHandle of(InteractionClassHandle handle) {
    if (handle == null) throw new NullPointerException("the InteractionClassHandle must not be null");
    if (handle instanceof DtInteractionClassHandle) return (DtInteractionClassHandle) handle;
    return new DtInteractionClassHandle(valueOf(handle, handle.encodedLength(), handle::encode));
  }

  public static final InteractionClassHandleFactory FACTORY = new InteractionClassHandleFactory();

  /** Decodes the 4-byte encoding. */
  public static final class InteractionClassHandleFactory implements hla.rti1516.InteractionClassHandleFactory {
    private static final long serialVersionUID = 1L;

    @Override
    public InteractionClassHandle decode(byte[] buffer, int offset) throws hla.rti1516.CouldNotDecode {
      return new DtInteractionClassHandle(decodeValue(buffer, offset, "InteractionClassHandle"));
    }
  }
}
