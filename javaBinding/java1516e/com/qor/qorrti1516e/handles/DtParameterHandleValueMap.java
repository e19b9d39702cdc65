package com.qor.qorrti1516e.handles;

import hla.rti1516e.ParameterHandle;
import hla.rti1516e.encoding.ByteWrapper;
import java.util.HashMap;

public final class DtParameterHandleValueMap extends HashMap<ParameterHandle, byte[]>
    implements hla.rti1516e.ParameterHandleValueMap {
  private static final long serialVersionUID = 1L;

  public DtParameterHandleValueMap() {}

  public DtParameterHandleValueMap(int capacity) {
    super(Math.max(capacity, 0));
  }

  /** The value in place, without a copy; null when the map has none for the key. */
  @Override
  public ByteWrapper getValueReference(ParameterHandle key) {
    byte[] value = get(key);
    return value != null ? new ByteWrapper(value) : null;
  }

  @Override
  public ByteWrapper getValueReference(ParameterHandle key, ByteWrapper byteWrapper) {
    byte[] value = get(key);
    // The API's wrapper cannot be pointed at other bytes: a new one over the value.
    return value != null ? new ByteWrapper(value) : null;
  }
}
