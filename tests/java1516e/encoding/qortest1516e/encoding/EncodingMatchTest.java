package qortest1516e.encoding;

import com.qor.qorrti1516e.encoding.DtEncoderFactory;
import hla.rti1516e.encoding.ByteWrapper;
import hla.rti1516e.encoding.DataElement;
import hla.rti1516e.encoding.EncoderFactory;
import hla.rti1516e.encoding.HLAfixedRecord;
import hla.rti1516e.encoding.HLAinteger16LE;
import hla.rti1516e.encoding.HLAinteger32BE;
import hla.rti1516e.encoding.HLAinteger64BE;
import hla.rti1516e.encoding.HLAvariableArray;
import hla.rti1516e.encoding.HLAvariantRecord;
import java.io.BufferedReader;
import java.io.InputStreamReader;
import java.io.OutputStreamWriter;
import java.io.Writer;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.concurrent.TimeUnit;
import java.util.function.Supplier;

/**
 * The Java data elements against the C++ ones of this RTI (the peer program, its path the first argument): a
 * table of values, the same names and values as the peer's, encodes to the same octets with the same octet
 * boundary on both sides, and each side decodes the other's octets back to the values.
 */
public final class EncodingMatchTest {
  private static final EncoderFactory F = new DtEncoderFactory();
  private static final Check CHECK = new Check();

  private record Case(String name, Supplier<DataElement> value, Supplier<DataElement> shape) {}

  private EncodingMatchTest() {}

  private static Supplier<DataElement> recordOf(List<Supplier<DataElement>> fields) {
    return () -> {
      HLAfixedRecord record = F.createHLAfixedRecord();
      for (Supplier<DataElement> field : fields) record.add(field.get());
      return record;
    };
  }

  @SafeVarargs
  private static Supplier<DataElement> recordOf(Supplier<DataElement>... fields) {
    List<Supplier<DataElement>> list = new ArrayList<>();
    for (Supplier<DataElement> field : fields) list.add(field);
    return recordOf(list);
  }

  /** The peer's variant: HLAinteger32BE discriminants, 1: HLAfloat64BE, 2: HLAoctet, 4: a record. */
  private static Supplier<DataElement> variant(int active, Supplier<DataElement> value) {
    return () -> {
      HLAvariantRecord<HLAinteger32BE> v = F.createHLAvariantRecord(F.createHLAinteger32BE(0));
      v.setVariant(F.createHLAinteger32BE(1), F.createHLAfloat64BE());
      v.setVariant(F.createHLAinteger32BE(2), F.createHLAoctet());
      v.setVariant(F.createHLAinteger32BE(4), recordOf(F::createHLAinteger16BE, F::createHLAunicodeString).get());
      v.setDiscriminant(F.createHLAinteger32BE(active));
      if (value != null)
        v.setVariant(F.createHLAinteger32BE(active), value.get());
      return v;
    };
  }

  private static Supplier<DataElement> int64Variant(long active, short value) {
    return () -> {
      HLAvariantRecord<HLAinteger64BE> v = F.createHLAvariantRecord(F.createHLAinteger64BE(active));
      v.setVariant(F.createHLAinteger64BE(3000000000L), F.createHLAinteger16BE(value));
      v.setVariant(F.createHLAinteger64BE(1), F.createHLAASCIIstring());
      return v;
    };
  }

  // The API's generic varargs make an array of a generic type.
  @SuppressWarnings("unchecked")
  private static DataElement arrayOfArrays() {
    HLAvariableArray<HLAvariableArray<HLAinteger16LE>> outer =
        F.createHLAvariableArray(i -> F.createHLAvariableArray(j -> F.createHLAinteger16LE()));
    outer.resize(2);
    outer.get(0).addElement(F.createHLAinteger16LE((short) 5));
    return outer;
  }

