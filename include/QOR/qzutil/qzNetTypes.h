/*
 * Turns native numbers into byte-exact wire fields and back: assigning a value swaps it if the
 * setting asks for that and copies the bytes in, and the conversion operator undoes it on reading.
 * The fields nest, 16-bit ones holding raw bytes and wider ones two narrower ones, which keeps the
 * alignment at 1 and makes default construction yield zero. Floating-point fields send their bit
 * pattern through unsigned words. Both directions consult DtNetworkByteOrder at the moment of the
 * call, so a field must be read under the setting it was written with. The helpers at the end
 * compute alignment, padding and a minimum.
 */
#pragma once

// Byte-aligned integer and floating-point fields that hold their value in the process-wide byte order, so
// that records of them can be laid over wire buffers at any offset and copied with memcpy. Header-only:
// every library compiles the same definitions; only the byte-order setting lives in libcorekit.

#include <arpa/inet.h>

#include <cstdint>
#include <cstring>

namespace QORRti {

// 1 stores fields big-endian (network order); any other value stores them as the host holds them.
enum DtNetworkByteOrderType : int { DtByteOrderHost = 0, DtByteOrderNetwork = 1 };

// The process-wide setting; starts as network order. Change it, if at all, before any field is written:
// stored fields are not converted when it changes.
extern int DtNetworkByteOrder;

// The enum has int as its fixed underlying type, so a setting other than 0 or 1 survives the cast
// and simply compares unequal to DtByteOrderNetwork.
inline DtNetworkByteOrderType DtNetworkByteOrdering() {
  return static_cast<DtNetworkByteOrderType>(DtNetworkByteOrder);
}
// The setting is a plain int without synchronisation: set it before other threads touch a field.
inline void DtSetNetworkByteOrdering(DtNetworkByteOrderType order) { DtNetworkByteOrder = order; }

// An unsigned 128-bit value: the high 64-bit word, then the low one.
class DtU128 {
 public:
  DtU128() : myHigh(0), myLow(0) {}
  // Not explicit, so a plain integer converts. There is no sign extension into the high word: -1
  // gives high 0 and low 2^64-1.
  DtU128(unsigned long low) : myHigh(0), myLow(low) {}
  DtU128(unsigned long high, unsigned long low) : myHigh(high), myLow(low) {}
  DtU128(DtU128 const&) = default;
  DtU128& operator=(DtU128 const&) = default;

  unsigned long myHigh;
  unsigned long myLow;
};

inline bool operator==(DtU128 const& a, DtU128 const& b) { return a.myHigh == b.myHigh && a.myLow == b.myLow; }
inline bool operator!=(DtU128 const& a, DtU128 const& b) { return !(a == b); }

// Bytes rather than a short as storage give the type alignment 1, so it may sit at an odd offset
// in a record.
class DtNetU16 {
 public:
  DtNetU16() : myBytes{0, 0} {}
  DtNetU16(unsigned short value) { store(value); }
  // Copying between fields moves the stored bytes without any conversion.
  DtNetU16(DtNetU16 const&) = default;
  DtNetU16& operator=(DtNetU16 const&) = default;
  DtNetU16& operator=(unsigned short const& value) {
    store(value);
    return *this;
  }
  operator unsigned short() const {
    std::uint16_t raw;
    // memcpy instead of a pointer cast, since the bytes may be misaligned for a 16-bit load.
    std::memcpy(&raw, myBytes, sizeof raw);
    return DtNetworkByteOrdering() == DtByteOrderNetwork ? ntohs(raw) : raw;
  }

