package com.qor.qorrti1516e.jni;

import com.qor.qorrti1516e.handles.DtAttributeHandle;
import com.qor.qorrti1516e.handles.DtAttributeHandleSet;
import com.qor.qorrti1516e.handles.DtAttributeHandleValueMap;
import com.qor.qorrti1516e.handles.DtDimensionHandle;
import com.qor.qorrti1516e.handles.DtDimensionHandleSet;
import com.qor.qorrti1516e.handles.DtFederateHandle;
import com.qor.qorrti1516e.handles.DtFederateHandleSet;
import com.qor.qorrti1516e.handles.DtInteractionClassHandle;
import com.qor.qorrti1516e.handles.DtMessageRetractionHandle;
import com.qor.qorrti1516e.handles.DtObjectClassHandle;
import com.qor.qorrti1516e.handles.DtObjectInstanceHandle;
import com.qor.qorrti1516e.handles.DtParameterHandle;
import com.qor.qorrti1516e.handles.DtParameterHandleValueMap;
import com.qor.qorrti1516e.handles.DtRegionHandle;
import com.qor.qorrti1516e.handles.DtRegionHandleSet;
import hla.rti1516e.RangeBounds;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.util.HashSet;
import java.util.Map;
import java.util.Set;
import java.util.function.IntFunction;
import java.util.function.Supplier;

/**
 * Reads what the native side wrote from the start of a direct buffer: counts and scalars in native order,
 * text as a count of UTF-16 units and the units, handles in network order (their own encoding) but for
 * federate handles (native order), retraction handles in network order.
 *
 * <p>A count that is negative or larger than the bytes left raises {@link MalformedMessage}: nothing is read
 * outside the buffer and no huge collection is made.
 *
 * <p>Handles are immutable values: a handle read with the same value as the last of its kind is that same object
 * again, so that a stream of callbacks about one object makes no new handle objects. Empty data is one shared
 * empty array.
 */
public final class DtMessageReader extends DtMessageBuffer {
  /** Bytes that do not hold the message they should. */
  public static final class MalformedMessage extends IllegalStateException {
    private static final long serialVersionUID = 1L;

    MalformedMessage(String what) {
      super("malformed message from the RTI: " + what);
    }
  }

  private static final boolean NATIVE_IS_LITTLE = ByteOrder.nativeOrder() == ByteOrder.LITTLE_ENDIAN;
  private static final byte[] NO_BYTES = new byte[0];

  // The last handle of each kind read.
  private DtAttributeHandle myAttribute;
  private DtParameterHandle myParameter;
  private DtObjectInstanceHandle myObject;
  private DtObjectClassHandle myObjectClass;
  private DtInteractionClassHandle myInteractionClass;
  private DtFederateHandle myFederate;

  public DtMessageReader(ByteBuffer buffer) {
    super(buffer);
  }

  /** Starts reading at byte 0. */
  public DtMessageReader rewind() {
    myBuffer.clear();
    return this;
  }

  private void need(long bytes, String what) {
    if (bytes < 0 || bytes > myBuffer.remaining())
      throw new MalformedMessage(what + " needs " + bytes + " bytes, " + myBuffer.remaining() + " left");
  }

  public int getInt() {
    need(4, "an int");
    return myBuffer.getInt();
  }

  public boolean getBool() {
    return getInt() != 0;
  }

  public long getLong() {
    need(8, "a long");
    return myBuffer.getLong();
  }

  public double getDouble() {
    need(8, "a double");
    return myBuffer.getDouble();
  }

  /** A count of elements that each take at least minimumBytes. */
  public int getCount(int minimumBytes, String what) {
    int count = getInt();
    if (count < 0) throw new MalformedMessage("negative count " + count + " of " + what);
    need((long) count * minimumBytes, count + " " + what);
    return count;
  }

  public String getString() {
    int length = getCount(2, "UTF-16 units");
    char[] units = new char[length];
    for (int i = 0; i < length; ++i) units[i] = myBuffer.getChar();
    return new String(units);
  }

  public Set<String> getStringSet() {
    int count = getCount(4, "strings");
    Set<String> texts = new HashSet<>(count * 2);
    for (int i = 0; i < count; ++i) texts.add(getString());
    return texts;
  }

