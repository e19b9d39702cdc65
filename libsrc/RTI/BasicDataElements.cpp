#include <RTI/encoding/BasicDataElements.h>
#include <RTI/encoding/EncodingExceptions.h>

#include <cstdint>
#include <cstring>
#include <typeinfo>

#include "encodingSupport.h"

namespace rti1516e {

namespace {

// The value of a simple helper: its own, or the caller's variable when bound.
template <typename T>
class DtSimpleValue {
 public:
  DtSimpleValue() : myValue(), myBinding(nullptr) {}
  explicit DtSimpleValue(T const& value) : myValue(value), myBinding(nullptr) {}
  explicit DtSimpleValue(T* binding) : myValue(), myBinding(binding) {}

  T data() const { return myBinding ? *myBinding : myValue; }
  void setData(T const& value) {
    if (myBinding)
      *myBinding = value;
    else
      myValue = value;
  }
  void setDataPointer(T* binding) { myBinding = binding; }

  T myValue;
  T* myBinding;
};

// Codecs: value type, encoded size N, octet boundary, octet order, hash and the class's own failure texts.
template <typename T, typename U, bool BigEndian>
struct IntegerCodec {
  typedef T Value;
  static size_t const theSize = sizeof(U);
  static void put(T value, char* out) {
    if (BigEndian)
      putBE(static_cast<U>(value), out);
    else
      putLE(static_cast<U>(value), out);
  }
  static T get(char const* in) { return static_cast<T>(BigEndian ? getBE<U>(in) : getLE<U>(in)); }
  static Integer64 hash(T value) { return static_cast<Integer64>(value); }
};

template <typename T, typename U, bool BigEndian>
struct FloatCodec {
  typedef T Value;
  static size_t const theSize = sizeof(U);
  static void put(T value, char* out) {
    U bits;
    std::memcpy(&bits, &value, sizeof bits);
    if (BigEndian)
      putBE(bits, out);
    else
      putLE(bits, out);
  }
  static T get(char const* in) {
    U bits = BigEndian ? getBE<U>(in) : getLE<U>(in);
    T value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
  // Truncated toward zero; values outside the 64-bit range (and NaN) hash to 0 rather than overflow.
  static Integer64 hash(T value) {
    if (!(value > -9.2233720368547758e18 && value < 9.2233720368547758e18)) return 0;
    return static_cast<Integer64>(value);
  }
};

struct BooleanCodec {
  typedef bool Value;
  static size_t const theSize = 1;
  static void put(bool value, char* out) { out[0] = value ? 1 : 0; }
  static bool get(char const* in) { return in[0] != 0; }
  static Integer64 hash(bool value) { return value ? 1 : 0; }
};

struct OctetCodec {
  typedef char Value;
  static size_t const theSize = 1;
  static void put(char value, char* out) { out[0] = value; }
  static char get(char const* in) { return in[0]; }
  static Integer64 hash(char value) { return static_cast<signed char>(value); }
};

// BE carries first then second; LE, as its name says, second then first.
template <bool BigEndian>
struct OctetPairCodec {
  typedef OctetPair Value;
  static size_t const theSize = 2;
  static void put(OctetPair value, char* out) {
    out[0] = BigEndian ? value.first : value.second;
    out[1] = BigEndian ? value.second : value.first;
  }
  static OctetPair get(char const* in) { return BigEndian ? OctetPair(in[0], in[1]) : OctetPair(in[1], in[0]); }
  static Integer64 hash(OctetPair value) {
    return static_cast<Integer64>(static_cast<signed char>(value.first)) * 256 + static_cast<signed char>(value.second);
  }
};

// The low 16 bits of the character, most significant first; decoding gives 0 to 0xFFFF.
struct UnicodeCharCodec {
  typedef wchar_t Value;
  static size_t const theSize = 2;
  static void put(wchar_t value, char* out) { putBE(static_cast<std::uint16_t>(value & 0xFFFF), out); }
  static wchar_t get(char const* in) { return static_cast<wchar_t>(getBE<std::uint16_t>(in)); }
  static Integer64 hash(wchar_t value) { return static_cast<std::int32_t>(value); }
};

}  // namespace

// Each class: its codec, octet boundary, texts for a null binding in the constructor and in setDataPointer,
// the decodeFrom text, and whether a copy shares a binding (all but HLAoctet).
#define RTI1516E_SIMPLE_ELEMENT_IMPL(X, Codec, Boundary, NullCtorText, NullSetText, IndexText, CopySharesBinding) \
  class X##Implementation : public DtSimpleValue<Codec::Value> {                                                  \
   public:                                                                                                        \
    using DtSimpleValue<Codec::Value>::DtSimpleValue;                                                             \
  };                                                                                                              \
  X::X() : _impl(new X##Implementation) {}                                                                        \
  X::X(Codec::Value const& inData) : _impl(new X##Implementation(inData)) {}                                      \
  X::X(Codec::Value* inData) : _impl(nullptr) {                                                                   \
    if (!inData) throw EncoderException(NullCtorText);                                                            \
    _impl = new X##Implementation(inData);                                                                        \
  }                                                                                                               \
  X::X(X const& rhs) : DataElement(), _impl(nullptr) {                                                            \
    if (CopySharesBinding && rhs._impl->myBinding)                                                                \
      _impl = new X##Implementation(rhs._impl->myBinding);                                                        \
    else                                                                                                          \
      _impl = new X##Implementation(rhs._impl->data());                                                           \
  }                                                                                                               \
  X::~X() { delete _impl; }                                                                                       \
  X& X::operator=(X const& rhs) {                                                                                 \
    if (this == &rhs) return *this;                                                                               \
    if (CopySharesBinding && rhs._impl->myBinding) {                                                              \
      _impl->myValue = Codec::Value();                                                                            \
      _impl->myBinding = rhs._impl->myBinding;                                                                    \
    } else {                                                                                                      \
      _impl->myValue = rhs._impl->data();                                                                         \
      _impl->myBinding = nullptr;                                                                                 \
    }                                                                                                             \
    return *this;                                                                                                 \
  }                                                                                                               \
  std::unique_ptr<DataElement> X::clone() const { return std::unique_ptr<DataElement>(new X(*this)); }            \
  VariableLengthData X::encode() const {                                                                          \
    VariableLengthData data;                                                                                      \
    encode(data);                                                                                                 \
    return data;                                                                                                  \
  }                                                                                                               \
  void X::encode(VariableLengthData& inData) const {                                                              \
    char bytes[Codec::theSize];                                                                                   \
    Codec::put(_impl->data(), bytes);                                                                             \
    inData.setData(bytes, Codec::theSize);                                                                        \
  }                                                                                                               \
  void X::encodeInto(std::vector<Octet>& buffer) const {                                                          \
    char bytes[Codec::theSize];                                                                                   \
    Codec::put(_impl->data(), bytes);                                                                             \
    buffer.insert(buffer.end(), bytes, bytes + Codec::theSize);                                                   \
  }                                                                                                               \
  void X::decode(VariableLengthData const& inData) {                                                              \
    if (inData.size() < Codec::theSize || !inData.data()) throw EncoderException(L"Data is the wrong size");      \
    set(Codec::get(static_cast<char const*>(inData.data())));                                                     \
  }                                                                                                               \
  size_t X::decodeFrom(std::vector<Octet> const& buffer, size_t index) {                                          \
    if (index > buffer.size() || buffer.size() - index < Codec::theSize) throw EncoderException(IndexText);       \
    set(Codec::get(&buffer[index]));                                                                              \
    return index + Codec::theSize;                                                                                \
  }                                                                                                               \
  size_t X::getEncodedLength() const { return Codec::theSize; }                                                   \
  unsigned int X::getOctetBoundary() const { return Boundary; }                                                   \
  Integer64 X::hash() const { return Codec::hash(get()); }                                                        \
  void X::setDataPointer(Codec::Value* inData) {                                                                  \
    if (!inData && CopySharesBinding) throw EncoderException(NullSetText);                                        \
    _impl->setDataPointer(inData);                                                                                \
  }                                                                                                               \
  void X::set(Codec::Value inData) { _impl->setData(inData); }                                                    \
  Codec::Value X::get() const { return _impl->data(); }                                                           \
  X& X::operator=(Codec::Value rhs) {                                                                             \
    set(rhs);                                                                                                     \
    return *this;                                                                                                 \
  }                                                                                                               \
  X::operator Codec::Value() const { return get(); }

typedef IntegerCodec<Integer16, std::uint16_t, true> Integer16BECodec;
typedef IntegerCodec<Integer16, std::uint16_t, false> Integer16LECodec;
typedef IntegerCodec<Integer32, std::uint32_t, true> Integer32BECodec;
typedef IntegerCodec<Integer32, std::uint32_t, false> Integer32LECodec;
typedef IntegerCodec<Integer64, std::uint64_t, true> Integer64BECodec;
typedef IntegerCodec<Integer64, std::uint64_t, false> Integer64LECodec;
typedef FloatCodec<Float32, std::uint32_t, true> Float32BECodec;
typedef FloatCodec<Float32, std::uint32_t, false> Float32LECodec;
typedef FloatCodec<Float64, std::uint64_t, true> Float64BECodec;
typedef FloatCodec<Float64, std::uint64_t, false> Float64LECodec;
typedef OctetPairCodec<true> OctetPairBECodec;
typedef OctetPairCodec<false> OctetPairLECodec;

RTI1516E_SIMPLE_ELEMENT_IMPL(HLAASCIIchar, OctetCodec, 1, L"inData is NULL.", L"inData is NULL", L"Invalid Index.",
                             true)
RTI1516E_SIMPLE_ELEMENT_IMPL(HLAboolean, BooleanCodec, 1, L"inData is NULL.", L"inData is NULL.", L"Invalid Index.",
                             true)
RTI1516E_SIMPLE_ELEMENT_IMPL(HLAbyte, OctetCodec, 1, L"inData is NULL", L"inData is NULL.", L"Invalid Index.", true)
RTI1516E_SIMPLE_ELEMENT_IMPL(HLAoctet, OctetCodec, 1, L"inData is NULL.", L"inData is NULL.", L"Invalid Index.", false)
RTI1516E_SIMPLE_ELEMENT_IMPL(HLAoctetPairBE, OctetPairBECodec, 2, L"inData is NULL.", L"inData is NULL.",
                             L"Invalid Index.", true)
RTI1516E_SIMPLE_ELEMENT_IMPL(HLAoctetPairLE, OctetPairLECodec, 2, L"inData is NULL.", L"inData is NULL.",
                             L"Invalid Index.", true)
RTI1516E_SIMPLE_ELEMENT_IMPL(HLAinteger16BE, Integer16BECodec, 2, L"inData is NULL.", L"inData is NULL.",
                             L"Invalid Index.", true)
RTI1516E_SIMPLE_ELEMENT_IMPL(HLAinteger16LE, Integer16LECodec, 2, L"inData is NULL.", L"inData is NULL.",
                             L"Invalid index.", true)
RTI1516E_SIMPLE_ELEMENT_IMPL(HLAinteger32BE, Integer32BECodec, 4, L"inData is NULL.", L"inData is NULL.",
                             L"Invalid index.", true)
RTI1516E_SIMPLE_ELEMENT_IMPL(HLAinteger32LE, Integer32LECodec, 4, L"inData is NULL.", L"inData is NULL.",
                             L"Invalid index.", true)
RTI1516E_SIMPLE_ELEMENT_IMPL(HLAinteger64BE, Integer64BECodec, 8, L"inData is NULL.", L"inData is NULL.",
                             L"Invalid Index.", true)
RTI1516E_SIMPLE_ELEMENT_IMPL(HLAinteger64LE, Integer64LECodec, 8, L"inData is NULL.", L"inData is NULL.",
                             L"Invalid Index.", true)
RTI1516E_SIMPLE_ELEMENT_IMPL(HLAfloat32BE, Float32BECodec, 4, L"inData is NULL.", L"inData is NULL.", L"Invalid index.",
                             true)
RTI1516E_SIMPLE_ELEMENT_IMPL(HLAfloat32LE, Float32LECodec, 4, L"inData is NULL.", L"inData is NULL.", L"Invalid index.",
                             true)
RTI1516E_SIMPLE_ELEMENT_IMPL(HLAfloat64BE, Float64BECodec, 8, L"inData is NULL.", L"inData is NULL.", L"Invalid Index.",
                             true)
RTI1516E_SIMPLE_ELEMENT_IMPL(HLAfloat64LE, Float64LECodec, 8, L"inData is NULL.", L"inData is NULL.", L"Invalid Index.",
                             true)
RTI1516E_SIMPLE_ELEMENT_IMPL(HLAunicodeChar, UnicodeCharCodec, 2, L"inData is NULL.", L"inData is NULL.",
                             L"Invalid Index.", true)

#undef RTI1516E_SIMPLE_ELEMENT_IMPL

namespace {
template <typename X, typename Codec>
void writeSimple(DataElement const& element, char* out) {
  Codec::put(static_cast<X const&>(element).get(), out);
}

template <typename X, typename Codec>
void readSimple(DataElement& element, char const* in) {
  static_cast<X&>(element).set(Codec::get(in));
}

struct SimpleEntry {
  std::type_info const* myType;
  DtSimpleCodec myCodec;
};

#define RTI1516E_SIMPLE_ENTRY(X, Codec, Boundary)                                           \
  {                                                                                         \
    &typeid(X), { Codec::theSize, Boundary, &writeSimple<X, Codec>, &readSimple<X, Codec> } \
  }

SimpleEntry const theSimpleEntries[] = {
    RTI1516E_SIMPLE_ENTRY(HLAASCIIchar, OctetCodec, 1),
    RTI1516E_SIMPLE_ENTRY(HLAboolean, BooleanCodec, 1),
    RTI1516E_SIMPLE_ENTRY(HLAbyte, OctetCodec, 1),
    RTI1516E_SIMPLE_ENTRY(HLAoctet, OctetCodec, 1),
    RTI1516E_SIMPLE_ENTRY(HLAoctetPairBE, OctetPairBECodec, 2),
    RTI1516E_SIMPLE_ENTRY(HLAoctetPairLE, OctetPairLECodec, 2),
    RTI1516E_SIMPLE_ENTRY(HLAinteger16BE, Integer16BECodec, 2),
    RTI1516E_SIMPLE_ENTRY(HLAinteger16LE, Integer16LECodec, 2),
    RTI1516E_SIMPLE_ENTRY(HLAinteger32BE, Integer32BECodec, 4),
    RTI1516E_SIMPLE_ENTRY(HLAinteger32LE, Integer32LECodec, 4),
    RTI1516E_SIMPLE_ENTRY(HLAinteger64BE, Integer64BECodec, 8),
    RTI1516E_SIMPLE_ENTRY(HLAinteger64LE, Integer64LECodec, 8),
    RTI1516E_SIMPLE_ENTRY(HLAfloat32BE, Float32BECodec, 4),
    RTI1516E_SIMPLE_ENTRY(HLAfloat32LE, Float32LECodec, 4),
    RTI1516E_SIMPLE_ENTRY(HLAfloat64BE, Float64BECodec, 8),
    RTI1516E_SIMPLE_ENTRY(HLAfloat64LE, Float64LECodec, 8),
    RTI1516E_SIMPLE_ENTRY(HLAunicodeChar, UnicodeCharCodec, 2),
};

#undef RTI1516E_SIMPLE_ENTRY
}  // namespace

DtSimpleCodec const* DtSimpleCodecOf(DataElement const& element) {
  std::type_info const& type = typeid(element);
  for (SimpleEntry const& entry : theSimpleEntries)
    if (type == *entry.myType) return &entry.myCodec;
  return nullptr;
}

}  // namespace rti1516e