  @SuppressWarnings("unchecked")
  private static List<Case> cases() {
    List<Case> c = new ArrayList<>();
    c.add(new Case("boolean_true", () -> F.createHLAboolean(true), F::createHLAboolean));
    c.add(new Case("boolean_false", () -> F.createHLAboolean(false), F::createHLAboolean));
    c.add(new Case("byte", () -> F.createHLAbyte((byte) 0x80), F::createHLAbyte));
    c.add(new Case("octet", () -> F.createHLAoctet((byte) 0xff), F::createHLAoctet));
    c.add(new Case("asciichar", () -> F.createHLAASCIIchar((byte) 'A'), F::createHLAASCIIchar));
    // The C++ pair (0x41, 0x42): its first octet is the high one of the Java value in both orders.
    c.add(new Case("octetpair_be", () -> F.createHLAoctetPairBE((short) 0x4142), F::createHLAoctetPairBE));
    c.add(new Case("octetpair_le", () -> F.createHLAoctetPairLE((short) 0x4142), F::createHLAoctetPairLE));
    c.add(new Case("int16_be", () -> F.createHLAinteger16BE((short) -2), F::createHLAinteger16BE));
    c.add(new Case("int16_le", () -> F.createHLAinteger16LE((short) -2), F::createHLAinteger16LE));
    c.add(new Case("int16_be_min", () -> F.createHLAinteger16BE(Short.MIN_VALUE), F::createHLAinteger16BE));
    c.add(new Case("int32_be", () -> F.createHLAinteger32BE(0x01020304), F::createHLAinteger32BE));
    c.add(new Case("int32_le", () -> F.createHLAinteger32LE(0x01020304), F::createHLAinteger32LE));
    c.add(new Case("int32_be_min", () -> F.createHLAinteger32BE(Integer.MIN_VALUE), F::createHLAinteger32BE));
    c.add(new Case("int64_be", () -> F.createHLAinteger64BE(1), F::createHLAinteger64BE));
    c.add(new Case("int64_le", () -> F.createHLAinteger64LE(-1234567890123L), F::createHLAinteger64LE));
    c.add(new Case("int64_be_max", () -> F.createHLAinteger64BE(Long.MAX_VALUE), F::createHLAinteger64BE));
    c.add(new Case("float32_be", () -> F.createHLAfloat32BE(1.0f), F::createHLAfloat32BE));
    c.add(new Case("float32_le", () -> F.createHLAfloat32LE(-2.5f), F::createHLAfloat32LE));
    c.add(new Case(
        "float32_be_nan", () -> F.createHLAfloat32BE(Float.intBitsToFloat(0x7fc00001)), F::createHLAfloat32BE));
    c.add(new Case("float64_be", () -> F.createHLAfloat64BE(-2.9), F::createHLAfloat64BE));
    c.add(new Case("float64_le", () -> F.createHLAfloat64LE(1.0), F::createHLAfloat64LE));
    c.add(new Case("float64_be_nan",
        () -> F.createHLAfloat64BE(Double.longBitsToDouble(0x7ff8000000000123L)), F::createHLAfloat64BE));
    c.add(new Case("float64_le_negzero", () -> F.createHLAfloat64LE(-0.0), F::createHLAfloat64LE));
    c.add(new Case("unicodechar", () -> F.createHLAunicodeChar((short) 0x20ac), F::createHLAunicodeChar));
    c.add(new Case("ascii_abc", () -> F.createHLAASCIIstring("abc"), F::createHLAASCIIstring));
    c.add(new Case("ascii_empty", () -> F.createHLAASCIIstring(""), F::createHLAASCIIstring));
    c.add(new Case("ascii_latin1", () -> F.createHLAASCIIstring("\u00e9t\u00e9"), F::createHLAASCIIstring));
    c.add(new Case("unicode_euro", () -> F.createHLAunicodeString("A\u20ac"), F::createHLAunicodeString));
    c.add(new Case("unicode_empty", () -> F.createHLAunicodeString(""), F::createHLAunicodeString));
    c.add(new Case("unicode_surrogates", () -> F.createHLAunicodeString("\ud83d\ude00!"), F::createHLAunicodeString));
    c.add(new Case("opaque_123", () -> F.createHLAopaqueData(new byte[] {1, 2, 3}), F::createHLAopaqueData));
    c.add(new Case("opaque_empty", () -> F.createHLAopaqueData(new byte[0]), F::createHLAopaqueData));
    c.add(new Case("fixed_int32x3",
        () -> F.createHLAfixedArray(F.createHLAinteger32BE(1), F.createHLAinteger32BE(-2), F.createHLAinteger32BE(3)),
        () -> F.createHLAfixedArray(i -> F.createHLAinteger32BE(), 3)));
    c.add(new Case("fixed_octets_then_int32",
        recordOf(() -> F.createHLAfixedArray(
                         F.createHLAoctet((byte) 'a'), F.createHLAoctet((byte) 'b'), F.createHLAoctet((byte) 'c')),
            () -> F.createHLAinteger32BE(9)),
        recordOf(() -> F.createHLAfixedArray(i -> F.createHLAoctet(), 3), F::createHLAinteger32BE)));
    c.add(new Case("fixed_empty_float64_in_record",
        recordOf(() -> F.createHLAoctet((byte) 'A'),
            () -> F.createHLAfixedArray(i -> F.createHLAfloat64BE(), 0), () -> F.createHLAoctet((byte) 'B')),
        recordOf(F::createHLAoctet, () -> F.createHLAfixedArray(i -> F.createHLAfloat64BE(), 0), F::createHLAoctet)));
    Supplier<DataElement> octetInt = recordOf(F::createHLAoctet, F::createHLAinteger32BE);
    c.add(new Case("fixed_records",
        () -> F.createHLAfixedArray(
                recordOf(() -> F.createHLAoctet((byte) 'x'), () -> F.createHLAinteger32BE(7)).get(),
                recordOf(() -> F.createHLAoctet((byte) 'y'), () -> F.createHLAinteger32BE(-7)).get()),
        () -> F.createHLAfixedArray(i -> octetInt.get(), 2)));
    c.add(new Case("variable_float64",
        () -> F.createHLAvariableArray(
                i -> F.createHLAfloat64BE(), F.createHLAfloat64BE(1.5), F.createHLAfloat64BE(-2.0)),
        () -> F.createHLAvariableArray(i -> F.createHLAfloat64BE())));
    c.add(new Case("variable_octets",
        () -> F.createHLAvariableArray(
                i -> F.createHLAoctet(), F.createHLAoctet((byte) 'A'), F.createHLAoctet((byte) 'B')),
        () -> F.createHLAvariableArray(i -> F.createHLAoctet())));
    c.add(new Case("variable_empty_float64_in_record",
        recordOf(() -> F.createHLAoctet((byte) 'A'),
            () -> F.createHLAvariableArray(i -> F.createHLAfloat64BE()), () -> F.createHLAoctet((byte) 'B')),
        recordOf(F::createHLAoctet, () -> F.createHLAvariableArray(i -> F.createHLAfloat64BE()), F::createHLAoctet)));
    c.add(new Case("variable_strings",
        () -> F.createHLAvariableArray(
                i -> F.createHLAunicodeString(), F.createHLAunicodeString("ab"), F.createHLAunicodeString("c")),
        () -> F.createHLAvariableArray(i -> F.createHLAunicodeString())));
    c.add(new Case("variable_of_variable", EncodingMatchTest::arrayOfArrays,
        () -> F.createHLAvariableArray(i -> F.createHLAvariableArray(j -> F.createHLAinteger16LE()))));
    c.add(
        new Case("record_octet_float64", recordOf(() -> F.createHLAoctet((byte) 'A'), () -> F.createHLAfloat64BE(1.0)),
            recordOf(F::createHLAoctet, F::createHLAfloat64BE)));
    c.add(new Case("record_nested",
        recordOf(() -> F.createHLAinteger16BE((short) 7),
            recordOf(() -> F.createHLAoctet((byte) 1), () -> F.createHLAinteger64BE(2)),
            () -> F.createHLAoctet((byte) 3)),
        recordOf(F::createHLAinteger16BE, recordOf(F::createHLAoctet, F::createHLAinteger64BE), F::createHLAoctet)));
    c.add(new Case("record_mixed",
        recordOf(() -> F.createHLAboolean(true),
            () -> F.createHLAunicodeString("Hi"),
            () -> F.createHLAinteger32LE(5),
            () -> F.createHLAopaqueData(new byte[] {9}),
            () -> F.createHLAfloat32BE(0.5f),
            () -> F.createHLAASCIIstring("x"),
            () -> F.createHLAoctetPairLE((short) 0x0102), () -> F.createHLAunicodeChar((short) 'z')),
        recordOf(F::createHLAboolean, F::createHLAunicodeString, F::createHLAinteger32LE, F::createHLAopaqueData,
            F::createHLAfloat32BE, F::createHLAASCIIstring, F::createHLAoctetPairLE, F::createHLAunicodeChar)));
    c.add(new Case("record_empty", recordOf(), recordOf()));
    c.add(new Case("variant_float64", variant(1, () -> F.createHLAfloat64BE(3.25)), variant(0, null)));
    c.add(new Case("variant_octet_in_record",
        recordOf(() -> F.createHLAoctet((byte) 7),
            variant(2, () -> F.createHLAoctet((byte) 'A')), () -> F.createHLAinteger16BE((short) 3)),
        recordOf(F::createHLAoctet, variant(0, null), F::createHLAinteger16BE)));
    c.add(new Case("variant_without_alternative_in_record",
        recordOf(variant(3, null), () -> F.createHLAoctet((byte) 'Z')), recordOf(variant(0, null), F::createHLAoctet)));
    c.add(new Case("variant_record_alternative",
        variant(4, recordOf(() -> F.createHLAinteger16BE((short) -1), () -> F.createHLAunicodeString("ok"))),
        variant(0, null)));
    c.add(new Case("variant_int64_discriminant", int64Variant(3000000000L, (short) 12), int64Variant(0, (short) 0)));
    return c;
  }