 private:
  void store(std::uint16_t value) {
    // 0x1234 is stored as 12 34 in network order, and as 34 12 in host order on a little-endian
    // machine.
    std::uint16_t raw = DtNetworkByteOrdering() == DtByteOrderNetwork ? htons(value) : value;
    std::memcpy(myBytes, &raw, sizeof raw);
  }
  unsigned char myBytes[2];
};

class DtNetInt16 {
 public:
  DtNetInt16() : myBytes{0, 0} {}
  DtNetInt16(short const& value) { store(value); }
  DtNetInt16(DtNetInt16 const&) = default;
  DtNetInt16& operator=(DtNetInt16 const&) = default;
  DtNetInt16& operator=(short const& value) {
    store(value);
    return *this;
  }
  operator short() const {
    std::uint16_t raw;
    std::memcpy(&raw, myBytes, sizeof raw);
    // The swap is done on unsigned bits and the sign comes back with the cast: bytes FF FE in
    // network order give 0xFFFE, which is -2.
    return static_cast<short>(DtNetworkByteOrdering() == DtByteOrderNetwork ? ntohs(raw) : raw);
  }

 private:
  void store(short value) {
    std::uint16_t bits = static_cast<std::uint16_t>(value);
    std::uint16_t raw = DtNetworkByteOrdering() == DtByteOrderNetwork ? htons(bits) : bits;
    std::memcpy(myBytes, &raw, sizeof raw);
  }
  unsigned char myBytes[2];
};

class DtNetU32 {
 public:
  // Not left uninitialised: the default constructors of the two halves zero all four bytes.
  DtNetU32() {}
  DtNetU32(unsigned int const& value) { *this = value; }
  DtNetU32(DtNetU32 const&) = default;
  DtNetU32& operator=(DtNetU32 const&) = default;
  DtNetU32& operator=(unsigned int const& value) {
    // The word is swapped as a whole. Swapping each half separately would leave the halves in the
    // wrong order on a little-endian host.
    std::uint32_t raw = DtNetworkByteOrdering() == DtByteOrderNetwork ? htonl(value) : value;
    std::memcpy(static_cast<void*>(myHalves), &raw, sizeof raw);
    return *this;
  }
  operator unsigned int() const {
    std::uint32_t raw;
    std::memcpy(&raw, myHalves, sizeof raw);
    return DtNetworkByteOrdering() == DtByteOrderNetwork ? ntohl(raw) : raw;
  }

 private:
  // Serves as four bytes of loosely aligned storage; reads and writes span both halves and bypass
  // their own conversions.
  DtNetU16 myHalves[2];
};

class DtNetInt32 {
 public:
  DtNetInt32() {}
  DtNetInt32(int const& value) { *this = value; }
  DtNetInt32(DtNetInt32 const&) = default;
  DtNetInt32& operator=(DtNetInt32 const&) = default;
  DtNetInt32& operator=(int const& value) {
    // Going through unsigned keeps the bit pattern of negative values: -2 becomes 0xFFFFFFFE and
    // is sent as FF FF FF FE.
    std::uint32_t bits = static_cast<std::uint32_t>(value);
    std::uint32_t raw = DtNetworkByteOrdering() == DtByteOrderNetwork ? htonl(bits) : bits;
    std::memcpy(static_cast<void*>(myHalves), &raw, sizeof raw);
    return *this;
  }
  operator int() const {
    std::uint32_t raw;
    std::memcpy(&raw, myHalves, sizeof raw);
    return static_cast<int>(DtNetworkByteOrdering() == DtByteOrderNetwork ? ntohl(raw) : raw);
  }

 private:
  DtNetInt16 myHalves[2];
};

class DtNetFloat32 {
 public:
  DtNetFloat32() {}
  DtNetFloat32(float const& value) { *this = value; }
  DtNetFloat32(DtNetFloat32 const&) = default;
  DtNetFloat32& operator=(DtNetFloat32 const&) = default;
  DtNetFloat32& operator=(float const& value) {
    std::uint32_t bits;
    // Copies the bit pattern, not the numeric value: 1.0f becomes 0x3F800000, which an integer
    // cast would have turned into 1.
    std::memcpy(&bits, &value, sizeof bits);
    myBits = bits;
    return *this;
  }
  operator float() const {
    std::uint32_t bits = myBits;
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }

