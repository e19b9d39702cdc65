package qortest1516e.encoding;

import com.qor.qorrti1516e.encoding.DtEncoderFactory;
import hla.rti1516e.encoding.ByteWrapper;
import hla.rti1516e.encoding.DataElement;
import hla.rti1516e.encoding.DecoderException;
import hla.rti1516e.encoding.EncoderException;
import hla.rti1516e.encoding.EncoderFactory;
import hla.rti1516e.encoding.HLAASCIIstring;
import hla.rti1516e.encoding.HLAboolean;
import hla.rti1516e.encoding.HLAfixedRecord;
import hla.rti1516e.encoding.HLAfloat64BE;
import hla.rti1516e.encoding.HLAinteger16LE;
import hla.rti1516e.encoding.HLAinteger32BE;
import hla.rti1516e.encoding.HLAoctet;
import hla.rti1516e.encoding.HLAopaqueData;
import hla.rti1516e.encoding.HLAunicodeString;
import hla.rti1516e.encoding.HLAvariableArray;
import hla.rti1516e.encoding.HLAvariantRecord;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Iterator;
import java.util.List;
import java.util.Random;
import java.util.function.Supplier;

/**
 * The rules of the Java data elements beyond their octets: bad and hostile input gives DecoderException and
 * leaves element and wrapper as they were, a short buffer gives EncoderException, and the composites behave
 * as the API says. Runs in a small heap, so that a count trusted before the data showed it would fail here.
 */
public final class EncodingBehaviourTest {
  private static final EncoderFactory F = new DtEncoderFactory();
  private static final Check CHECK = new Check();

  private EncodingBehaviourTest() {}

  private static byte[] octets(int... values) {
    byte[] out = new byte[values.length];
    for (int i = 0; i < values.length; ++i) out[i] = (byte) values[i];
    return out;
  }

  private static HLAfixedRecord record(DataElement... fields) {
    HLAfixedRecord r = F.createHLAfixedRecord();
    for (DataElement field : fields) r.add(field);
    return r;
  }

  private static HLAvariantRecord<HLAinteger32BE> variant() {
    HLAvariantRecord<HLAinteger32BE> v = F.createHLAvariantRecord(F.createHLAinteger32BE(1));
    v.setVariant(F.createHLAinteger32BE(1), F.createHLAfloat64BE(2.5));
    v.setVariant(F.createHLAinteger32BE(2), F.createHLAunicodeString("two"));
    return v;
  }

  /** One element of every kind, each holding a value whose encoding is not all zeros. */
  @SuppressWarnings("unchecked")
  private static List<Supplier<DataElement>> everyKind() {
    List<Supplier<DataElement>> kinds = new ArrayList<>();
    kinds.add(() -> F.createHLAboolean(true));
    kinds.add(() -> F.createHLAbyte((byte) 1));
    kinds.add(() -> F.createHLAoctet((byte) 2));
    kinds.add(() -> F.createHLAASCIIchar((byte) 'c'));
    kinds.add(() -> F.createHLAoctetPairBE((short) 0x0102));
    kinds.add(() -> F.createHLAoctetPairLE((short) 0x0102));
    kinds.add(() -> F.createHLAinteger16BE((short) 3));
    kinds.add(() -> F.createHLAinteger16LE((short) 3));
    kinds.add(() -> F.createHLAinteger32BE(4));
    kinds.add(() -> F.createHLAinteger32LE(4));
    kinds.add(() -> F.createHLAinteger64BE(5));
    kinds.add(() -> F.createHLAinteger64LE(5));
    kinds.add(() -> F.createHLAfloat32BE(6.5f));
    kinds.add(() -> F.createHLAfloat32LE(6.5f));
    kinds.add(() -> F.createHLAfloat64BE(7.5));
    kinds.add(() -> F.createHLAfloat64LE(7.5));
    kinds.add(() -> F.createHLAunicodeChar((short) 'u'));
    kinds.add(() -> F.createHLAASCIIstring("ascii"));
    kinds.add(() -> F.createHLAunicodeString("unicode"));
    kinds.add(() -> F.createHLAopaqueData(octets(1, 2, 3)));
    kinds.add(() -> F.createHLAfixedArray(F.createHLAinteger16BE((short) 1), F.createHLAinteger16BE((short) 2)));
    kinds.add(
        () -> F.createHLAvariableArray(i -> F.createHLAfloat64BE(), F.createHLAfloat64BE(1), F.createHLAfloat64BE(2)));
    kinds.add(() -> record(F.createHLAoctet((byte) 1), F.createHLAASCIIstring("in"), F.createHLAinteger64LE(9)));
    kinds.add(EncodingBehaviourTest::variant);
    kinds.add(() -> record(F.createHLAvariableArray(i -> F.createHLAunicodeString(), F.createHLAunicodeString("a")),
                      variant(), F.createHLAoctet((byte) 3)));
    return kinds;
  }