  /** Variable-length data, copied out of the buffer (the next message overwrites it). */
  public byte[] getBytes() {
    int length = getCount(1, "bytes");
    if (length == 0) return NO_BYTES;
    byte[] bytes = new byte[length];
    myBuffer.get(bytes);
    return bytes;
  }

  private int getNetworkInt() {
    need(4, "a handle");
    int value = myBuffer.getInt();
    return NATIVE_IS_LITTLE ? Integer.reverseBytes(value) : value;
  }

  public DtAttributeHandle getAttributeHandle() {
    int value = getNetworkInt();
    DtAttributeHandle last = myAttribute;
    if (last == null || last.value() != value) myAttribute = last = new DtAttributeHandle(value);
    return last;
  }

  public DtParameterHandle getParameterHandle() {
    int value = getNetworkInt();
    DtParameterHandle last = myParameter;
    if (last == null || last.value() != value) myParameter = last = new DtParameterHandle(value);
    return last;
  }

  public DtDimensionHandle getDimensionHandle() {
    return new DtDimensionHandle(getNetworkInt());
  }

  public DtRegionHandle getRegionHandle() {
    return new DtRegionHandle(getNetworkInt());
  }

  public DtObjectInstanceHandle getObjectInstanceHandle() {
    int value = getNetworkInt();
    DtObjectInstanceHandle last = myObject;
    if (last == null || last.value() != value) myObject = last = new DtObjectInstanceHandle(value);
    return last;
  }

  public DtObjectClassHandle getObjectClassHandle() {
    int value = getNetworkInt();
    DtObjectClassHandle last = myObjectClass;
    if (last == null || last.value() != value) myObjectClass = last = new DtObjectClassHandle(value);
    return last;
  }

  public DtInteractionClassHandle getInteractionClassHandle() {
    int value = getNetworkInt();
    DtInteractionClassHandle last = myInteractionClass;
    if (last == null || last.value() != value) myInteractionClass = last = new DtInteractionClassHandle(value);
    return last;
  }

  public DtFederateHandle getFederateHandle() {
    int value = getInt();
    DtFederateHandle last = myFederate;
    if (last == null || last.value() != value) myFederate = last = new DtFederateHandle(value);
    return last;
  }

  public DtMessageRetractionHandle getRetractionHandle() {
    int value = getNetworkInt();
    return new DtMessageRetractionHandle(value, getNetworkInt());
  }

  /** The handles and values that follow their count, each handle read by key and its value as bytes. */
  private <M extends Map<H, byte[]>, H> M getValues(String what, IntFunction<M> make, Supplier<H> key) {
    int count = getCount(8, what);
    M values = make.apply(count * 2);
    for (int i = 0; i < count; ++i) {
      H handle = key.get();
      values.put(handle, getBytes());
    }
    return values;
  }

  public DtAttributeHandleValueMap getAttributeValues() {
    return getValues("attribute values", DtAttributeHandleValueMap::new, this::getAttributeHandle);
  }

  public DtParameterHandleValueMap getParameterValues() {
    return getValues("parameter values", DtParameterHandleValueMap::new, this::getParameterHandle);
  }

  /** The handles that follow their count, each read by element. */
  private <S extends Set<H>, H> S getHandleSet(String what, IntFunction<S> make, Supplier<H> element) {
    int count = getCount(4, what);
    S handles = make.apply(count * 2);
    for (int i = 0; i < count; ++i) handles.add(element.get());
    return handles;
  }

  public DtAttributeHandleSet getAttributeHandleSet() {
    return getHandleSet("attribute handles", DtAttributeHandleSet::new, this::getAttributeHandle);
  }

  public DtDimensionHandleSet getDimensionHandleSet() {
    return getHandleSet("dimension handles", DtDimensionHandleSet::new, this::getDimensionHandle);
  }

  public DtRegionHandleSet getRegionHandleSet() {
    return getHandleSet("region handles", DtRegionHandleSet::new, this::getRegionHandle);
  }

  public DtFederateHandleSet getFederateHandleSet() {
    return getHandleSet("federate handles", DtFederateHandleSet::new, this::getFederateHandle);
  }

  public RangeBounds getRangeBounds() {
    long lower = getLong();
    return new RangeBounds(lower, getLong());
  }
}