  private static void compare(List<Case> cases, Map<String, String[]> cpp) throws Exception {
    for (Case c : cases) {
      String[] theirs = cpp.remove(c.name());
      if (theirs == null) {
        CHECK.that(c.name() + ": the C++ table has the case", false);
        continue;
      }
      DataElement value = c.value().get();
      byte[] ours = value.toByteArray();
      CHECK.that(
          c.name() + ": octets " + Check.hex(ours) + " equal the C++ " + theirs[1], Check.hex(ours).equals(theirs[1]));
      // An empty C++ record reports boundary 0, which places it like 1.
      int cppBoundary = Math.max(1, Integer.parseInt(theirs[0]));
      CHECK.that(c.name() + ": octet boundary " + value.getOctetBoundary() + " equals the C++ " + cppBoundary,
          value.getOctetBoundary() == cppBoundary);
      CHECK.that(c.name() + ": encoded length " + value.getEncodedLength() + " is the octet count",
          value.getEncodedLength() == ours.length);

      byte[] cppBytes = Check.bytes(theirs[1]);
      DataElement shape = c.shape().get();
      shape.decode(cppBytes);
      CHECK.that(c.name() + ": the C++ octets decode to the value", Check.hex(shape.toByteArray()).equals(theirs[1]));

      // Padding counts from the start of the window, not of the array behind it; bytes after it stay unread.
      byte[] framed = new byte[cppBytes.length + 5];
      System.arraycopy(cppBytes, 0, framed, 3, cppBytes.length);
      ByteWrapper window = new ByteWrapper(framed, 3, cppBytes.length + 2);
      DataElement again = c.shape().get();
      again.decode(window);
      CHECK.that(c.name() + ": decoded from a window at offset 3, it ends at the end of the octets",
          window.getPos() == cppBytes.length && Check.hex(again.toByteArray()).equals(theirs[1]));
    }
    for (String missing : cpp.keySet()) CHECK.that(missing + ": the Java table has the case", false);
  }

