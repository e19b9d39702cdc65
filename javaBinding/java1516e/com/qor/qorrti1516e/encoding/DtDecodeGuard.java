package com.qor.qorrti1516e.encoding;

import hla.rti1516e.encoding.ByteWrapper;
import hla.rti1516e.encoding.DataElement;
import hla.rti1516e.encoding.DecoderException;
import hla.rti1516e.encoding.EncoderException;

/**
 * Runs the decode of a composite so that a failure leaves it as it was and the wrapper where it stood: the
 * outermost composite decode of a thread keeps the composite's encoding and decodes it back after a failure.
 * Nested decodes run unguarded; the outermost one covers them.
 */
final class DtDecodeGuard {
  interface Body {
    void run() throws DecoderException;
  }

  private static final ThreadLocal<int[]> DEPTH = ThreadLocal.withInitial(() -> new int[1]);

  private DtDecodeGuard() {}

  static void run(DataElement element, ByteWrapper wrapper, Body body) throws DecoderException {
    int start = wrapper.getPos();
    int[] depth = DEPTH.get();
    if (depth[0] > 0) {
      body.run();
      return;
    }
    byte[] snapshot;
    try {
      snapshot = element.toByteArray();
    } catch (EncoderException | RuntimeException unencodable) {
      // A member that cannot encode itself: the value cannot be kept, the position still is.
      snapshot = null;
    }
    ++depth[0];
    try {
      body.run();
    } catch (DecoderException failure) {
      restore(element, wrapper, start, snapshot);
      throw failure;
    } catch (IndexOutOfBoundsException failure) {
      // An element of someone else's read past the window.
      restore(element, wrapper, start, snapshot);
      throw DtElement.shortData(failure);
    } catch (RuntimeException | Error failure) {
      restore(element, wrapper, start, snapshot);
      throw failure;
    } finally {
      --depth[0];
    }
  }

  private static void restore(DataElement element, ByteWrapper wrapper, int start, byte[] snapshot) {
    DtElement.rewind(wrapper, start);
    if (snapshot == null)
      return;
    try {
      // The octets it encoded a moment ago: decoding them cannot run short.
      element.decode(new ByteWrapper(snapshot));
    } catch (DecoderException | RuntimeException ignored) {
      // Nothing better to give back than the failure being reported.
    }
  }
}
