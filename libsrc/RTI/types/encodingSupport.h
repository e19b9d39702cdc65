#pragma once

// Shared machinery of the encoding helpers: big- and little-endian octet codecs, the CRC-32 hash and the
// scratch buffers of encode and decode.

#include <QOR/qzutil/qzNetTypes.h>
#include <RTI/encoding/DataElement.h>
#include <RTI/encoding/EncodingConfig.h>
#include <RTI/encoding/EncodingExceptions.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace rti1516e {

// Octet order by value, so the result is the same on every host; the compiler turns these into byte swaps.
inline std::uint8_t byteSwap(std::uint8_t v) { return v; }
inline std::uint16_t byteSwap(std::uint16_t v) { return __builtin_bswap16(v); }
inline std::uint32_t byteSwap(std::uint32_t v) { return __builtin_bswap32(v); }
inline std::uint64_t byteSwap(std::uint64_t v) { return __builtin_bswap64(v); }

// 1 in 32 bits: its first octet in memory is non-zero exactly on a little-endian host. A const at namespace
// scope, so each source file has its own.
std::uint32_t const endianChecker = 1;

inline bool littleEndianHost() {
  unsigned char first;
  std::memcpy(&first, &endianChecker, 1);
  return first != 0;
}

template <typename U>
inline U toBE(U v) {
  return littleEndianHost() ? byteSwap(v) : v;
}

template <typename U>
inline U toLE(U v) {
  return littleEndianHost() ? v : byteSwap(v);
}

template <typename U>
inline void putBE(U bits, char* out) {
  bits = toBE(bits);
  std::memcpy(out, &bits, sizeof bits);
}

template <typename U>
inline U getBE(char const* in) {
  U bits;
  std::memcpy(&bits, in, sizeof bits);
  return toBE(bits);
}

template <typename U>
inline void putLE(U bits, char* out) {
  bits = toLE(bits);
  std::memcpy(out, &bits, sizeof bits);
}

template <typename U>
inline U getLE(char const* in) {
  U bits;
  std::memcpy(&bits, in, sizeof bits);
  return toLE(bits);
}

// CRC-32 (zlib, start 0) as a value from 0 to 2^32-1.
Integer64 crc32Of(void const* data, size_t length);

// Reads a 4-octet big-endian count at index; fails as the count element does ("Invalid index.").
Integer32 decodeCount(std::vector<Octet> const& buffer, size_t index);
void encodeCount(std::vector<Octet>& buffer, Integer32 count);

// True for elements whose encoded length and boundary never depend on their values: the fixed-size simple
// helpers, and fixed arrays and records made only of such elements. Decoding one of them can fail only for
// want of octets, which can be checked before anything is written.
bool DtIsFixedLayout(DataElement const& element);
// True for the fixed-size simple helpers themselves (exact classes, not subclasses).
bool DtIsFixedSimple(DataElement const& element);

// Whether a fixed-layout encoding of the given length and boundary fits into the buffer from index on.
inline bool DtFixedLayoutFits(size_t bufferSize, size_t index, size_t length, unsigned int boundary) {
  if (index > bufferSize) return false;
  size_t remaining = bufferSize - index;
  size_t b = boundary > 1 ? boundary : 1;
  // From an aligned start the layout is the one measured from 0; from any other start it ends at most
  // b - 1 octets later. Boundaries are powers of two, as for all padding.
  return QORRti::alignedPadding(index, b) == 0 ? remaining >= length : remaining >= length + b - 1;
}

// Per-thread scratch buffers spare an allocation per encode and decode. A buffer in use (a helper that
// encodes or decodes another one from inside its own operation) makes the inner call use a local one.
class DtScratch {
 public:
  explicit DtScratch(int which);
  ~DtScratch();
  DtScratch(DtScratch const&) = delete;
  DtScratch& operator=(DtScratch const&) = delete;
  std::vector<Octet>& buffer() { return *myBuffer; }

 private:
  std::vector<Octet> myLocal;
  std::vector<Octet>* myBuffer;
  int myWhich;
};

// encode(VariableLengthData&) of a helper: its encodeInto on an empty buffer, stored as an owned copy.
template <typename Element>
void DtEncodeToData(Element const& element, VariableLengthData& out) {
  DtScratch scratch(0);
  std::vector<Octet>& buffer = scratch.buffer();
  buffer.reserve(element.getEncodedLength());
  element.encodeInto(buffer);
  out.setData(buffer.data(), buffer.size());
}

// encode(VariableLengthData&) for an encoding whose length is known beforehand: write(out) fills exactly
// length octets into a zeroed buffer (padding stays zero), stored as an owned copy. Small encodings are
// built on the stack, larger ones in the scratch buffer.
template <typename Writer>
void DtEncodeKnownLength(VariableLengthData& out, size_t length, Writer const& write) {
  char local[512];
  if (length <= sizeof local) {
    std::memset(local, 0, length);
    write(local);
    out.setData(local, length);
    return;
  }
  DtScratch scratch(0);
  std::vector<Octet>& buffer = scratch.buffer();
  buffer.assign(length, 0);
  write(buffer.data());
  out.setData(buffer.data(), length);
}

// decode(VariableLengthData const&) of a helper: decodeFrom position 0 of a copy of the octets.
template <typename Element>
void DtDecodeFromData(Element& element, VariableLengthData const& in) {
  DtScratch scratch(1);
  std::vector<Octet>& buffer = scratch.buffer();
  Octet const* bytes = static_cast<Octet const*>(in.data());
  if (bytes) buffer.assign(bytes, bytes + in.size());
  element.decodeFrom(buffer, 0);
}

// Checks an index that a decode is about to read from or return: it may stand at the end of the buffer (an
// element of no octets), never past it.
inline void DtCheckIndex(std::vector<Octet> const& buffer, size_t index) {
  if (index > buffer.size()) throw EncoderException(L"Invalid index.");
}

}  // namespace rti1516e
