package com.qor.qorrti1516e.jni;

import com.qor.qorrti1516e.handles.DtHandle;
import com.qor.qorrti1516e.handles.DtMessageRetractionHandle;
import hla.rti1516e.AttributeRegionAssociation;
import hla.rti1516e.RangeBounds;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.util.Collection;
import java.util.Map;

/**
 * Writes a service's arguments from the start of a direct buffer in the forms the natives read: counts and
 * scalars in native order, text as a count of UTF-16 units and the units, handles in native order but for
 * federate handles (network order), retraction handles in network order.
 *
 * <p>An item is written only when it ends before the last byte of the buffer, as the native side reads; a
 * message that does not fit raises {@link MessageTooLarge} rather than reach the service cut short.
 */
public final class DtMessageWriter extends DtMessageBuffer {
  /** A message larger than the buffer the natives read. */
  public static final class MessageTooLarge extends IllegalArgumentException {
    private static final long serialVersionUID = 1L;

    MessageTooLarge(int needed, int capacity) {
      super("the arguments need more than the " + capacity + " bytes of the message buffer (" + needed + " asked)");
    }
  }


  public DtMessageWriter(ByteBuffer buffer) {
    super(buffer);
  }

  /** Starts a message at byte 0. */
  public DtMessageWriter rewind() {
    myBuffer.clear();
    return this;
  }

  private void need(long bytes) {
    // p + n < N: the native side never uses the last byte.
    if (bytes < 0 || myBuffer.position() + bytes >= myBuffer.capacity())
      throw new MessageTooLarge((int) Math.min(Integer.MAX_VALUE, myBuffer.position() + bytes), myBuffer.capacity());
  }

  public DtMessageWriter putInt(int value) {
    need(4);
    myBuffer.putInt(value);
    return this;
  }

  public DtMessageWriter putBool(boolean value) {
    return putInt(value ? 1 : 0);
  }

  public DtMessageWriter putLong(long value) {
    need(8);
    myBuffer.putLong(value);
    return this;
  }

  public DtMessageWriter putDouble(double value) {
    need(8);
    myBuffer.putDouble(value);
    return this;
  }

  public DtMessageWriter putString(String text, String what) {
    if (text == null) throw new NullPointerException(what + " must not be null");
    int length = text.length();
    putInt(length);
    need(2L * length);
    for (int i = 0; i < length; ++i) myBuffer.putChar(text.charAt(i));
    return this;
  }

  public DtMessageWriter putStrings(Collection<String> texts, String what) {
    if (texts == null) throw new NullPointerException(what + " must not be null");
    putInt(texts.size());
    for (String text : texts) putString(text, "an element of " + what);
    return this;
  }

  /** Variable-length data: the length, then the bytes. */
  public DtMessageWriter putBytes(byte[] bytes, String what) {
    if (bytes == null) throw new NullPointerException(what + " must not be null");
    putInt(bytes.length);
    need(bytes.length);
    myBuffer.put(bytes);
    return this;
  }

  /** An attribute, parameter, dimension, region, object instance, object class or interaction class handle. */
  public DtMessageWriter putHandle(Object handle, String what) {
    return putInt(DtHandle.valueOf(handle, what));
  }

  public DtMessageWriter putFederateHandle(Object handle, String what) {
    int value = DtHandle.valueOf(handle, what);
    need(4);
    myBuffer.order(ByteOrder.BIG_ENDIAN).putInt(value).order(ByteOrder.nativeOrder());
    return this;
  }

  public DtMessageWriter putRetractionHandle(Object handle, String what) {
    if (handle == null) throw new NullPointerException(what + " must not be null");
    if (!(handle instanceof DtMessageRetractionHandle))
      throw new IllegalArgumentException(what + " is no retraction handle of this RTI: " + handle);
    DtMessageRetractionHandle retraction = (DtMessageRetractionHandle) handle;
    need(8);
    myBuffer.order(ByteOrder.BIG_ENDIAN).putInt(retraction.value()).putInt(retraction.federate())
        .order(ByteOrder.nativeOrder());
    return this;
  }

  public DtMessageWriter putHandles(Collection<?> handles, String what) {
    if (handles == null) throw new NullPointerException(what + " must not be null");
    putInt(handles.size());
    for (Object handle : handles) putHandle(handle, "an element of " + what);
    return this;
  }

  public DtMessageWriter putFederateHandles(Collection<?> handles, String what) {
    if (handles == null) throw new NullPointerException(what + " must not be null");
    putInt(handles.size());
    for (Object handle : handles) putFederateHandle(handle, "an element of " + what);
    return this;
  }

  /** An attribute or parameter handle value map. */
  public DtMessageWriter putValueMap(Map<?, byte[]> values, String what) {
    if (values == null) throw new NullPointerException(what + " must not be null");
    putInt(values.size());
    for (Map.Entry<?, byte[]> entry : values.entrySet()) {
      putHandle(entry.getKey(), "a key of " + what);
      putBytes(entry.getValue(), "a value of " + what);
    }
    return this;
  }

  public DtMessageWriter putPairs(Collection<AttributeRegionAssociation> pairs, String what) {
    if (pairs == null) throw new NullPointerException(what + " must not be null");
    putInt(pairs.size());
    for (AttributeRegionAssociation pair : pairs) {
      if (pair == null) throw new NullPointerException("an element of " + what + " must not be null");
      putHandles(pair.ahset, "the attributes of " + what);
      putHandles(pair.rhset, "the regions of " + what);
    }
    return this;
  }

  public DtMessageWriter putRangeBounds(RangeBounds bounds, String what) {
    if (bounds == null) throw new NullPointerException(what + " must not be null");
    return putLong(bounds.lower).putLong(bounds.upper);
  }
}
