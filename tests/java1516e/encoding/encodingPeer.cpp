// The C++ side of the comparison of the Java data elements with the C++ ones. "encode" prints each case of the
// table as "name boundary hex" (octet boundary, octets in hex, "-" for none); "decode" reads such lines (the Java
// side's octets) on standard input, decodes each into an element of the case's shape, and prints "ok name" when
// encoding it again gives the octets of the case's value, else "bad name why". The Java test holds the same table under
// the same names.

#include <RTI/VariableLengthData.h>
#include <RTI/encoding/BasicDataElements.h>
#include <RTI/encoding/EncodingExceptions.h>
#include <RTI/encoding/HLAfixedArray.h>
#include <RTI/encoding/HLAfixedRecord.h>
#include <RTI/encoding/HLAopaqueData.h>
#include <RTI/encoding/HLAvariableArray.h>
#include <RTI/encoding/HLAvariantRecord.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace rti1516e;

namespace {

// Owns one element through its base class, so that a record's fields of different types fit in one
// vector. It can be moved but not copied, so the table holds makers instead of elements.
typedef std::unique_ptr<DataElement> Element;
// Builds a new element at each call. std::function needs a copyable target, so the closures below
// capture plain values and other makers, not an Element; this is what lets a Case be copied into
// the vector and into decodeAll's map.
typedef std::function<Element()> Maker;

// One row of the table. Both modes call value; decode also calls shape, which has to give the same
// element types in the same order, or the octets would be read with the wrong layout.
struct Case {
  std::string name;
  Maker value;  // the element holding the case's values
  Maker shape;  // an element of the same structure, to decode into
};

// E is named by the caller while the argument types are deduced, so the exact type passed in picks
// E's constructor.
template <typename E, typename... A>
Element make(A... args) {
  return Element(new E(args...));
}

// Copies the bit pattern instead of converting the number: 0x7FC00001 becomes a NaN with its low
// payload bit set, where a cast would give a float near 2143289345.
float floatOfBits(std::uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}

// The same for eight octets: 0x7FF8000000000123 becomes a quiet NaN with the payload 0x123, which
// no literal could express.
double doubleOfBits(std::uint64_t bits) {
  double d;
  std::memcpy(&d, &bits, 8);
  return d;
}

// Appends the fields in the order of the vector, which is also their order in the octets. The
// vector keeps its elements and is gone soon after the call from recordOf, so the record has to
// hold copies of them.
Element record(std::vector<Element> const& fields) {
  // The unique_ptr frees the record if an append throws; release then hands it over to the
  // returned Element.
  std::unique_ptr<HLAfixedRecord> r(new HLAfixedRecord);
  for (Element const& field : fields) r->appendElement(*field);
  return Element(r.release());
}

// Takes makers, so records nest by passing one recordOf to another. Without arguments the list is
// empty and the result is a record of no fields, as "record_empty" needs.
template <typename... M>
Maker recordOf(M... makers) {
  return [=]() {
    // A braced list is evaluated from left to right, so the fields keep the order of the
    // arguments.
    std::vector<Maker> list{Maker(makers)...};
    std::vector<Element> fields;
    for (Maker const& m : list) fields.push_back(m());
    return record(fields);
  };
}

// V is deduced from the argument and reaches E's constructor unchanged, hence the casts to
// Integer16 or Integer64 in the table.
template <typename E, typename V>
Maker simple(V value) {
  return [=]() { return make<E>(value); };
}

// An element with E's default value, used as a decoding target and as the prototype of the arrays.
template <typename E>
Maker zero() {
  return []() { return make<E>(); };
}

// The octets are captured by copy, so data() points into the closure and not into the caller's
// argument, which is gone by the time the maker runs.
Maker opaque(std::vector<char> octets) {
  return [=]() { return Element(new HLAopaqueData(octets.data(), octets.size())); };
}

// A variable array of the prototype made by proto, holding the elements that values make.
Maker variableArray(Maker proto, std::vector<Maker> values) {
  return [=]() {
    // The prototype is a temporary destroyed at the end of this statement, so the array works from
    // its own copy.
    std::unique_ptr<HLAvariableArray> a(new HLAvariableArray(*proto()));
    for (Maker const& v : values) a->addElement(*v());
    return Element(a.release());
  };
}

// A fixed array of the prototype, each element set from values.
Maker fixedArray(Maker proto, size_t size, std::vector<Maker> values) {
  return [=]() {
    std::unique_ptr<HLAfixedArray> a(new HLAfixedArray(*proto(), size));
    // Places without a value keep what the prototype gives, so {} makes a pure shape. There may be
    // fewer values than size but not more, since i is used as the index.
    for (size_t i = 0; i < values.size(); ++i) a->set(i, *values[i]());
    return Element(a.release());
  };
}

// A variant record over HLAinteger32BE discriminants with the alternatives 1: HLAfloat64BE, 2: HLAoctet,
// 4: a record of an HLAinteger16BE and an HLAunicodeString; active the given discriminant with its value.
Maker variant(Integer32 active, Maker value) {
  return [=]() {
    std::unique_ptr<HLAvariantRecord> v(new HLAvariantRecord(HLAinteger32BE(0)));
    v->addVariant(HLAinteger32BE(1), HLAfloat64BE());
    v->addVariant(HLAinteger32BE(2), HLAoctet());
    v->addVariant(HLAinteger32BE(4), *recordOf(zero<HLAinteger16BE>(), zero<HLAunicodeString>())());
    // This also takes discriminants that have no alternative, such as 3, which leaves the record
    // with a discriminant and no value.
    v->setDiscriminant(HLAinteger32BE(active));
    // A default-constructed Maker tests false; calling it would throw std::bad_function_call.
    if (value) v->setVariant(HLAinteger32BE(active), *value());
    return Element(v.release());
  };
}

// Starts at 0, which is none of 1, 2 and 4, so the alternative can come out right only if decoding
// picks it from the octets.
Maker variantShape() { return variant(0, Maker()); }

// Builds the whole table anew at each call. Names must be free of spaces, because the lines are
// split at blanks, and unique, because decodeAll's map keeps the first of two equal names.
std::vector<Case> cases() {
  std::vector<Case> c;
  auto add = [&](std::string name, Maker value, Maker shape) { c.push_back(Case{name, value, shape}); };
  add("boolean_true", simple<HLAboolean>(true), zero<HLAboolean>());
  add("boolean_false", simple<HLAboolean>(false), zero<HLAboolean>());
  add("byte", simple<HLAbyte>(static_cast<char>(0x80)), zero<HLAbyte>());
  add("octet", simple<HLAoctet>(static_cast<char>(0xFF)), zero<HLAoctet>());
  add("asciichar", simple<HLAASCIIchar>('A'), zero<HLAASCIIchar>());
  add("octetpair_be", simple<HLAoctetPairBE>(OctetPair(0x41, 0x42)), zero<HLAoctetPairBE>());
  add("octetpair_le", simple<HLAoctetPairLE>(OctetPair(0x41, 0x42)), zero<HLAoctetPairLE>());
  // -2 is 0xFFFE, so the big-endian case gives "fffe" and the little-endian one "feff".
  add("int16_be", simple<HLAinteger16BE>(static_cast<Integer16>(-2)), zero<HLAinteger16BE>());
  add("int16_le", simple<HLAinteger16LE>(static_cast<Integer16>(-2)), zero<HLAinteger16LE>());
  add("int16_be_min", simple<HLAinteger16BE>(static_cast<Integer16>(-32768)), zero<HLAinteger16BE>());
  add("int32_be", simple<HLAinteger32BE>(0x01020304), zero<HLAinteger32BE>());
  add("int32_le", simple<HLAinteger32LE>(0x01020304), zero<HLAinteger32LE>());
  add("int32_be_min", simple<HLAinteger32BE>(static_cast<Integer32>(0x80000000u)), zero<HLAinteger32BE>());
  add("int64_be", simple<HLAinteger64BE>(static_cast<Integer64>(1)), zero<HLAinteger64BE>());
  // A negative number beyond 32 bits: -1234567890123 is 0xFFFFFEE08E04FB35, so the octets run 35
  // fb 04 8e e0 fe ff ff.
  add("int64_le", simple<HLAinteger64LE>(static_cast<Integer64>(-1234567890123LL)), zero<HLAinteger64LE>());
  add("int64_be_max", simple<HLAinteger64BE>(static_cast<Integer64>(0x7FFFFFFFFFFFFFFFLL)), zero<HLAinteger64BE>());
  add("float32_be", simple<HLAfloat32BE>(1.0f), zero<HLAfloat32BE>());
  add("float32_le", simple<HLAfloat32LE>(-2.5f), zero<HLAfloat32LE>());
  add("float32_be_nan", simple<HLAfloat32BE>(floatOfBits(0x7FC00001u)), zero<HLAfloat32BE>());
  add("float64_be", simple<HLAfloat64BE>(-2.9), zero<HLAfloat64BE>());
  add("float64_le", simple<HLAfloat64LE>(1.0), zero<HLAfloat64LE>());
  add("float64_be_nan", simple<HLAfloat64BE>(doubleOfBits(0x7FF8000000000123ull)), zero<HLAfloat64BE>());
  // -0.0 equals 0.0 as a number; the sign shows only in the octets, where the last one is 80
  // instead of 00.
  add("float64_le_negzero", simple<HLAfloat64LE>(-0.0), zero<HLAfloat64LE>());
  add("unicodechar", simple<HLAunicodeChar>(static_cast<wchar_t>(0x20AC)), zero<HLAunicodeChar>());
  add("ascii_abc", simple<HLAASCIIstring>(std::string("abc")), zero<HLAASCIIstring>());
  add("ascii_empty", simple<HLAASCIIstring>(std::string()), zero<HLAASCIIstring>());
  // The t is no hex digit, so it ends the first escape: the text is the three characters E9 74 E9.
  add("ascii_latin1", simple<HLAASCIIstring>(std::string("\xE9t\xE9")), zero<HLAASCIIstring>());
  add("unicode_euro", simple<HLAunicodeString>(std::wstring(L"A\x20AC")), zero<HLAunicodeString>());
  add("unicode_empty", simple<HLAunicodeString>(std::wstring()), zero<HLAunicodeString>());
  // The surrogates of U+1F600 are given one by one, so the string holds three characters whether
  // wchar_t has 16 or 32 bits.
  add("unicode_surrogates", simple<HLAunicodeString>(std::wstring{wchar_t(0xD83D), wchar_t(0xDE00), L'!'}),
      zero<HLAunicodeString>());
  add("opaque_123", opaque({1, 2, 3}), zero<HLAopaqueData>());
  add("opaque_empty", opaque({}), zero<HLAopaqueData>());
  add("fixed_int32x3",
      fixedArray(zero<HLAinteger32BE>(), 3,
                 {simple<HLAinteger32BE>(1), simple<HLAinteger32BE>(-2), simple<HLAinteger32BE>(3)}),
      fixedArray(zero<HLAinteger32BE>(), 3, {}));
  // Three octets end at offset 3 and the integer needs a multiple of 4, so one padding octet comes
  // between: 61 62 63 00 00 00 00 09.
  add("fixed_octets_then_int32",
      recordOf(fixedArray(zero<HLAoctet>(), 3, {simple<HLAoctet>('a'), simple<HLAoctet>('b'), simple<HLAoctet>('c')}),
               simple<HLAinteger32BE>(9)),
      recordOf(fixedArray(zero<HLAoctet>(), 3, {}), zero<HLAinteger32BE>()));
  // The octets on both sides show what an array without elements does to the position of the field
  // after it.
  add("fixed_empty_float64_in_record",
      recordOf(simple<HLAoctet>('A'), fixedArray(zero<HLAfloat64BE>(), 0, {}), simple<HLAoctet>('B')),
      recordOf(zero<HLAoctet>(), fixedArray(zero<HLAfloat64BE>(), 0, {}), zero<HLAoctet>()));
  add("fixed_records",
      fixedArray(recordOf(zero<HLAoctet>(), zero<HLAinteger32BE>()), 2,
                 {recordOf(simple<HLAoctet>('x'), simple<HLAinteger32BE>(7)),
                  recordOf(simple<HLAoctet>('y'), simple<HLAinteger32BE>(-7))}),
      fixedArray(recordOf(zero<HLAoctet>(), zero<HLAinteger32BE>()), 2, {}));
  add("variable_float64", variableArray(zero<HLAfloat64BE>(), {simple<HLAfloat64BE>(1.5), simple<HLAfloat64BE>(-2.0)}),
      variableArray(zero<HLAfloat64BE>(), {}));
  add("variable_octets", variableArray(zero<HLAoctet>(), {simple<HLAoctet>('A'), simple<HLAoctet>('B')}),
      variableArray(zero<HLAoctet>(), {}));
  add("variable_empty_float64_in_record",
      recordOf(simple<HLAoctet>('A'), variableArray(zero<HLAfloat64BE>(), {}), simple<HLAoctet>('B')),
      recordOf(zero<HLAoctet>(), variableArray(zero<HLAfloat64BE>(), {}), zero<HLAoctet>()));
  add("variable_strings",
      variableArray(zero<HLAunicodeString>(),
                    {simple<HLAunicodeString>(std::wstring(L"ab")), simple<HLAunicodeString>(std::wstring(L"c"))}),
      variableArray(zero<HLAunicodeString>(), {}));
  // The prototype is itself an array, and the second inner array is empty, so the inner lengths
  // differ.
  add("variable_of_variable",
      variableArray(variableArray(zero<HLAinteger16LE>(), {}),
                    {variableArray(zero<HLAinteger16LE>(), {simple<HLAinteger16LE>(static_cast<Integer16>(5))}),
                     variableArray(zero<HLAinteger16LE>(), {})}),
      variableArray(variableArray(zero<HLAinteger16LE>(), {}), {}));
  add("record_octet_float64", recordOf(simple<HLAoctet>('A'), simple<HLAfloat64BE>(1.0)),
      recordOf(zero<HLAoctet>(), zero<HLAfloat64BE>()));
  // The nested record takes the boundary 8 of its 64-bit integer: it starts at offset 8 after the
  // 16-bit one, its integer lies at 16 to 23, and the last octet at 24.
  add("record_nested",
      recordOf(simple<HLAinteger16BE>(static_cast<Integer16>(7)),
               recordOf(simple<HLAoctet>(1), simple<HLAinteger64BE>(static_cast<Integer64>(2))), simple<HLAoctet>(3)),
      recordOf(zero<HLAinteger16BE>(), recordOf(zero<HLAoctet>(), zero<HLAinteger64BE>()), zero<HLAoctet>()));
  add("record_mixed",
      recordOf(simple<HLAboolean>(true), simple<HLAunicodeString>(std::wstring(L"Hi")), simple<HLAinteger32LE>(5),
               opaque({9}), simple<HLAfloat32BE>(0.5f), simple<HLAASCIIstring>(std::string("x")),
               simple<HLAoctetPairLE>(OctetPair(1, 2)), simple<HLAunicodeChar>(static_cast<wchar_t>('z'))),
      recordOf(zero<HLAboolean>(), zero<HLAunicodeString>(), zero<HLAinteger32LE>(), opaque({}), zero<HLAfloat32BE>(),
               zero<HLAASCIIstring>(), zero<HLAoctetPairLE>(), zero<HLAunicodeChar>()));
  add("record_empty", recordOf(), recordOf());
  add("variant_float64", variant(1, simple<HLAfloat64BE>(3.25)), variantShape());
  add("variant_octet_in_record",
      recordOf(simple<HLAoctet>(7), variant(2, simple<HLAoctet>('A')),
               simple<HLAinteger16BE>(static_cast<Integer16>(3))),
      recordOf(zero<HLAoctet>(), variantShape(), zero<HLAinteger16BE>()));
  // Discriminant 3 selects nothing, so the Z after it shows whether decoding goes on at the right
  // place.
  add("variant_without_alternative_in_record", recordOf(variant(3, Maker()), simple<HLAoctet>('Z')),
      recordOf(variantShape(), zero<HLAoctet>()));
  add("variant_record_alternative",
      variant(4, recordOf(simple<HLAinteger16BE>(static_cast<Integer16>(-1)),
                          simple<HLAunicodeString>(std::wstring(L"ok")))),
      variantShape());
  // The discriminant 3000000000 exceeds the 32-bit maximum of 2147483647, so it has to be kept in
  // 64 bits. Here addVariant already carries the value 12, and setting the discriminant is enough
  // to make it active.
  add(
      "variant_int64_discriminant",
      []() {
        std::unique_ptr<HLAvariantRecord> v(new HLAvariantRecord(HLAinteger64BE(Integer64(0))));
        v->addVariant(HLAinteger64BE(3000000000LL), HLAinteger16BE(static_cast<Integer16>(12)));
        v->addVariant(HLAinteger64BE(Integer64(1)), HLAASCIIstring());
        v->setDiscriminant(HLAinteger64BE(3000000000LL));
        return Element(v.release());
      },
      []() {
        std::unique_ptr<HLAvariantRecord> v(new HLAvariantRecord(HLAinteger64BE(Integer64(0))));
        v->addVariant(HLAinteger64BE(3000000000LL), HLAinteger16BE());
        v->addVariant(HLAinteger64BE(Integer64(1)), HLAASCIIstring());
        // 0 matches neither alternative, so the choice has to come from the octets decoded.
        v->setDiscriminant(HLAinteger64BE(Integer64(0)));
        return Element(v.release());
      });
  return c;
}

// Reads the data as unsigned char, so that 0xFF shifts to 15 and gives "ff"; a signed char could
// give a negative index. No octets become "-", which keeps a word in the third place of the line.
std::string hexOf(VariableLengthData const& data) {
  static char const digits[] = "0123456789abcdef";
  std::string hex;
  unsigned char const* bytes = static_cast<unsigned char const*>(data.data());
  for (size_t i = 0; i < data.size(); ++i) {
    hex += digits[bytes[i] >> 4];
    hex += digits[bytes[i] & 15];
  }
  return hex.empty() ? "-" : hex;
}

// The reverse of hexOf: "-" gives no octets, and "4142" gives 0x41 and 0x42. An odd number of
// digits, or a pair from which no number can be read, gives false, and out may then hold the pairs
// before it.
bool octetsOf(std::string const& hex, std::vector<char>& out) {
  out.clear();
  if (hex == "-") return true;
  if (hex.size() % 2) return false;
  for (size_t i = 0; i < hex.size(); i += 2) {
    unsigned value = 0;
    std::istringstream in(hex.substr(i, 2));
    if (!(in >> std::hex >> value)) return false;
    out.push_back(static_cast<char>(value));
  }
  return true;
}

// Turns each wide character into one char, so ASCII text comes through unchanged.
std::string narrow(std::wstring const& text) { return std::string(text.begin(), text.end()); }

int encodeAll() {
  for (Case const& c : cases()) {
    Element value = c.value();
    std::cout << c.name << ' ' << value->getOctetBoundary() << ' ' << hexOf(value->encode()) << '\n';
  }
  return 0;
}

// Gives one line of output for each pair read. The exit code is 0 even after a "bad" line, so the
// verdict has to be taken from the output.
int decodeAll() {
  std::map<std::string, Case> byName;
  for (Case const& c : cases()) byName.emplace(c.name, c);
  std::string name;
  std::string hex;
  // Stops at the end of the input, or when a name comes without its octets.
  while (std::cin >> name >> hex) {
    auto found = byName.find(name);
    std::vector<char> octets;
    if (found == byName.end()) {
      std::cout << "bad " << name << " no such case\n";
      continue;
    }
    if (!octetsOf(hex, octets)) {
      std::cout << "bad " << name << " unreadable hex\n";
      continue;
    }
    try {
      // A new shape for each line, so nothing decoded earlier can show up in this result.
      Element shape = found->second.shape();
      VariableLengthData data(octets.data(), octets.size());
      shape->decode(data);
      std::string again = hexOf(shape->encode());
      std::string expected = hexOf(found->second.value()->encode());
      // Compares octets and not values: a NaN is unequal to itself, and -0.0 would pass for 0.0.
      if (again == expected)
        std::cout << "ok " << name << '\n';
      else
        std::cout << "bad " << name << " decoded to " << again << " not " << expected << '\n';
    } catch (EncoderException const& e) {
      // A case that fails to decode gets its own line and the loop goes on with the next.
      std::cout << "bad " << name << " EncoderException " << narrow(e.what()) << '\n';
    }
  }
  return 0;
}

}  // namespace

// Exits with 2 and the usage on standard error when the mode is absent or unknown, which leaves
// standard output free of anything but result lines.
int main(int argc, char** argv) {
  std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "encode") return encodeAll();
  if (mode == "decode") return decodeAll();
  std::cerr << "usage: " << argv[0] << " encode|decode\n";
  return 2;
}
