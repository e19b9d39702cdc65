package com.qor.qorrti1516.jni;

import com.qor.qorrti1516.DtAttributeHandle;
import com.qor.qorrti1516.DtAttributeHandleSet;
import com.qor.qorrti1516.DtAttributeHandleValueMap;
import com.qor.qorrti1516.DtFederateHandle;
import com.qor.qorrti1516.DtInteractionClassHandle;
import com.qor.qorrti1516.DtMessageRetractionHandle;
import com.qor.qorrti1516.DtObjectClassHandle;
import com.qor.qorrti1516.DtObjectInstanceHandle;
import com.qor.qorrti1516.DtParameterHandle;
import com.qor.qorrti1516.DtParameterHandleValueMap;
import com.qor.qorrti1516.DtRegionHandle;
import com.qor.qorrti1516.DtRegionHandleSet;
import hla.rti1516.AttributeHandle;
import hla.rti1516.AttributeHandleSet;
import hla.rti1516.AttributeHandleValueMap;
import hla.rti1516.FederateHandle;
import hla.rti1516.ParameterHandle;
import hla.rti1516.ParameterHandleValueMap;
import hla.rti1516.RTIinternalError;
import hla.rti1516.RegionHandleSet;
import java.nio.BufferUnderflowException;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.util.Map;
import java.util.function.IntFunction;
import java.util.function.Supplier;
import java.util.function.ToIntFunction;

/**
 * The byte forms of one direct buffer shared with the natives. What Java writes: numbers and handles in the
 * machine's order, a string as its count and one byte per character. What the natives write: numbers in the
 * machine's order, handles in their own encoding (most significant byte first).
 */
public final class DtMessage {
  private static final boolean NATIVE_IS_LITTLE = ByteOrder.nativeOrder() == ByteOrder.LITTLE_ENDIAN;
  private static final byte[] NO_BYTES = new byte[0];

  private final ByteBuffer myBuffer;
  // The last handle of each kind read: handles are immutable values, so one read again with the same value is
  // that same object, and a stream of callbacks about one object makes no new handle objects.
  private DtObjectInstanceHandle myObject;
  private DtObjectClassHandle myObjectClass;
  private DtInteractionClassHandle myInteractionClass;
  private DtAttributeHandle myAttribute;
  private DtParameterHandle myParameter;
  private DtFederateHandle myFederate;
  // The message factory the natives made over the buffer; 0 for a buffer the natives write into.
  private long myNativePtr;

  public DtMessage(int capacity) {
    myBuffer = ByteBuffer.allocateDirect(capacity).order(ByteOrder.nativeOrder());
  }

  public long nativePtr() {
    return myNativePtr;
  }

  void setNativePtr(long pointer) {
    myNativePtr = pointer;
  }

  public ByteBuffer buffer() {
    return myBuffer;
  }

  /** Starts a message; its last byte is never used. */
  public DtMessage start() {
    myBuffer.clear();
    myBuffer.limit(myBuffer.capacity() - 1);
    return this;
  }

  /** Starts reading what the other side wrote. */
  public DtMessage read() {
    return start();
  }

  // ---- writing, for the natives ----

  // Room for that many bytes more, else the refusal: the buffer is left as it was.
  private void room(int bytes) throws RTIinternalError {
    if (myBuffer.remaining() < bytes) throw new RTIinternalError("the arguments do not fit in the message buffer");
  }

  public DtMessage putInt(int value) throws RTIinternalError {
    room(4);
    myBuffer.putInt(value);
    return this;
  }

  public DtMessage putLong(long value) throws RTIinternalError {
    room(8);
    myBuffer.putLong(value);
    return this;
  }

  public DtMessage putDouble(double value) throws RTIinternalError {
    room(8);
    myBuffer.putDouble(value);
    return this;
  }

  public DtMessage putString(String text) throws RTIinternalError {
    if (text == null) throw new NullPointerException("a name or label must not be null");
    int count = text.length();
    room(4 + count);
    myBuffer.putInt(count);
    for (int i = 0; i < count; ++i) myBuffer.put((byte) text.charAt(i));
    return this;
  }

