package com.qor.qorrti1516e.jni;

import java.nio.ByteBuffer;
import java.nio.ByteOrder;

/** A direct buffer that the natives share, read or written from its start in native order. */
abstract class DtMessageBuffer {
  final ByteBuffer myBuffer;

  DtMessageBuffer(ByteBuffer buffer) {
    if (!buffer.isDirect()) throw new IllegalArgumentException("the message buffer must be direct");
    myBuffer = buffer.duplicate().order(ByteOrder.nativeOrder());
  }

  public int position() {
    return myBuffer.position();
  }
}