  /** Every shorter run of a value's octets fails to decode and leaves the element and the wrapper untouched. */
  private static void truncatedInput() throws Exception {
    for (Supplier<DataElement> kind : everyKind()) {
      byte[] full = kind.get().toByteArray();
      for (int length = 0; length < full.length; ++length) {
        DataElement target = kind.get();
        byte[] before = target.toByteArray();
        ByteWrapper wrapper = new ByteWrapper(Arrays.copyOf(full, length));
        String what = target.getClass().getSimpleName() + " from " + length + " of " + full.length + " bytes";
        CHECK.throwsOf(what, DecoderException.class, () -> target.decode(wrapper));
        CHECK.that(what + ": value and position unchanged",
            Arrays.equals(before, target.toByteArray()) && wrapper.getPos() == 0);
      }
      DataElement target = kind.get();
      byte[] padded = Arrays.copyOf(full, full.length + 3);
      ByteWrapper wrapper = new ByteWrapper(padded);
      CHECK.runs(target.getClass().getSimpleName() + " decodes its full octets", () -> target.decode(wrapper));
      CHECK.that(target.getClass().getSimpleName() + " stops at its end, before the bytes after it",
          wrapper.getPos() == full.length);
    }
  }

  /** A changed decode that fails part-way gives every member back its former value. */
  private static void failedDecodeRestores() throws Exception {
    HLAinteger32BE first = F.createHLAinteger32BE(11);
    HLAASCIIstring second = F.createHLAASCIIstring("keep");
    HLAfixedRecord r = record(first, second);
    // The first field decodes to 0x22, the string then claims 9 characters of which 2 are there.
    CHECK.throwsOf("a record whose second field runs short", DecoderException.class,
        () -> r.decode(octets(0, 0, 0, 0x22, 0, 0, 0, 9, 'a', 'b')));
    CHECK.that("its first field is back to its value", first.getValue() == 11 && second.getValue().equals("keep"));

    HLAvariableArray<HLAinteger32BE> array =
        F.createHLAvariableArray(i -> F.createHLAinteger32BE(), F.createHLAinteger32BE(1), F.createHLAinteger32BE(2));
    HLAinteger32BE kept = array.get(0);
    CHECK.throwsOf("a variable array whose third element runs short", DecoderException.class,
        () -> array.decode(octets(0, 0, 0, 3, 0, 0, 0, 7, 0, 0, 0, 8, 0, 0)));
    CHECK.that("the array keeps its elements and values",
        array.size() == 2 && array.get(0) == kept && kept.getValue() == 1 && array.get(1).getValue() == 2);

    // The variant switches to an alternative that then runs short: discriminant and both alternatives stay.
    HLAvariantRecord<HLAinteger32BE> v = variant();
    HLAunicodeString two = (HLAunicodeString) getAlternative(v, 2);
    CHECK.throwsOf("a variant whose new alternative runs short", DecoderException.class,
        () -> v.decode(octets(0, 0, 0, 2, 0, 0, 0, 5, 0, 'a')));
    CHECK.that("the variant keeps its discriminant and alternatives",
        v.getDiscriminant().getValue() == 1 && ((HLAfloat64BE) v.getValue()).getValue() == 2.5
            && two.getValue().equals("two"));
  }

