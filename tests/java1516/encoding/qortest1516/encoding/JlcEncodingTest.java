package qortest1516.encoding;

import hla.rti1516.jlc.ByteWrapper;
import hla.rti1516.jlc.DataElement;
import hla.rti1516.jlc.DataElementFactory;
import hla.rti1516.jlc.EncoderFactory;
import hla.rti1516.jlc.HLAASCIIstring;
import hla.rti1516.jlc.HLAfixedRecord;
import hla.rti1516.jlc.HLAinteger32BE;
import hla.rti1516.jlc.HLAopaqueData;
import hla.rti1516.jlc.HLAvariableArray;
import hla.rti1516.jlc.RtiFactoryFactory;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.function.Supplier;

/**
 * The data elements of hla.rti1516.jlc, found through the API's own factory lookup: each element's octets, its
 * length and boundary, a decode of those octets into a fresh element that gives the same octets again, the
 * padding before an element at an unaligned position, and bad input refused with a clear exception that leaves
 * the wrapper's position alone.
 */
public final class JlcEncodingTest {
  private static int ourPassed;
  private static final List<String> ourFailed = new ArrayList<>();

  private static void check(String what, boolean condition) {
    if (condition) {
      ++ourPassed;
    } else {
      ourFailed.add(what);
      System.out.println("FAILED " + what);
    }
  }

  static String hex(byte[] bytes) {
    StringBuilder text = new StringBuilder();
    for (byte b : bytes) text.append(String.format("%02x", b & 0xff));
    return text.toString();
  }

  static byte[] bytes(String hex) {
    byte[] out = new byte[hex.length() / 2];
    for (int i = 0; i < out.length; ++i) out[i] = (byte) Integer.parseInt(hex.substring(2 * i, 2 * i + 2), 16);
    return out;
  }

  private static final class Case {
    final String name;
    final Supplier<DataElement> value;
    final Supplier<DataElement> empty;
    final String octets;
    final int boundary;

    Case(String name, Supplier<DataElement> value, Supplier<DataElement> empty, String octets, int boundary) {
      this.name = name;
      this.value = value;
      this.empty = empty;
      this.octets = octets;
      this.boundary = boundary;
    }
  }

  private static final class Bad {
    final String name;
    final Supplier<DataElement> element;
    final String octets;
    final Class<? extends RuntimeException> raised;
    final String text;

    Bad(String name, Supplier<DataElement> element, String octets, Class<? extends RuntimeException> raised,
        String text) {
      this.name = name;
      this.element = element;
      this.octets = octets;
      this.raised = raised;
      this.text = text;
    }
  }

  private static void roundTrip(Case c) {
    DataElement element = c.value.get();
    check(c.name + " octets " + hex(element.toByteArray()), hex(element.toByteArray()).equals(c.octets));
    check(c.name + " length", element.getEncodedLength() == c.octets.length() / 2);
    check(c.name + " boundary " + element.getOctetBoundary(), element.getOctetBoundary() == c.boundary);
    DataElement decoded = c.empty.get();
    decoded.decode(bytes(c.octets));
    check(c.name + " decoded " + hex(decoded.toByteArray()), hex(decoded.toByteArray()).equals(c.octets));
    // After one octet the element starts at its boundary, the padding written as zeros and passed over on decode.
    byte[] buffer = new byte[1 + c.boundary + c.octets.length() / 2];
    Arrays.fill(buffer, (byte) 0x5a);
    ByteWrapper out = new ByteWrapper(buffer);
    out.put(7);
    element.encode(out);
    int pad = c.boundary > 1 ? c.boundary - 1 : 0;
    StringBuilder expected = new StringBuilder("07");
    for (int i = 0; i < pad; ++i) expected.append("00");
    expected.append(c.octets);
    check(c.name + " after one octet " + hex(Arrays.copyOf(buffer, out.getPos())),
        hex(Arrays.copyOf(buffer, out.getPos())).equals(expected.toString()));
    ByteWrapper in = new ByteWrapper(buffer);
    in.get();
    DataElement again = c.empty.get();
    again.decode(in);
    check(c.name + " decoded after one octet", hex(again.toByteArray()).equals(c.octets) && in.getPos() == out.getPos());
  }

  private static void refused(Bad b) {
    ByteWrapper in = new ByteWrapper(bytes(b.octets));
    DataElement element = b.element.get();
    byte[] before = element.toByteArray();
    try {
      element.decode(in);
      check(b.name + ": nothing raised", false);
    } catch (RuntimeException raised) {
      boolean matches = b.raised.isInstance(raised) && raised.getMessage() != null
          && raised.getMessage().contains(b.text);
      if (!matches) System.out.println("  " + b.name + " raised " + raised);
      check(b.name, matches);
    }
    check(b.name + ": the position stays", in.getPos() == 0);
    check(b.name + ": the value stays", Arrays.equals(before, element.toByteArray()));
  }

