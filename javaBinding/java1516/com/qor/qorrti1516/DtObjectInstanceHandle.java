package com.qor.qorrti1516;

import hla.rti1516.ObjectInstanceHandle;

public final class DtObjectInstanceHandle extends DtHandle implements ObjectInstanceHandle {
  private static final long serialVersionUID = 1L;

  public DtObjectInstanceHandle(int value) {
    super(value);
  }

  /** Our form of any ObjectInstanceHandle. */
  public static DtObjectInstanceHandle of(ObjectInstanceHandle handle) {
    if (handle == null) throw new NullPointerException("the ObjectInstanceHandle must not be null");
    if (handle instanceof DtObjectInstanceHandle) return (DtObjectInstanceHandle) handle;
    return new DtObjectInstanceHandle(valueOf(handle, handle.encodedLength(), handle::encode));
  }

  public static final ObjectInstanceHandleFactory FACTORY = new ObjectInstanceHandleFactory();

  /** Decodes the 4-byte encoding. */
  public static final class ObjectInstanceHandleFactory implements hla.rti1516.ObjectInstanceHandleFactory {
    private static final long serialVersionUID = 1L;

    @Override
    public ObjectInstanceHandle decode(byte[] buffer, int offset) throws hla.rti1516.CouldNotDecode {
      return new DtObjectInstanceHandle(decodeValue(buffer, offset, "ObjectInstanceHandle"));
    }
  }
}