  private static DataElement getAlternative(HLAvariantRecord<HLAinteger32BE> v, int discriminant) {
    HLAinteger32BE former = v.getDiscriminant();
    v.setDiscriminant(F.createHLAinteger32BE(discriminant));
    DataElement alternative = v.getValue();
    v.setDiscriminant(former);
    return alternative;
  }

  /** Counts that the data cannot hold are refused before anything is made. */
  @SuppressWarnings("unchecked")
  private static void hostileCounts() throws Exception {
    byte[] huge = octets(0x7f, 0xff, 0xff, 0xff, 1, 2, 3, 4);
    byte[] negative = octets(0xff, 0xff, 0xff, 0xff, 1, 2, 3, 4);
    byte[] minimum = octets(0x80, 0, 0, 0, 1, 2, 3, 4);
    List<Supplier<DataElement>> counted = new ArrayList<>();
    counted.add(F::createHLAASCIIstring);
    counted.add(F::createHLAunicodeString);
    counted.add(F::createHLAopaqueData);
    counted.add(() -> F.createHLAvariableArray(i -> F.createHLAoctet()));
    counted.add(() -> F.createHLAvariableArray(i -> F.createHLAfloat64BE()));
    // Elements of no octets: only the limit on their number stops the count.
    counted.add(() -> F.createHLAvariableArray(i -> F.createHLAfixedRecord()));
    counted.add(() -> F.createHLAvariableArray(i -> F.createHLAfixedArray(j -> F.createHLAoctet(), 0)));
    for (Supplier<DataElement> kind : counted) {
      for (byte[] input : new byte[][] {huge, negative, minimum}) {
        DataElement target = kind.get();
        ByteWrapper wrapper = new ByteWrapper(input);
        Throwable thrown =
            CHECK.throwsOf(target.getClass().getSimpleName() + " with count " + Check.hex(input).substring(0, 8),
                DecoderException.class, () -> target.decode(wrapper));
        CHECK.that("the message says why: " + thrown,
            thrown != null && thrown.getMessage() != null && !thrown.getMessage().isEmpty());
        CHECK.that("the wrapper did not move", wrapper.getPos() == 0);
      }
    }
    // 65536 elements of no octets are still read.
    HLAvariableArray<HLAfixedRecord> empties = F.createHLAvariableArray(i -> F.createHLAfixedRecord());
    CHECK.runs("65536 elements of no octets decode", () -> empties.decode(octets(0, 1, 0, 0)));
    CHECK.that("and the array holds them", empties.size() == 65536);
    // A variable array without a factory decodes only into the elements it has.
    HLAvariableArray<HLAoctet> noFactory = F.createHLAvariableArray(null, F.createHLAoctet());
    CHECK.runs("an array without a factory decodes as many as it has", () -> noFactory.decode(octets(0, 0, 0, 1, 9)));
    CHECK.throwsOf(
        "and fails clearly for more", DecoderException.class, () -> noFactory.decode(octets(0, 0, 0, 2, 9, 8)));
    HLAvariableArray<HLAoctet> nullMaker = F.createHLAvariableArray(i -> null);
    CHECK.throwsOf(
        "a factory that makes no element", DecoderException.class, () -> nullMaker.decode(octets(0, 0, 0, 1, 9)));
  }

