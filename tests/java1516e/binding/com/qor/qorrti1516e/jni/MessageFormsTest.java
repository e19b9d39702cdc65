package com.qor.qorrti1516e.jni;

import com.qor.qorrti1516e.handles.DtAttributeHandle;
import com.qor.qorrti1516e.handles.DtAttributeHandleSet;
import com.qor.qorrti1516e.handles.DtFederateHandle;
import com.qor.qorrti1516e.handles.DtMessageRetractionHandle;
import com.qor.qorrti1516e.handles.DtObjectInstanceHandle;
import com.qor.qorrti1516e.handles.DtObjectInstanceHandleFactory;
import com.qor.qorrti1516e.handles.DtParameterHandle;
import hla.rti1516e.exceptions.CouldNotDecode;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.util.Arrays;

/**
 * The byte forms the Java side writes for the natives and reads from them: handles by direction and kind,
 * text as UTF-16 units, counts checked against the bytes there, a message too large for the buffer and a null
 * argument refused before anything is written, handles read again handed out again only for the same value.
 * Prints "N passed, N failed".
 */
public final class MessageFormsTest {
  private static int passed;
  private static int failed;

  private static void check(boolean condition, String what) {
    if (condition) {
      ++passed;
    } else {
      ++failed;
      System.out.println("FAILED: " + what);
    }
  }

  private interface Call {
    void run() throws Exception;
  }

  private static void checkRaises(Call call, Class<?> expected, String fragment, String what) {
    try {
      call.run();
      check(false, what + ": raises " + expected.getSimpleName() + ", raised nothing");
    } catch (Throwable thrown) {
      check(expected.isInstance(thrown) && (fragment == null || String.valueOf(thrown.getMessage()).contains(fragment)),
            what + ": raises " + expected.getSimpleName() + " with \"" + fragment + "\", got " + thrown);
    }
  }

  private static ByteBuffer buffer(int capacity) {
    return ByteBuffer.allocateDirect(capacity).order(ByteOrder.nativeOrder());
  }

  private static byte[] bytes(ByteBuffer buffer, int count) {
    byte[] out = new byte[count];
    buffer.duplicate().position(0).get(out);
    return out;
  }

  private static byte[] of(int... values) {
    byte[] out = new byte[values.length];
    for (int i = 0; i < values.length; ++i) out[i] = (byte) values[i];
    return out;
  }

  private static boolean little() {
    return ByteOrder.nativeOrder() == ByteOrder.LITTLE_ENDIAN;
  }

  private static void handlesByDirectionAndKind() throws Exception {
    ByteBuffer buf = buffer(64);
    DtMessageWriter out = new DtMessageWriter(buf);
    // Written for the natives: plain handles in native order, federate handles in network order.
    out.rewind().putHandle(new DtObjectInstanceHandle(5), "h").putFederateHandle(new DtFederateHandle(0x00010002), "f");
    byte[] written = bytes(buf, 8);
    if (little()) check(Arrays.equals(written, of(5, 0, 0, 0, 0, 1, 0, 2)), "handle 5 as 05 00 00 00, federate as 00 01 00 02");
    // Read from the natives: plain handles in network order, federate handles in native order.
    buf.duplicate().order(ByteOrder.BIG_ENDIAN).putInt(0, 5);
    buf.duplicate().order(ByteOrder.nativeOrder()).putInt(4, 0x00010002);
    DtMessageReader in = new DtMessageReader(buf);
    in.rewind();
    check(in.getObjectInstanceHandle().value() == 5, "00 00 00 05 reads as object instance 5");
    check(in.getFederateHandle().value() == 0x00010002, "the native-order federate handle reads back");
    // Retraction handles are network order both ways.
    out.rewind().putRetractionHandle(new DtMessageRetractionHandle(7, 0x00010002), "r");
    check(Arrays.equals(bytes(buf, 8), of(0, 0, 0, 7, 0, 1, 0, 2)), "a retraction handle as 00 00 00 07 00 01 00 02");
    DtMessageRetractionHandle back = in.rewind().getRetractionHandle();
    check(back.value() == 7 && back.federate() == 0x00010002, "and reads back from the same bytes");
    // A handle's own encoding is its value in network order, and the factory decodes it.
    byte[] encoded = new byte[6];
    new DtAttributeHandle(0x01020304).encode(encoded, 1);
    check(Arrays.equals(encoded, of(0, 1, 2, 3, 4, 0)), "encode writes the network-order value");
    check(new DtObjectInstanceHandleFactory().decode(of(0, 0, 0, 9), 0).equals(new DtObjectInstanceHandle(9)),
          "decode gives the handle back");
    checkRaises(() -> new DtObjectInstanceHandleFactory().decode(of(0, 0, 9), 0), CouldNotDecode.class, "4 bytes",
                "decoding three bytes");
    check(!new DtAttributeHandle(3).equals(new DtParameterHandle(3)), "handles of different kinds differ");
  }