  public static void main(String[] args) throws Exception {
    EncoderFactory f = RtiFactoryFactory.getRtiFactory().getEncoderFactory();
    DataElementFactory ints = index -> f.createHLAinteger32BE();
    DataElementFactory doubles = index -> f.createHLAfloat64BE();
    Case[] cases = {
        new Case("ASCII char", () -> f.createHLAASCIIchar((byte) 'A'), f::createHLAASCIIchar, "41", 1),
        new Case("ASCII string", () -> f.createHLAASCIIstring("Hi"), f::createHLAASCIIstring, "000000024869", 4),
        new Case("empty ASCII string", f::createHLAASCIIstring, f::createHLAASCIIstring, "00000000", 4),
        new Case("boolean true", () -> f.createHLAboolean(true), f::createHLAboolean, "00000001", 4),
        new Case("boolean false", () -> f.createHLAboolean(false), () -> f.createHLAboolean(true), "00000000", 4),
        new Case("byte", () -> f.createHLAbyte((byte) 0xfe), f::createHLAbyte, "fe", 1),
        new Case("octet", () -> f.createHLAoctet((byte) 0x80), f::createHLAoctet, "80", 1),
        new Case("float32BE", () -> f.createHLAfloat32BE(1.5f), f::createHLAfloat32BE, "3fc00000", 4),
        new Case("float32LE", () -> f.createHLAfloat32LE(1.5f), f::createHLAfloat32LE, "0000c03f", 4),
        new Case("float64BE", () -> f.createHLAfloat64BE(-2.0), f::createHLAfloat64BE, "c000000000000000", 8),
        new Case("float64LE", () -> f.createHLAfloat64LE(-2.0), f::createHLAfloat64LE, "00000000000000c0", 8),
        new Case("integer16BE", () -> f.createHLAinteger16BE((short) -2), f::createHLAinteger16BE, "fffe", 2),
        new Case("integer16LE", () -> f.createHLAinteger16LE((short) 0x0102), f::createHLAinteger16LE, "0201", 2),
        new Case("integer32BE", () -> f.createHLAinteger32BE(0x01020304), f::createHLAinteger32BE, "01020304", 4),
        new Case("integer32LE", () -> f.createHLAinteger32LE(0x01020304), f::createHLAinteger32LE, "04030201", 4),
        new Case("integer64BE", () -> f.createHLAinteger64BE(-1L), f::createHLAinteger64BE, "ffffffffffffffff", 8),
        new Case("integer64LE", () -> f.createHLAinteger64LE(0x0102030405060708L), f::createHLAinteger64LE,
            "0807060504030201", 8),
        new Case("octet pair BE", () -> f.createHLAoctetPairBE((short) 0x0a0b), f::createHLAoctetPairBE, "0a0b", 2),
        new Case("octet pair LE", () -> f.createHLAoctetPairLE((short) 0x0a0b), f::createHLAoctetPairLE, "0b0a", 2),
        new Case("unicode char", () -> f.createHLAunicodeChar((short) 0x20ac), f::createHLAunicodeChar, "20ac", 2),
        new Case("unicode string", () -> f.createHLAunicodeString("a\u20ac"), f::createHLAunicodeString,
            "00000002006120ac", 4),
        new Case("opaque data", () -> f.createHLAopaqueData(new byte[] {1, 2, 3}), f::createHLAopaqueData,
            "00000003010203", 4),
        new Case("handle", () -> f.createHLAhandle(new byte[] {9, 8}), f::createHLAhandle, "000000020908", 4),
        new Case("logical time", () -> f.createHLAlogicalTime(bytes("4014000000000000")), f::createHLAlogicalTime,
            "000000084014000000000000", 4),
        new Case("variable array of integers", () -> f.createHLAvariableArray(ints,
            new DataElement[] {f.createHLAinteger32BE(1), f.createHLAinteger32BE(-1)}),
            () -> f.createHLAvariableArray(ints, null), "0000000200000001ffffffff", 4),
        // The count is padded up to the doubles' boundary of 8.
        new Case("variable array of doubles", () -> f.createHLAvariableArray(doubles,
            new DataElement[] {f.createHLAfloat64BE(1.0)}),
            () -> f.createHLAvariableArray(doubles, new DataElement[0]), "00000001000000003ff0000000000000", 8),
        new Case("record with padded fields", () -> {
          HLAfixedRecord r = f.createHLAfixedRecord();
          r.add(f.createHLAoctet((byte) 1));
          r.add(f.createHLAinteger16BE((short) 2));
          r.add(f.createHLAASCIIstring("x"));
          r.add(f.createHLAfloat64LE(0.0));
          return r;
        }, () -> {
          HLAfixedRecord r = f.createHLAfixedRecord();
          r.add(f.createHLAoctet());
          r.add(f.createHLAinteger16BE());
          r.add(f.createHLAASCIIstring());
          r.add(f.createHLAfloat64LE());
          return r;
        }, "01000002000000017800000000000000" + "0000000000000000", 8),
    };
    for (Case c : cases) roundTrip(c);

    // The values come back through the element types.
    HLAASCIIstring text = f.createHLAASCIIstring();
    text.decode(bytes("00000003616263"));
    check("the ASCII string's value", text.getValue().equals("abc"));
    HLAopaqueData opaque = f.createHLAopaqueData(new byte[] {5, 6});
    check("the opaque octets one by one", opaque.size() == 2 && opaque.get(1) == 6 && opaque.iterator().next() == 5);
    byte[] kept = {1};
    HLAopaqueData copied = f.createHLAopaqueData(kept);
    kept[0] = 2;
    check("the opaque data keeps a copy", copied.getValue()[0] == 1);
    HLAvariableArray array = f.createHLAvariableArray(ints, null);
    array.decode(bytes("000000030000000a0000000b0000000c"));
    check("the array's elements", array.size() == 3 && ((HLAinteger32BE) array.get(2)).getValue() == 12);

    Bad[] bad = {
        new Bad("an integer from three bytes", f::createHLAinteger32BE, "010203", ArrayIndexOutOfBoundsException.class,
            "4 bytes needed at position 0, 3 remain"),
        new Bad("a double from no bytes", f::createHLAfloat64LE, "", ArrayIndexOutOfBoundsException.class,
            "8 bytes needed at position 0, 0 remain"),
        new Bad("a boolean of 2", f::createHLAboolean, "00000002", IllegalArgumentException.class,
            "2 is neither 1 (true) nor 0 (false)"),
        new Bad("a string without its count", f::createHLAASCIIstring, "0000", ArrayIndexOutOfBoundsException.class,
            "4 bytes needed at position 0, 2 remain"),
        new Bad("a string count past its bytes", f::createHLAASCIIstring, "0000000561", ArrayIndexOutOfBoundsException.class,
            "count 5 at position 0 needs 5 bytes, 1 remain"),
        new Bad("a negative opaque count", f::createHLAopaqueData, "ffffffff", IllegalArgumentException.class,
            "negative count -1 at position 0"),
        new Bad("a huge unicode count", f::createHLAunicodeString, "7fffffff0041", ArrayIndexOutOfBoundsException.class,
            "count 2147483647 at position 0 needs 4294967294 bytes, 2 remain"),
        new Bad("a huge array count", () -> f.createHLAvariableArray(ints, null), "7fffffff00000001",
            ArrayIndexOutOfBoundsException.class, "count 2147483647 at position 0 exceeds the 4 bytes that remain"),
        new Bad("a negative array count", () -> f.createHLAvariableArray(ints, null), "80000000",
            IllegalArgumentException.class, "negative count -2147483648 at position 0"),
        new Bad("an array whose last element is short", () -> f.createHLAvariableArray(ints,
            new DataElement[] {f.createHLAinteger32BE(4)}), "00000002000000010000", ArrayIndexOutOfBoundsException.class,
            "4 bytes needed at position 8, 2 remain"),
        new Bad("an array without a factory", () -> f.createHLAvariableArray(null, null), "00000000",
            IllegalStateException.class, "no element factory"),
        new Bad("an array whose factory makes nothing", () -> f.createHLAvariableArray(index -> null, null),
            "0000000100", IllegalStateException.class, "the factory made no element for index 0"),
        new Bad("a record whose second field is short", () -> {
          HLAfixedRecord r = f.createHLAfixedRecord();
          r.add(f.createHLAinteger16BE((short) 3));
          r.add(f.createHLAinteger32BE(4));
          return r;
        }, "00010000000002", ArrayIndexOutOfBoundsException.class, "4 bytes needed at position 4, 3 remain"),
    };
    for (Bad b : bad) refused(b);

    // Encoding into too little room refuses and writes nothing past the position.
    ByteWrapper small = new ByteWrapper(new byte[6]);
    small.put(1);
    try {
      f.createHLAfloat64BE(1.0).encode(small);
      check("a double into 5 bytes: nothing raised", false);
    } catch (ArrayIndexOutOfBoundsException raised) {
      check("a double into 5 bytes", raised.getMessage().contains("15 bytes needed at position 1, 5 remain"));
    }
    check("a double into 5 bytes: the position stays", small.getPos() == 1);
    // Windows that do not fit their array, nulls.
    Object[][] windows = {{-1, 1}, {0, 9}, {9, 0}, {2, -1}};
    for (Object[] w : windows) {
      try {
        new ByteWrapper(new byte[8], (Integer) w[0], (Integer) w[1]);
        check("a window " + w[0] + "+" + w[1] + ": nothing raised", false);
      } catch (ArrayIndexOutOfBoundsException raised) {
        check("a window " + w[0] + "+" + w[1], raised.getMessage().contains("do not fit an array of 8 bytes"));
      }
    }
    try {
      f.createHLAinteger32BE().decode((byte[]) null);
      check("decode from null: nothing raised", false);
    } catch (NullPointerException raised) {
      check("decode from null", raised.getMessage().contains("no bytes to decode"));
    }
    try {
      f.createHLAASCIIstring(null);
      check("a null string: nothing raised", false);
    } catch (NullPointerException raised) {
      check("a null string", raised.getMessage().contains("HLAASCIIstring: no string"));
    }
    System.out.println(ourPassed + " passed, " + ourFailed.size() + " failed");
    System.exit(ourFailed.isEmpty() ? 0 : 1);
  }
}