  /** Random octets decode or fail with DecoderException; nothing else escapes, whatever the shape. */
  private static void randomInput() {
    Random random = new Random(20101516);
    List<Supplier<DataElement>> kinds = everyKind();
    int others = 0;
    for (int round = 0; round < 20000; ++round) {
      DataElement target = kinds.get(random.nextInt(kinds.size())).get();
      byte[] input = new byte[random.nextInt(48)];
      random.nextBytes(input);
      // Small counts now and then, so that the decoders get past them.
      if (input.length >= 4 && random.nextBoolean()) {
        input[0] = 0;
        input[1] = 0;
        input[2] = 0;
        input[3] = (byte) random.nextInt(6);
      }
      try {
        target.decode(input);
      } catch (DecoderException expected) {
        // The one way to refuse.
      } catch (Throwable thrown) {
        if (++others <= 5)
          System.out.println(
              "FAILED: " + target.getClass().getSimpleName() + " from " + Check.hex(input) + " threw " + thrown);
      }
    }
    CHECK.that("random octets give only DecoderException", others == 0);
  }

  /** A buffer too small, or none, gives EncoderException and leaves the wrapper where it stood. */
  private static void encodingFailures() throws Exception {
    for (Supplier<DataElement> kind : everyKind()) {
      DataElement element = kind.get();
      int length = element.getEncodedLength();
      ByteWrapper small = new ByteWrapper(length - 1);
      CHECK.throwsOf(element.getClass().getSimpleName() + " into " + (length - 1) + " bytes", EncoderException.class,
          () -> element.encode(small));
      CHECK.that(element.getClass().getSimpleName() + ": the wrapper did not move", small.getPos() == 0);
      ByteWrapper exact = new ByteWrapper(length);
      CHECK.runs(element.getClass().getSimpleName() + " into exactly its length", () -> element.encode(exact));
      CHECK.that(element.getClass().getSimpleName() + ": it filled it", exact.remaining() == 0);
      CHECK.throwsOf(
          element.getClass().getSimpleName() + " into no wrapper", EncoderException.class, () -> element.encode(null));
      CHECK.throwsOf(element.getClass().getSimpleName() + " from no bytes", DecoderException.class,
          () -> element.decode((byte[]) null));
    }
    HLAASCIIstring wide = F.createHLAASCIIstring("ok\u20ac");
    ByteWrapper room = new ByteWrapper(16);
    Throwable thrown = CHECK.throwsOf(
        "an ASCII string with a character above U+00FF", EncoderException.class, () -> wide.encode(room));
    CHECK.that("names the character: " + thrown, thrown != null && thrown.getMessage().contains("U+20AC"));
    CHECK.that("and wrote nothing", room.getPos() == 0);
    CHECK.throwsOf("inside a record too", EncoderException.class, () -> record(F.createHLAoctet(), wide).toByteArray());
  }

