/*
 * Computes MurmurHash3 over a byte range and a seed, as one 32-bit result or as a 128-bit result
 * built from 32-bit or 64-bit lanes. Each variant folds the whole blocks into its lanes, then the
 * leftover bytes, then the length, and ends with a mixing step before the result is copied to the
 * caller's buffer. Blocks and results keep the host's byte order, while leftover bytes are put
 * together little end first. Nothing is kept between calls.
 */
#include <QOR/qzutil/qzMurmurHash.h>

#include <cstring>

namespace QORRti {

namespace {

// Blocks are copied out so that unaligned input is read safely.
inline std::uint32_t block32(std::uint8_t const* p, int i) {
  std::uint32_t v;
  // The index is widened before use, so the byte offset is worked out in ptrdiff_t rather than
  // int.
  std::memcpy(&v, p + 4 * static_cast<std::ptrdiff_t>(i), sizeof v);
  return v;
}

inline std::uint64_t block64(std::uint8_t const* p, int i) {
  std::uint64_t v;
  std::memcpy(&v, p + 8 * static_cast<std::ptrdiff_t>(i), sizeof v);
  return v;
}

// Every step can be undone (xor with a shift, multiplication by an odd number), so distinct inputs
// stay distinct. Zero maps to zero.
inline std::uint32_t fmix32(std::uint32_t h) {
  h ^= h >> 16;
  h *= 0x85ebca6bu;
  h ^= h >> 13;
  h *= 0xc2b2ae35u;
  h ^= h >> 16;
  return h;
}

inline std::uint64_t fmix64(std::uint64_t k) {
  k ^= k >> 33;
  k *= 0xff51afd7ed558ccdull;
  k ^= k >> 33;
  k *= 0xc4ceb9fe1a85ec53ull;
  k ^= k >> 33;
  return k;
}

// One key lane mixed before it is folded into its hash lane.
template <class T, class Rot>
inline T mixKey(T k, T ca, int r, T cb, Rot rot) {
  k *= ca;
  k = rot(k, static_cast<std::int8_t>(r));
  return k * cb;
}

// Lane `lane` of the last partial block: its bytes below `rem`, little end first.
template <class T>
inline T tailLane(std::uint8_t const* tail, int rem, int lane) {
  // With 32-bit lanes and rem 13, lane 3 runs from 12 to 13 and takes one byte, while lane 2 takes
  // its full four. The cast to T before the shift matters for 64-bit lanes, where a byte promoted
  // to int could not be shifted by 32 or more.
  int const width = static_cast<int>(sizeof(T));
  int const from = lane * width;
  int const to = rem < from + width ? rem : from + width;
  T k = 0;
  for (int j = from; j < to; ++j) k ^= static_cast<T>(tail[j]) << (8 * (j - from));
  return k;
}

}  // namespace

std::uint32_t rotl32(std::uint32_t x, std::int8_t r) {
  // Masking brings any count into 0 to 31, so -1 becomes 31. Zero is split off because a shift by
  // the full 32 bits is undefined.
  r &= 31;
  return r ? (x << r) | (x >> (32 - r)) : x;
}

std::uint64_t rotl64(std::uint64_t x, std::int8_t r) {
  r &= 63;
  return r ? (x << r) | (x >> (64 - r)) : x;
}

void MurmurHash3_x86_32(void const* key, int len, std::uint32_t seed, void* out) {
  auto const* data = static_cast<std::uint8_t const*>(key);
  // A negative length counts as empty; then no key byte is read and the result depends on the seed
  // alone.
  if (len < 0) len = 0;
  int const nblocks = len / 4;
  std::uint32_t h1 = seed;
  std::uint32_t const c1 = 0xcc9e2d51u;
  std::uint32_t const c2 = 0x1b873593u;

  for (int i = 0; i < nblocks; ++i) {
    h1 ^= mixKey(block32(data, i), c1, 15, c2, rotl32);
    h1 = rotl32(h1, 13) * 5 + 0xe6546b64u;
  }

  std::uint8_t const* tail = data + nblocks * 4;
  // For len 11 there are two blocks, the tail starts at byte 8 and rem is 3.
  int const rem = len & 3;
  if (rem > 0) h1 ^= mixKey(tailLane<std::uint32_t>(tail, rem, 0), c1, 15, c2, rotl32);

  // A tail of zero bytes leaves h1 unchanged, so only the length tells such inputs apart.
  h1 ^= static_cast<std::uint32_t>(len);
  h1 = fmix32(h1);
  std::memcpy(out, &h1, sizeof h1);
}

void MurmurHash3_x86_128(void const* key, int len, std::uint32_t seed, void* out) {
  auto const* data = static_cast<std::uint8_t const*>(key);
  if (len < 0) len = 0;
  int const nblocks = len / 16;
  std::uint32_t h1 = seed, h2 = seed, h3 = seed, h4 = seed;
  std::uint32_t const c1 = 0x239b961bu;
  std::uint32_t const c2 = 0xab0e9789u;
  std::uint32_t const c3 = 0x38b34ae5u;
  std::uint32_t const c4 = 0xa1e38b93u;

  for (int i = 0; i < nblocks; ++i) {
    // The order of these steps is part of the result: h1 takes h2 from the previous block, while
    // h4 takes the h1 just updated.
    h1 ^= mixKey(block32(data, i * 4 + 0), c1, 15, c2, rotl32);
    h1 = (rotl32(h1, 19) + h2) * 5 + 0x561ccd1bu;
    h2 ^= mixKey(block32(data, i * 4 + 1), c2, 16, c3, rotl32);
    h2 = (rotl32(h2, 17) + h3) * 5 + 0x0bcaa747u;
    h3 ^= mixKey(block32(data, i * 4 + 2), c3, 17, c4, rotl32);
    h3 = (rotl32(h3, 15) + h4) * 5 + 0x96cd1c35u;
    h4 ^= mixKey(block32(data, i * 4 + 3), c4, 18, c1, rotl32);
    h4 = (rotl32(h4, 13) + h1) * 5 + 0x32ac3b17u;
  }

  std::uint8_t const* tail = data + nblocks * 16;
  int const rem = len & 15;
  // A lane has bytes only when rem passes its start: rem 9 gives one byte to h3 and four each to
  // h2 and h1.
  if (rem > 12) h4 ^= mixKey(tailLane<std::uint32_t>(tail, rem, 3), c4, 18, c1, rotl32);
  if (rem > 8) h3 ^= mixKey(tailLane<std::uint32_t>(tail, rem, 2), c3, 17, c4, rotl32);
  if (rem > 4) h2 ^= mixKey(tailLane<std::uint32_t>(tail, rem, 1), c2, 16, c3, rotl32);
  if (rem > 0) h1 ^= mixKey(tailLane<std::uint32_t>(tail, rem, 0), c1, 15, c2, rotl32);

  std::uint32_t const ulen = static_cast<std::uint32_t>(len);
  h1 ^= ulen;
  h2 ^= ulen;
  h3 ^= ulen;
  h4 ^= ulen;
  h1 += h2 + h3 + h4;
  h2 += h1;
  h3 += h1;
  h4 += h1;
  h1 = fmix32(h1);
  h2 = fmix32(h2);
  h3 = fmix32(h3);
  h4 = fmix32(h4);
  h1 += h2 + h3 + h4;
  h2 += h1;
  h3 += h1;
  h4 += h1;

  // The caller's buffer must hold 16 bytes; memcpy asks no alignment of it.
  std::uint32_t const result[4] = {h1, h2, h3, h4};
  std::memcpy(out, result, sizeof result);
}

void MurmurHash3_x64_128(void const* key, int len, std::uint32_t seed, void* out) {
  auto const* data = static_cast<std::uint8_t const*>(key);
  if (len < 0) len = 0;
  int const nblocks = len / 16;
  std::uint64_t h1 = seed, h2 = seed;
  std::uint64_t const c1 = 0x87c37b91114253d5ull;
  std::uint64_t const c2 = 0x4cf5ad432745937full;

  for (int i = 0; i < nblocks; ++i) {
    h1 ^= mixKey(block64(data, i * 2 + 0), c1, 31, c2, rotl64);
    h1 = (rotl64(h1, 27) + h2) * 5 + 0x52dce729u;
    h2 ^= mixKey(block64(data, i * 2 + 1), c2, 33, c1, rotl64);
    h2 = (rotl64(h2, 31) + h1) * 5 + 0x38495ab5u;
  }

  std::uint8_t const* tail = data + nblocks * 16;
  int const rem = len & 15;
  if (rem > 8) h2 ^= mixKey(tailLane<std::uint64_t>(tail, rem, 1), c2, 33, c1, rotl64);
  if (rem > 0) h1 ^= mixKey(tailLane<std::uint64_t>(tail, rem, 0), c1, 31, c2, rotl64);

  std::uint64_t const ulen = static_cast<std::uint64_t>(len);
  h1 ^= ulen;
  h2 ^= ulen;
  h1 += h2;
  h2 += h1;
  h1 = fmix64(h1);
  h2 = fmix64(h2);
  h1 += h2;
  h2 += h1;

  std::uint64_t const result[2] = {h1, h2};
  std::memcpy(out, result, sizeof result);
}

}  // namespace QORRti
