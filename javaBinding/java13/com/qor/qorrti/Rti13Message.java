package com.qor.qorrti;

import hla.rti.AttributeHandleSet;
import hla.rti.FederateHandleSet;
import hla.rti.HandleIterator;
import java.nio.ByteBuffer;
import java.nio.charset.StandardCharsets;

/**
 * The byte forms of the shared buffer between a Java ambassador and libjbind13, in the host's byte order: ints
 * and booleans 4 bytes, longs, doubles and region addresses 8; texts for the RTI as their UTF-8 bytes ended by a
 * zero, counted with it; values as a count and their bytes. The buffer's last byte is never used.
 */
final class Rti13Message {
  private final ByteBuffer myBuffer;

  Rti13Message(ByteBuffer buffer) {
    myBuffer = buffer;
  }

  ByteBuffer buffer() {
    return myBuffer;
  }

  /** Starts a message: the writes go from the start and stop short of the last byte. */
  Rti13Message start() {
    myBuffer.clear();
    myBuffer.limit(myBuffer.capacity() - 1);
    return this;
  }

  /** Starts reading the natives' answer from the start. */
  Rti13Message answer() {
    myBuffer.clear();
    myBuffer.limit(myBuffer.capacity() - 1);
    return this;
  }

  // ---- writes ----

  Rti13Message putInt(int value) {
    myBuffer.putInt(value);
    return this;
  }

  Rti13Message putLong(long value) {
    myBuffer.putLong(value);
    return this;
  }

  Rti13Message putDouble(double value) {
    myBuffer.putDouble(value);
    return this;
  }

  /** A text for the RTI: refused when null or when it holds a zero, which would end it early. */
  Rti13Message putText(String text, String what) {
    if (text == null) throw new NullPointerException(what + " must not be null");
    return putTerminated(text.getBytes(StandardCharsets.UTF_8), what);
  }

  /** A user-supplied tag: null is the empty tag; a zero byte inside would end it early and is refused. */
  Rti13Message putTag(byte[] tag) {
    return putTerminated(tag != null ? tag : new byte[0], "the user-supplied tag");
  }

  private Rti13Message putTerminated(byte[] bytes, String what) {
    for (byte b : bytes) {
      if (b == 0) throw new IllegalArgumentException(what + " holds a zero byte, which HLA 1.3 cannot carry");
    }
    myBuffer.putInt(bytes.length + 1);
    myBuffer.put(bytes);
    myBuffer.put((byte) 0);
    return this;
  }

  Rti13Message putBytes(byte[] bytes) {
    myBuffer.putInt(bytes.length);
    myBuffer.put(bytes);
    return this;
  }

  Rti13Message putHandles(AttributeHandleSet handles) {
    if (handles == null) throw new NullPointerException("the attribute handle set must not be null");
    return putHandles(handles.size(), handles.handles());
  }

  // The count, then each handle the iterator gives.
  private Rti13Message putHandles(int count, HandleIterator it) {
    myBuffer.putInt(count);
    for (int h = it.first(); it.isValid(); h = it.next()) myBuffer.putInt(h);
    return this;
  }

  Rti13Message putHandles(FederateHandleSet handles) {
    if (handles == null) throw new NullPointerException("the federate handle set must not be null");
    return putHandles(handles.size(), handles.handles());
  }

  Rti13Message putHandles(int[] handles) {
    if (handles == null) throw new NullPointerException("the attribute handles must not be null");
    myBuffer.putInt(handles.length);
    for (int h : handles) myBuffer.putInt(h);
    return this;
  }

  // ---- reads ----

  int getInt() {
    return myBuffer.getInt();
  }

  long getLong() {
    return myBuffer.getLong();
  }

  double getDouble() {
    return myBuffer.getDouble();
  }

  boolean getBoolean() {
    return myBuffer.getInt() != 0;
  }

  /** A count and that many bytes; a count the buffer cannot hold is refused. */
  byte[] getBytes() {
    int count = myBuffer.getInt();
    if (count < 0 || count > myBuffer.remaining())
      throw new IllegalStateException("a value of " + count + " bytes does not fit in the message buffer");
    byte[] bytes = new byte[count];
    myBuffer.get(bytes);
    return bytes;
  }

  String getText() {
    return new String(getBytes(), StandardCharsets.UTF_8);
  }

  /** A count and that many ints; a count the buffer cannot hold is refused. */
  int[] getInts() {
    int count = myBuffer.getInt();
    if (count < 0 || count > myBuffer.remaining() / 4)
      throw new IllegalStateException("a count of " + count + " handles does not fit in the message buffer");
    int[] values = new int[count];
    for (int i = 0; i < count; ++i) values[i] = myBuffer.getInt();
    return values;
  }

  Rti13AttributeHandleSet getHandleSet() {
    Rti13AttributeHandleSet set = new Rti13AttributeHandleSet();
    for (int h : getInts()) set.addHandle(h);
    return set;
  }
}