  /**
   * Elements align themselves at positions counted from the wrapper's start: encoded one after another they
   * lie as the fields of a record, and decoded one after another they read a record's fields.
   */
  private static void alignmentInWrapper() throws Exception {
    ByteWrapper wrapper = new ByteWrapper(32);
    F.createHLAoctet((byte) 0x11).encode(wrapper);
    F.createHLAinteger32BE(0x33).encode(wrapper);
    F.createHLAoctet((byte) 0x22).encode(wrapper);
    record(F.createHLAoctet((byte) 0x44), F.createHLAinteger16BE((short) 0x55)).encode(wrapper);
    CHECK.that("elements and a record pad to their boundaries by their position in the wrapper",
        Check.hex(Arrays.copyOf(wrapper.array(), wrapper.getPos())).equals("110000000000003322004400" + "0055"));
    byte[] fields = record(F.createHLAoctet((byte) 1), F.createHLAfloat64BE(2.5), F.createHLAASCIIstring("z"),
                        F.createHLAinteger16LE((short) 3))
                        .toByteArray();
    ByteWrapper reading = new ByteWrapper(fields);
    HLAoctet first = F.createHLAoctet();
    HLAfloat64BE second = F.createHLAfloat64BE();
    HLAASCIIstring third = F.createHLAASCIIstring();
    HLAinteger16LE fourth = F.createHLAinteger16LE();
    first.decode(reading);
    second.decode(reading);
    third.decode(reading);
    fourth.decode(reading);
    CHECK.that("fields decoded one by one read the record",
        first.getValue() == 1 && second.getValue() == 2.5 && third.getValue().equals("z") && fourth.getValue() == 3
            && reading.remaining() == 0);
    // A window's own start counts, not that of the array behind it.
    byte[] behind = new byte[12];
    ByteWrapper window = new ByteWrapper(behind, 3, 9);
    F.createHLAoctet((byte) 7).encode(window);
    F.createHLAinteger32BE(8).encode(window);
    CHECK.that("padding counts from the window's start", Check.hex(behind).equals("000000070000000000000800"));
    // Padding octets are written as zeros even over what the buffer held.
    byte[] dirty = new byte[16];
    Arrays.fill(dirty, (byte) 0xee);
    ByteWrapper over = new ByteWrapper(dirty);
    record(F.createHLAoctet((byte) 1), F.createHLAfloat64BE(0)).encode(over);
    CHECK.that("padding is zero over old bytes", Check.hex(dirty).equals("01000000000000000000000000000000"));
    ByteWrapper tight = new ByteWrapper(4);
    tight.put(1);
    CHECK.throwsOf("an integer whose padding leaves no room", EncoderException.class,
        () -> F.createHLAinteger32BE(1).encode(tight));
    CHECK.that("moves nothing", tight.getPos() == 1);
  }

  private static void booleans() throws Exception {
    HLAboolean b = F.createHLAboolean();
    b.decode(octets(0, 0, 0, 2));
    CHECK.that("any non-zero value reads as true and encodes as 1",
        b.getValue() && Check.hex(b.toByteArray()).equals("00000001"));
    CHECK.throwsOf("one octet is not an HLAboolean", DecoderException.class, () -> b.decode(octets(1)));
    CHECK.throwsOf("five octets are not an HLAboolean", DecoderException.class, () -> b.decode(octets(0, 0, 0, 0, 0)));
    CHECK.that("a refused boolean keeps its value", b.getValue());
  }

  private static void variants() throws Exception {
    HLAinteger32BE one = F.createHLAinteger32BE(1);
    HLAvariantRecord<HLAinteger32BE> v = F.createHLAvariantRecord(F.createHLAinteger32BE(0));
    HLAoctet alternative = F.createHLAoctet((byte) 0x41);
    v.setVariant(one, alternative);
    CHECK.that("setting an alternative leaves the active discriminant", v.getDiscriminant().getValue() == 0);
    CHECK.that("no alternative for the active discriminant gives null", v.getValue() == null);
    CHECK.that("which encodes as the discriminant alone", Check.hex(v.toByteArray()).equals("00000000"));
    one.setValue(5);
    v.setDiscriminant(F.createHLAinteger32BE(1));
    CHECK.that("the alternative is found by the value it was set for", v.getValue() == alternative);
    CHECK.that("and encoded after it", Check.hex(v.toByteArray()).equals("0000000141"));
    v.decode(octets(0, 0, 0, 7, 0x99));
    CHECK.that("decoding a discriminant without alternative makes it active, the octets after it unread",
        v.getDiscriminant().getValue() == 7 && v.getValue() == null && v.getEncodedLength() == 4);
    v.decode(octets(0, 0, 0, 1, 0x42));
    CHECK.that("decoding back reads into the alternative", alternative.getValue() == 0x42);
    CHECK.throwsOf("a null discriminant", NullPointerException.class, () -> v.setDiscriminant(null));
    CHECK.throwsOf("a null alternative", NullPointerException.class, () -> v.setVariant(one, null));
  }

