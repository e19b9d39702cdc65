#pragma once

// Shared machinery of the encoding helpers: big- and little-endian octet codecs, the CRC-32 hash and the
// guard that keeps a composite unchanged when its decoding fails part-way.

#include <RTI/encoding/DataElement.h>
#include <RTI/encoding/EncodingConfig.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace rti1516e {

template <typename U>
inline void putBE(U bits, char* out) {
  for (size_t i = 0; i < sizeof(U); ++i) out[i] = static_cast<char>(bits >> (8 * (sizeof(U) - 1 - i)));
}

template <typename U>
inline U getBE(char const* in) {
  U bits = 0;
  for (size_t i = 0; i < sizeof(U); ++i) bits = static_cast<U>((bits << 8) | static_cast<unsigned char>(in[i]));
  return bits;
}

template <typename U>
inline void putLE(U bits, char* out) {
  for (size_t i = 0; i < sizeof(U); ++i) out[i] = static_cast<char>(bits >> (8 * i));
}

template <typename U>
inline U getLE(char const* in) {
  U bits = 0;
  for (size_t i = sizeof(U); i-- > 0;) bits = static_cast<U>((bits << 8) | static_cast<unsigned char>(in[i]));
  return bits;
}

// CRC-32 (zlib, start 0) as a value from 0 to 2^32-1.
Integer64 crc32Of(void const* data, size_t length);

// Reads a 4-octet big-endian count at index; fails as the count element does ("Invalid index.").
Integer32 decodeCount(std::vector<Octet> const& buffer, size_t index);
void encodeCount(std::vector<Octet>& buffer, Integer32 count);

// Runs a decode so that, when it fails, the element reads as before: the outermost decode of a thread takes
// a snapshot of the element's encoding and decodes it back after a failure. Nested decodes run unguarded.
template <typename Body>
size_t guardedDecode(DataElement& element, Body const& body);

class DtDecodeDepth {
 public:
  DtDecodeDepth() { ++theDepth; }
  ~DtDecodeDepth() { --theDepth; }
  DtDecodeDepth(DtDecodeDepth const&) = delete;
  DtDecodeDepth& operator=(DtDecodeDepth const&) = delete;
  static bool outermost() { return theDepth == 0; }

 private:
  static thread_local int theDepth;
};

template <typename Body>
size_t guardedDecode(DataElement& element, Body const& body) {
  if (!DtDecodeDepth::outermost()) return body();
  DtDecodeDepth depth;
  // Reused per thread: only the outermost decode of a thread takes a snapshot.
  static thread_local std::vector<Octet> snapshot;
  snapshot.clear();
  element.encodeInto(snapshot);
  try {
    return body();
  } catch (EncoderException const&) {
    element.decodeFrom(snapshot, 0);
    throw;
  }
}

}  // namespace rti1516e
