#pragma once

// The fixed-size simple helpers as the composites see them: their octet codecs, the storage of their value,
// and a slot through which a composite reads and writes that value without a virtual call per element.

#include <RTI/encoding/DataElement.h>
#include <RTI/encoding/EncodingConfig.h>

#include <cstdint>
#include <cstring>
#include <utility>

#include "encodingSupport.h"

namespace rti1516e {

// The value of a simple helper: its own, or the caller's variable when bound.
template <typename T>
class DtSimpleValue {
 public:
  DtSimpleValue() : myValue(), myBinding(nullptr) {}
  explicit DtSimpleValue(T const& value) : myValue(value), myBinding(nullptr) {}
  explicit DtSimpleValue(T* binding) : myValue(), myBinding(binding) {}

  T data() const { return *target(); }
  void setData(T const& value) { *target() = value; }
  // A pointer select rather than a branch: composites call this once per element.
  T* target() { return myBinding ? myBinding : &myValue; }
  T const* target() const { return myBinding ? myBinding : &myValue; }
  void setDataPointer(T* binding) { myBinding = binding; }

  T myValue;
  T* myBinding;
};

// Codecs: value type, encoded size, octet order and hash of each fixed-size simple class.
template <typename T, typename U, bool BigEndian>
struct DtIntegerCodec {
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
struct DtFloatCodec {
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

// HLAboolean is an enumeration over HLAinteger32BE (HLAfalse 0, HLAtrue 1; issue 54), as the standard MIM declares it
// and every other encoder and the MOM send it: one octet would be misread by all of them. Any non-zero value reads as
// true.
struct DtBooleanCodec {
  typedef bool Value;
  static size_t const theSize = 4;
  static void put(bool value, char* out) { putBE(static_cast<std::uint32_t>(value ? 1 : 0), out); }
  static bool get(char const* in) { return getBE<std::uint32_t>(in) != 0; }
  static Integer64 hash(bool value) { return value ? 1 : 0; }
};

struct DtOctetCodec {
  typedef char Value;
  static size_t const theSize = 1;
  static void put(char value, char* out) { out[0] = value; }
  static char get(char const* in) { return in[0]; }
  static Integer64 hash(char value) { return static_cast<signed char>(value); }
};

// BE carries first then second; LE, as its name and the standard's little-endian representation say (issue 7), second
// then first: the Java binding's HLAoctetPairLE writes its 16-bit value low octet first, and C++ and Java
// federates must read each other's pairs alike.
template <bool BigEndian>
struct DtOctetPairCodec {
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
struct DtUnicodeCharCodec {
  typedef wchar_t Value;
  static size_t const theSize = 2;
  static void put(wchar_t value, char* out) { putBE(static_cast<std::uint16_t>(value & 0xFFFF), out); }
  static wchar_t get(char const* in) { return static_cast<wchar_t>(getBE<std::uint16_t>(in)); }
  static Integer64 hash(wchar_t value) { return static_cast<std::int32_t>(value); }
};

typedef DtIntegerCodec<Integer16, std::uint16_t, true> DtInteger16BECodec;
typedef DtIntegerCodec<Integer16, std::uint16_t, false> DtInteger16LECodec;
typedef DtIntegerCodec<Integer32, std::uint32_t, true> DtInteger32BECodec;
typedef DtIntegerCodec<Integer32, std::uint32_t, false> DtInteger32LECodec;
typedef DtIntegerCodec<Integer64, std::uint64_t, true> DtInteger64BECodec;
typedef DtIntegerCodec<Integer64, std::uint64_t, false> DtInteger64LECodec;
typedef DtFloatCodec<Float32, std::uint32_t, true> DtFloat32BECodec;
typedef DtFloatCodec<Float32, std::uint32_t, false> DtFloat32LECodec;
typedef DtFloatCodec<Float64, std::uint64_t, true> DtFloat64BECodec;
typedef DtFloatCodec<Float64, std::uint64_t, false> DtFloat64LECodec;
typedef DtOctetPairCodec<true> DtOctetPairBECodec;
typedef DtOctetPairCodec<false> DtOctetPairLECodec;

// One codec per wire form; classes that share a form (the one-octet classes) share a kind.
enum class DtSimpleKind : unsigned char {
  None,
  Octet,
  Boolean,
  OctetPairBE,
  OctetPairLE,
  Integer16BE,
  Integer16LE,
  Integer32BE,
  Integer32LE,
  Integer64BE,
  Integer64LE,
  Float32BE,
  Float32LE,
  Float64BE,
  Float64LE,
  UnicodeChar
};

// Calls f with a default-constructed codec of the kind; nothing for None. Always inlined, so that a loop
// over elements becomes a jump table rather than a call per element.
template <typename F>
[[gnu::always_inline]] inline void DtWithCodec(DtSimpleKind kind, F&& f) {
  switch (kind) {
    case DtSimpleKind::None:
      break;
    case DtSimpleKind::Octet:
      f(DtOctetCodec());
      break;
    case DtSimpleKind::Boolean:
      f(DtBooleanCodec());
      break;
    case DtSimpleKind::OctetPairBE:
      f(DtOctetPairBECodec());
      break;
    case DtSimpleKind::OctetPairLE:
      f(DtOctetPairLECodec());
      break;
    case DtSimpleKind::Integer16BE:
      f(DtInteger16BECodec());
      break;
    case DtSimpleKind::Integer16LE:
      f(DtInteger16LECodec());
      break;
    case DtSimpleKind::Integer32BE:
      f(DtInteger32BECodec());
      break;
    case DtSimpleKind::Integer32LE:
      f(DtInteger32LECodec());
      break;
    case DtSimpleKind::Integer64BE:
      f(DtInteger64BECodec());
      break;
    case DtSimpleKind::Integer64LE:
      f(DtInteger64LECodec());
      break;
    case DtSimpleKind::Float32BE:
      f(DtFloat32BECodec());
      break;
    case DtSimpleKind::Float32LE:
      f(DtFloat32LECodec());
      break;
    case DtSimpleKind::Float64BE:
      f(DtFloat64BECodec());
      break;
    case DtSimpleKind::Float64LE:
      f(DtFloat64LECodec());
      break;
    case DtSimpleKind::UnicodeChar:
      f(DtUnicodeCharCodec());
      break;
  }
}

// A fixed-size simple element seen from a composite: its kind, size, boundary and value storage. The
// storage object lives as long as the element and is re-read at every use, so a binding made or changed
// later through setDataPointer is honoured.
struct DtSimpleSlot {
  DtSimpleKind myKind = DtSimpleKind::None;
  unsigned char mySize = 0;
  unsigned char myBoundary = 0;
  void* myValue = nullptr;  // the element's DtSimpleValue<Codec::Value>

  bool simple() const { return myKind != DtSimpleKind::None; }

  template <typename Codec>
  DtSimpleValue<typename Codec::Value>& value() const {
    return *static_cast<DtSimpleValue<typename Codec::Value>*>(myValue);
  }
  template <typename Codec>
  void put(char* out) const {
    Codec::put(value<Codec>().data(), out);
  }
  template <typename Codec>
  void get(char const* in) const {
    value<Codec>().setData(Codec::get(in));
  }

  [[gnu::always_inline]] void write(char* out) const {
    DtWithCodec(myKind, [&](auto codec) { put<decltype(codec)>(out); });
  }
  [[gnu::always_inline]] void read(char const* in) const {
    DtWithCodec(myKind, [&](auto codec) { get<decltype(codec)>(in); });
  }
};

// A slot of kind None unless the element is exactly one of the fixed-size simple classes; subclasses may
// encode differently and always go through their own operations.
DtSimpleSlot DtSimpleSlotOf(DataElement const& element);

}  // namespace rti1516e