  private static void arrays() throws Exception {
    HLAvariableArray<HLAinteger32BE> array = F.createHLAvariableArray(i -> F.createHLAinteger32BE(100 + i));
    array.resize(3);
    CHECK.that("resize grows with elements of the factory", array.size() == 3 && array.get(2).getValue() == 102);
    HLAinteger32BE first = array.get(0);
    array.decode(octets(0, 0, 0, 4, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4));
    CHECK.that("decoding reuses the elements there and makes the rest",
        array.size() == 4 && array.get(0) == first && first.getValue() == 1 && array.get(3).getValue() == 4);
    array.decode(octets(0, 0, 0, 1, 0, 0, 0, 9));
    CHECK.that("a shorter count shortens the array", array.size() == 1 && array.get(0) == first);
    array.resize(0);
    CHECK.that("resize shortens", array.size() == 0 && Check.hex(array.toByteArray()).equals("00000000"));
    CHECK.throwsOf("a negative size", IllegalArgumentException.class, () -> array.resize(-1));
    Iterator<HLAinteger32BE> it = F.createHLAvariableArray(null, F.createHLAinteger32BE(1)).iterator();
    it.next();
    CHECK.throwsOf("iterators do not remove", UnsupportedOperationException.class, it::remove);
    CHECK.throwsOf("a null element", NullPointerException.class, () -> array.addElement(null));
    CHECK.throwsOf("a negative fixed size", IllegalArgumentException.class,
        () -> F.createHLAfixedArray(i -> F.createHLAoctet(), -1));
    CHECK.throwsOf("a fixed array of a null element", NullPointerException.class,
        () -> F.createHLAfixedArray(F.createHLAoctet(), null));
  }

  private static void values() throws Exception {
    byte[] given = octets(1, 2, 3);
    HLAopaqueData opaque = F.createHLAopaqueData(given);
    given[0] = 9;
    opaque.getValue()[1] = 9;
    CHECK.that("opaque data keeps its own copy", Check.hex(opaque.toByteArray()).equals("00000003010203"));
    CHECK.throwsOf("a null string", NullPointerException.class, () -> F.createHLAunicodeString(null));
    CHECK.throwsOf("a null ASCII string", NullPointerException.class, () -> F.createHLAASCIIstring().setValue(null));
    CHECK.throwsOf("null opaque data", NullPointerException.class, () -> F.createHLAopaqueData(null));
    HLAASCIIstring latin = F.createHLAASCIIstring();
    latin.decode(octets(0, 0, 0, 2, 0xe9, 0x80));
    CHECK.that("every octet of an ASCII string comes back",
        latin.getValue().equals("\u00e9\u0080") && Check.hex(latin.toByteArray()).equals("00000002e980"));
  }

  /** An element of the caller's that reads past the window without checking: the composite reports it. */
  private static void foreignElements() throws Exception {
    DataElement careless = new DataElement() {
      @Override
      public int getOctetBoundary() {
        return 4;
      }

      @Override
      public void encode(ByteWrapper byteWrapper) {
        byteWrapper.putInt(1);
      }

      @Override
      public int getEncodedLength() {
        return 4;
      }

      @Override
      public byte[] toByteArray() {
        return octets(0, 0, 0, 1);
      }

      @Override
      public void decode(ByteWrapper byteWrapper) {
        byteWrapper.getInt();
      }

      @Override
      public void decode(byte[] bytes) {
        decode(new ByteWrapper(bytes));
      }
    };
    HLAfixedRecord r = record(F.createHLAoctet(), careless);
    CHECK.throwsOf(
        "a record with a careless field, short data", DecoderException.class, () -> r.decode(octets(1, 0, 0, 0, 0)));
    CHECK.throwsOf("and a short buffer", EncoderException.class, () -> r.encode(new ByteWrapper(6)));
  }

  public static void main(String[] args) throws Exception {
    truncatedInput();
    failedDecodeRestores();
    hostileCounts();
    randomInput();
    encodingFailures();
    alignmentInWrapper();
    booleans();
    variants();
    arrays();
    values();
    foreignElements();
    CHECK.finish();
  }
}