  private static void textCrossesAsUtf16() throws Exception {
    ByteBuffer buf = buffer(64);
    String text = "a\u00e9\u0142\ud834\udd1e";
    new DtMessageWriter(buf).rewind().putString(text, "text");
    ByteBuffer view = buf.duplicate().order(ByteOrder.nativeOrder());
    check(view.getInt(0) == 5, "the count is of UTF-16 units, got " + view.getInt(0));
    check(view.getChar(4) == 'a' && view.getChar(8) == '\u0142' && view.getChar(10) == '\ud834',
          "each unit whole, none narrowed to a byte");
    check(new DtMessageReader(buf).rewind().getString().equals(text), "the text reads back whole");
  }

  private static void countsAreChecked() {
    ByteBuffer buf = buffer(32);
    ByteBuffer view = buf.duplicate().order(ByteOrder.nativeOrder());
    DtMessageReader in = new DtMessageReader(buf);
    view.putInt(0, -1);
    checkRaises(() -> in.rewind().getString(), DtMessageReader.MalformedMessage.class, "negative count",
                "a negative string count");
    checkRaises(() -> in.rewind().getAttributeHandleSet(), DtMessageReader.MalformedMessage.class, "negative count",
                "a negative set count");
    view.putInt(0, 1000);
    checkRaises(() -> in.rewind().getBytes(), DtMessageReader.MalformedMessage.class, " left",
                "a length beyond the buffer");
    checkRaises(() -> in.rewind().getAttributeValues(), DtMessageReader.MalformedMessage.class, " left",
                "a map count beyond the buffer");
  }

  private static void writesStayInsideTheBuffer() throws Exception {
    ByteBuffer buf = buffer(16);
    DtMessageWriter out = new DtMessageWriter(buf);
    // Offsets 0, 4 and 8 fit; a fourth int would end at the last byte, which the natives never read.
    out.rewind().putInt(1).putInt(2).putInt(3);
    checkRaises(() -> out.putInt(4), DtMessageWriter.MessageTooLarge.class, "16 bytes", "an int ending at the end");
    checkRaises(() -> out.rewind().putBytes(new byte[12], "tag"), DtMessageWriter.MessageTooLarge.class, null,
                "data larger than what is left");
    DtAttributeHandleSet set = new DtAttributeHandleSet();
    set.add(null);
    checkRaises(() -> out.rewind().putHandles(set, "attributes"), NullPointerException.class,
                "an element of attributes", "a null element of a set");
    checkRaises(() -> out.rewind().putString(null, "label"), NullPointerException.class, "label must not be null",
                "a null string");
    checkRaises(() -> out.rewind().putStrings(null, "modules"), NullPointerException.class,
                "modules must not be null", "a null collection");
    checkRaises(() -> new DtMessageWriter(ByteBuffer.allocate(8)), IllegalArgumentException.class, "direct",
                "a heap buffer");
  }

  // The reader hands out the handle object of the last read again for the same value, a new one for another, and
  // the same one after another kind came between; empty data is an empty array.
  private static void handlesReadAgainKeepTheirValues() {
    ByteBuffer buf = buffer(64);
    ByteBuffer w = buf.duplicate().order(ByteOrder.BIG_ENDIAN);
    w.putInt(5).putInt(5).putInt(6).putInt(6).putInt(5).putInt(5);
    w.order(ByteOrder.nativeOrder()).putInt(0).putInt(7).putInt(7).putInt(8);
    DtMessageReader in = new DtMessageReader(buf);
    DtObjectInstanceHandle first = in.getObjectInstanceHandle();
    DtObjectInstanceHandle same = in.getObjectInstanceHandle();
    DtObjectInstanceHandle other = in.getObjectInstanceHandle();
    DtAttributeHandle attribute = in.getAttributeHandle();
    DtObjectInstanceHandle again = in.getObjectInstanceHandle();
    DtObjectInstanceHandle last = in.getObjectInstanceHandle();
    check(first.value() == 5 && same == first, "the same object handle value gives the same handle");
    check(other.value() == 6 && other != first, "another value gives a handle of its own");
    check(attribute.value() == 6 && attribute.getClass() == DtAttributeHandle.class,
          "a handle of another kind keeps its kind");
    check(again.value() == 5 && last.value() == 5 && again.equals(first) && !again.equals(other),
          "back to the first value: equal to the first handle, not the other");
    check(in.getBytes().length == 0, "a length of 0 reads as empty data");
    DtFederateHandle federate = in.getFederateHandle();
    check(federate.value() == 7 && in.getFederateHandle() == federate && in.getFederateHandle().value() == 8,
          "federate handles follow their values");
  }

  public static void main(String[] args) throws Exception {
    handlesByDirectionAndKind();
    textCrossesAsUtf16();
    countsAreChecked();
    writesStayInsideTheBuffer();
    handlesReadAgainKeepTheirValues();
    System.out.println(passed + " passed, " + failed + " failed");
    System.exit(failed == 0 ? 0 : 1);
  }
}
