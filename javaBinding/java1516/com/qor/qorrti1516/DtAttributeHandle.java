package com.qor.qorrti1516;

import hla.rti1516.AttributeHandle;

public final class DtAttributeHandle extends DtHandle implements AttributeHandle {
  private static final long serialVersionUID = 1L;

  public DtAttributeHandle(int value) {
    super(value);
  }

  /** Our form of any AttributeHandle. */
  public static DtAttributeHandle of(AttributeHandle handle) {
    if (handle == null) throw new NullPointerException("the AttributeHandle must not be null");
    if (handle instanceof DtAttributeHandle) return (DtAttributeHandle) handle;
    return new DtAttributeHandle(valueOf(handle, handle.encodedLength(), handle::encode));
  }

  public static final AttributeHandleFactory FACTORY = new AttributeHandleFactory();

  /** Decodes the 4-byte encoding. */
  public static final class AttributeHandleFactory implements hla.rti1516.AttributeHandleFactory {
    private static final long serialVersionUID = 1L;

    @Override
    public AttributeHandle decode(byte[] buffer, int offset) throws hla.rti1516.CouldNotDecode {
      return new DtAttributeHandle(decodeValue(buffer, offset, "AttributeHandle"));
    }
  }
}