 private:
  DtNetU32 myBits;
};

// 64-bit fields are two 32-bit words: high word first in network order, low word first in host order.
class DtNetU64 {
 public:
  DtNetU64() {}
  DtNetU64(unsigned long const& value) { *this = value; }
  DtNetU64(DtNetU64 const&) = default;
  DtNetU64& operator=(DtNetU64 const&) = default;
  DtNetU64& operator=(unsigned long const& value) {
    // The split relies on unsigned long being 64 bits wide, as on 64-bit Linux.
    unsigned int high = static_cast<unsigned int>(value >> 32);
    unsigned int low = static_cast<unsigned int>(value & 0xFFFFFFFFul);
    bool network = DtNetworkByteOrdering() == DtByteOrderNetwork;
    // Word order is chosen here, byte order within a word by DtNetU32. 0x0102030405060708 is
    // stored as 01 to 08 in network order; in host order on a little-endian machine it is 08 down
    // to 01, the native layout.
    myWords[0] = network ? high : low;
    myWords[1] = network ? low : high;
    return *this;
  }
  operator unsigned long() const {
    bool network = DtNetworkByteOrdering() == DtByteOrderNetwork;
    // Widened to 64 bits before the shift below; shifting a 32-bit value by 32 would be undefined.
    unsigned long high = static_cast<unsigned int>(myWords[network ? 0 : 1]);
    unsigned long low = static_cast<unsigned int>(myWords[network ? 1 : 0]);
    return (high << 32) | low;
  }

 private:
  DtNetU32 myWords[2];
};

class DtNetInt64 {
 public:
  DtNetInt64() {}
  DtNetInt64(long const& value) { *this = value; }
  DtNetInt64(DtNetInt64 const&) = default;
  DtNetInt64& operator=(DtNetInt64 const&) = default;
  DtNetInt64& operator=(long const& value) {
    unsigned long bits = static_cast<unsigned long>(value);
    // The words are stored as signed ints, but carry bare bits: the low word of 4294967295 is
    // stored as -1.
    int high = static_cast<int>(static_cast<unsigned int>(bits >> 32));
    int low = static_cast<int>(static_cast<unsigned int>(bits & 0xFFFFFFFFul));
    bool network = DtNetworkByteOrdering() == DtByteOrderNetwork;
    myWords[0] = network ? high : low;
    myWords[1] = network ? low : high;
    return *this;
  }
  operator long() const {
    bool network = DtNetworkByteOrdering() == DtByteOrderNetwork;
    unsigned long high = static_cast<unsigned int>(static_cast<int>(myWords[network ? 0 : 1]));
    // The step through unsigned int prevents sign extension. Without it a low word of -1 would
    // widen to 64 one bits and wipe out the high word, so that 4294967295 would read back as -1.
    unsigned long low = static_cast<unsigned int>(static_cast<int>(myWords[network ? 1 : 0]));
    return static_cast<long>((high << 32) | low);
  }

 private:
  DtNetInt32 myWords[2];
};

class DtNetFloat64 {
 public:
  DtNetFloat64() {}
  DtNetFloat64(double const& value) { *this = value; }
  DtNetFloat64(DtNetFloat64 const&) = default;
  DtNetFloat64& operator=(DtNetFloat64 const&) = default;
  DtNetFloat64& operator=(double const& value) {
    std::uint64_t bits;
    // As in DtNetFloat32, the bits are copied unchanged; 1.0 is 0x3FF0000000000000, so its high
    // word is 0x3FF00000 and its low word 0.
    std::memcpy(&bits, &value, sizeof bits);
    unsigned int high = static_cast<unsigned int>(bits >> 32);
    unsigned int low = static_cast<unsigned int>(bits & 0xFFFFFFFFu);
    bool network = DtNetworkByteOrdering() == DtByteOrderNetwork;
    myWords[0] = network ? high : low;
    myWords[1] = network ? low : high;
    return *this;
  }
  operator double() const {
    bool network = DtNetworkByteOrdering() == DtByteOrderNetwork;
    std::uint64_t high = static_cast<unsigned int>(myWords[network ? 0 : 1]);
    std::uint64_t low = static_cast<unsigned int>(myWords[network ? 1 : 0]);
    std::uint64_t bits = (high << 32) | low;
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }

 private:
  DtNetU32 myWords[2];
};

// In network order the low word travels first (half 0), then the high word; in host order the value's own
// layout (high, low).
class DtNetU128 {
 public:
  DtNetU128() {}
  DtNetU128(DtU128 const& value) { *this = value; }
  DtNetU128(DtNetU128 const&) = default;
  DtNetU128& operator=(DtNetU128 const&) = default;
  DtNetU128& operator=(DtU128 const& value) {
    bool network = DtNetworkByteOrdering() == DtByteOrderNetwork;
    // Just the two halves trade places; each half still orders its own bytes. High 1 and low 2 in
    // network order give 00..02 followed by 00..01, so the result is not one big-endian 128-bit
    // number.
    myHalves[0] = network ? value.myLow : value.myHigh;
    myHalves[1] = network ? value.myHigh : value.myLow;
    return *this;
  }
  operator DtU128() const {
    bool network = DtNetworkByteOrdering() == DtByteOrderNetwork;
    unsigned long first = myHalves[0];
    unsigned long second = myHalves[1];
    // The constructor takes the high word first, hence the swapped arguments in network order.
    return network ? DtU128(second, first) : DtU128(first, second);
  }

 private:
  DtNetU64 myHalves[2];
};

// These checks stop the build if a virtual function, an extra member or a more strictly aligned
// one changes a field's layout, which would shift whatever follows it in a record.
static_assert(sizeof(DtNetU16) == 2 && alignof(DtNetU16) == 1, "DtNetU16 must be two loose bytes");
static_assert(sizeof(DtNetInt16) == 2 && alignof(DtNetInt16) == 1, "DtNetInt16 must be two loose bytes");
static_assert(sizeof(DtNetU32) == 4 && alignof(DtNetU32) == 1, "DtNetU32 must be four loose bytes");
static_assert(sizeof(DtNetInt32) == 4 && alignof(DtNetInt32) == 1, "DtNetInt32 must be four loose bytes");
static_assert(sizeof(DtNetFloat32) == 4 && alignof(DtNetFloat32) == 1, "DtNetFloat32 must be four loose bytes");
static_assert(sizeof(DtNetU64) == 8 && alignof(DtNetU64) == 1, "DtNetU64 must be eight loose bytes");
static_assert(sizeof(DtNetInt64) == 8 && alignof(DtNetInt64) == 1, "DtNetInt64 must be eight loose bytes");
static_assert(sizeof(DtNetFloat64) == 8 && alignof(DtNetFloat64) == 1, "DtNetFloat64 must be eight loose bytes");
static_assert(sizeof(DtNetU128) == 16 && alignof(DtNetU128) == 1, "DtNetU128 must be sixteen loose bytes");

// The next multiple of a power-of-two alignment at or above the value.
inline unsigned long alignValue(unsigned long value, unsigned long alignment) {
  // The test for alignment below 2 must come first, as it keeps 0 away from the modulo. Multiples
  // must return here too, or 16 with alignment 8 would become 24.
  if (alignment < 2 || value % alignment == 0) return value;
  // 0 - alignment is a mask that clears the low bits: 13 with alignment 8 gives 21, cut down to
  // 16. A value past the last multiple that fits wraps to 0.
  return (value + alignment) & (0 - alignment);
}

// Bytes from the value up to the next multiple of a power-of-two alignment (0 when already aligned).
inline unsigned long alignedPadding(unsigned long value, unsigned long alignment) {
  if (alignment < 2) return 0;
  // The negated value modulo the alignment: for 13 and 8 this is 3, for 16 and 8 it is 0.
  return (0 - value) & (alignment - 1);
}

// Pads according to the actual address, so the same record can need different padding in
// differently aligned buffers.
inline unsigned long alignedPtrPadding(void const* ptr, unsigned long alignment) {
  return alignedPadding(reinterpret_cast<std::uintptr_t>(ptr), alignment);
}

// The first argument when it is less than the second, else the second.
template <typename T>
inline T DtMin(T a, T b) {
  // Equal or unordered arguments yield b, so with a NaN the order matters: (NaN, 1.0) gives 1.0,
  // but (1.0, NaN) gives NaN.
  return a < b ? a : b;
}

}  // namespace QORRti