  private static List<String> runPeer(String peer, String mode, String input) throws Exception {
    ProcessBuilder builder = new ProcessBuilder(peer, mode);
    builder.redirectError(ProcessBuilder.Redirect.INHERIT);
    Process process = builder.start();
    try (Writer in = new OutputStreamWriter(process.getOutputStream(), StandardCharsets.UTF_8)) {
      in.write(input);
    }
    List<String> lines = new ArrayList<>();
    try (BufferedReader out =
             new BufferedReader(new InputStreamReader(process.getInputStream(), StandardCharsets.UTF_8))) {
      for (String line = out.readLine(); line != null; line = out.readLine()) lines.add(line);
    }
    if (!process.waitFor(120, TimeUnit.SECONDS)) {
      process.destroyForcibly();
      throw new IllegalStateException("the C++ peer did not end");
    }
    CHECK.that("the C++ peer in " + mode + " mode ends with status 0", process.exitValue() == 0);
    return lines;
  }

  public static void main(String[] args) throws Exception {
    if (args.length != 1) {
      System.out.println("FAILED: usage: EncodingMatchTest <C++ peer program>");
      System.exit(2);
    }
    List<Case> cases = cases();
    Map<String, String[]> cpp = new LinkedHashMap<>();
    for (String line : runPeer(args[0], "encode", "")) {
      String[] fields = line.split(" ");
      cpp.put(fields[0], new String[] {fields[1], fields[2]});
    }
    CHECK.that("the C++ peer printed its table", !cpp.isEmpty());
    compare(cases, cpp);

    StringBuilder ours = new StringBuilder();
    for (Case c : cases)
      ours.append(c.name()).append(' ').append(Check.hex(c.value().get().toByteArray())).append('\n');
    List<String> verdicts = runPeer(args[0], "decode", ours.toString());
    CHECK.that("the C++ peer judged every case", verdicts.size() == cases.size());
    for (String verdict : verdicts) CHECK.that("C++ decodes the Java octets: " + verdict, verdict.startsWith("ok "));
    CHECK.finish();
  }
}
