package com.qor.qorrti1516;

import hla.rti1516.ObjectClassHandle;

public final class DtObjectClassHandle extends DtHandle implements ObjectClassHandle {
  private static final long serialVersionUID = 1L;

  public DtObjectClassHandle(int value) {
    super(value);
  }

  /** Our form of any ObjectClassHandle. */
  public static DtObjectClassHandle of(ObjectClassHandle handle) {
    if (handle == null) throw new NullPointerException("the ObjectClassHandle must not be null");
    if (handle instanceof DtObjectClassHandle) return (DtObjectClassHandle) handle;
    return new DtObjectClassHandle(valueOf(handle, handle.encodedLength(), handle::encode));
  }

  public static final ObjectClassHandleFactory FACTORY = new ObjectClassHandleFactory();

  /** Decodes the 4-byte encoding. */
  public static final class ObjectClassHandleFactory implements hla.rti1516.ObjectClassHandleFactory {
    private static final long serialVersionUID = 1L;

    @Override
    public ObjectClassHandle decode(byte[] buffer, int offset) throws hla.rti1516.CouldNotDecode {
      return new DtObjectClassHandle(decodeValue(buffer, offset, "ObjectClassHandle"));
    }
  }
}