  public DtMessage putBytes(byte[] bytes) throws RTIinternalError {
    byte[] data = bytes == null ? new byte[0] : bytes;
    room(4 + data.length);
    myBuffer.putInt(data.length);
    myBuffer.put(data);
    return this;
  }

  public DtMessage putAttributeSet(AttributeHandleSet set) throws RTIinternalError {
    if (set == null) throw new NullPointerException("the attribute handle set must not be null");
    putInt(set.size());
    for (AttributeHandle handle : set) putInt(DtAttributeHandle.of(handle).value());
    return this;
  }

  public DtMessage putFederateSet(java.util.Set<FederateHandle> set) throws RTIinternalError {
    if (set == null) throw new NullPointerException("the federate handle set must not be null");
    putInt(set.size());
    for (FederateHandle handle : set) putInt(DtFederateHandle.of(handle).value());
    return this;
  }

  // The count, then each handle, as its number, and its value.
  private <H> DtMessage putValues(Map<H, byte[]> values, String what, ToIntFunction<H> number)
      throws RTIinternalError {
    if (values == null) throw new NullPointerException("the " + what + " values must not be null");
    putInt(values.size());
    for (Map.Entry<H, byte[]> entry : values.entrySet()) {
      putInt(number.applyAsInt(entry.getKey()));
      putBytes(entry.getValue());
    }
    return this;
  }

  public DtMessage putAttributeValues(AttributeHandleValueMap values) throws RTIinternalError {
    return putValues(values, "attribute", handle -> DtAttributeHandle.of(handle).value());
  }

  public DtMessage putParameterValues(ParameterHandleValueMap values) throws RTIinternalError {
    return putValues(values, "parameter", handle -> DtParameterHandle.of(handle).value());
  }

  // ---- reading what the natives wrote ----

  private static IllegalStateException cutShort() {
    return new IllegalStateException("a message of the natives ends before its values");
  }

  public int getInt() {
    try {
      return myBuffer.getInt();
    } catch (BufferUnderflowException cut) {
      throw cutShort();
    }
  }

  public long getLong() {
    try {
      return myBuffer.getLong();
    } catch (BufferUnderflowException cut) {
      throw cutShort();
    }
  }

  public boolean getBool() {
    return getInt() != 0;
  }

  /** A handle number in its own encoding. */
  public int getHandle() {
    try {
      int value = myBuffer.getInt();
      return NATIVE_IS_LITTLE ? Integer.reverseBytes(value) : value;
    } catch (BufferUnderflowException cut) {
      throw cutShort();
    }
  }

  /** A count the natives wrote, checked against what follows. */
  private int getCount(int minimumBytes) {
    int count = getInt();
    if (count < 0 || (long) count * minimumBytes > myBuffer.remaining())
      throw new IllegalStateException("a count of " + count + " does not fit its message");
    return count;
  }

  public String getString() {
    int count = getCount(1);
    char[] chars = new char[count];
    for (int i = 0; i < count; ++i) chars[i] = (char) (myBuffer.get() & 0xff);
    return new String(chars);
  }

  /** Copied out of the buffer (the next message overwrites it); empty data is one shared empty array. */
  public byte[] getBytes() {
    int length = getCount(1);
    if (length == 0) return NO_BYTES;
    byte[] bytes = new byte[length];
    myBuffer.get(bytes);
    return bytes;
  }

  public DtObjectInstanceHandle getObjectInstanceHandle() {
    int value = getHandle();
    DtObjectInstanceHandle last = myObject;
    if (last == null || last.value() != value) myObject = last = new DtObjectInstanceHandle(value);
    return last;
  }

  public DtObjectClassHandle getObjectClassHandle() {
    int value = getHandle();
    DtObjectClassHandle last = myObjectClass;
    if (last == null || last.value() != value) myObjectClass = last = new DtObjectClassHandle(value);
    return last;
  }

  public DtInteractionClassHandle getInteractionClassHandle() {
    int value = getHandle();
    DtInteractionClassHandle last = myInteractionClass;
    if (last == null || last.value() != value) myInteractionClass = last = new DtInteractionClassHandle(value);
    return last;
  }

  public DtAttributeHandle getAttributeHandle() {
    int value = getHandle();
    DtAttributeHandle last = myAttribute;
    if (last == null || last.value() != value) myAttribute = last = new DtAttributeHandle(value);
    return last;
  }

  public DtParameterHandle getParameterHandle() {
    int value = getHandle();
    DtParameterHandle last = myParameter;
    if (last == null || last.value() != value) myParameter = last = new DtParameterHandle(value);
    return last;
  }

  public DtFederateHandle getFederateHandle() {
    int value = getHandle();
    DtFederateHandle last = myFederate;
    if (last == null || last.value() != value) myFederate = last = new DtFederateHandle(value);
    return last;
  }

  public DtMessageRetractionHandle getRetractionHandle() {
    long serial = Integer.toUnsignedLong(getHandle());
    long federate = Integer.toUnsignedLong(getHandle());
    return new DtMessageRetractionHandle(serial, federate);
  }

  public AttributeHandleSet getAttributeSet() {
    int count = getCount(4);
    DtAttributeHandleSet set = new DtAttributeHandleSet();
    for (int i = 0; i < count; ++i) set.add(getAttributeHandle());
    return set;
  }

  public RegionHandleSet getRegionSet() {
    int count = getCount(4);
    DtRegionHandleSet set = new DtRegionHandleSet();
    for (int i = 0; i < count; ++i) set.add(new DtRegionHandle(getHandle()));
    return set;
  }

  /** The handles and values that follow their count, each handle read by key and its value as bytes. */
  private <M extends Map<H, byte[]>, H> M getValues(IntFunction<M> make, Supplier<H> key) {
    int count = getCount(8);
    M values = make.apply(count);
    for (int i = 0; i < count; ++i) {
      H handle = key.get();
      values.put(handle, getBytes());
    }
    return values;
  }

  public AttributeHandleValueMap getAttributeValues() {
    return getValues(DtAttributeHandleValueMap::new, this::getAttributeHandle);
  }

  public ParameterHandleValueMap getParameterValues() {
    return getValues(DtParameterHandleValueMap::new, this::getParameterHandle);
  }

  /** The count of pairs that follow, each at least 8 bytes. */
  public int getPairCount() {
    return getCount(8);
  }
  public DtMessage putHandle(com.qor.qorrti1516.DtHandle handle) throws RTIinternalError {
    return putInt(handle.value());
  }

  public DtMessage putRegionSet(RegionHandleSet set) throws RTIinternalError {
    if (set == null) throw new NullPointerException("the region handle set must not be null");
    putInt(set.size());
    for (hla.rti1516.RegionHandle handle : set) putInt(DtRegionHandle.of(handle).value());
    return this;
  }

  public DtMessage putDimensionSet(hla.rti1516.DimensionHandleSet set) throws RTIinternalError {
    if (set == null) throw new NullPointerException("the dimension handle set must not be null");
    putInt(set.size());
    for (hla.rti1516.DimensionHandle handle : set) putInt(com.qor.qorrti1516.DtDimensionHandle.of(handle).value());
    return this;
  }

  public DtMessage putPairs(hla.rti1516.AttributeSetRegionSetPairList pairs) throws RTIinternalError {
    if (pairs == null) throw new NullPointerException("the attribute and region pairs must not be null");
    putInt(pairs.size());
    for (hla.rti1516.AttributeRegionAssociation pair : pairs) {
      if (pair == null) throw new NullPointerException("an attribute and region pair must not be null");
      putAttributeSet(pair.attributes);
      putRegionSet(pair.regions);
    }
    return this;
  }

  public DtRegionHandle getRegionHandle() {
    return new DtRegionHandle(getHandle());
  }

  public com.qor.qorrti1516.DtDimensionHandle getDimensionHandle() {
    return new com.qor.qorrti1516.DtDimensionHandle(getHandle());
  }
  public hla.rti1516.DimensionHandleSet getDimensionSet() {
    int count = getCount(4);
    com.qor.qorrti1516.DtDimensionHandleSet set = new com.qor.qorrti1516.DtDimensionHandleSet();
    for (int i = 0; i < count; ++i) set.add(getDimensionHandle());
    return set;
  }

  /** An enumeration the natives wrote as its number. */
  public <E extends Enum<E>> E getEnum(E[] all) {
    int number = getInt();
    if (number < 0 || number >= all.length) throw new IllegalStateException("no value " + number);
    return all[number];
  }
}
