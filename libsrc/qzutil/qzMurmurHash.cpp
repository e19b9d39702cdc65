#include <QOR/qzutil/qzMurmurHash.h>

#include <cstring>

namespace QORRti {

namespace {

// Blocks are copied out so that unaligned input is read safely.
inline std::uint32_t block32(std::uint8_t const* p, int i) {
  std::uint32_t v;
  std::memcpy(&v, p + 4 * static_cast<std::ptrdiff_t>(i), sizeof v);
  return v;
}

inline std::uint64_t block64(std::uint8_t const* p, int i) {
  std::uint64_t v;
  std::memcpy(&v, p + 8 * static_cast<std::ptrdiff_t>(i), sizeof v);
  return v;
}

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

}  // namespace

std::uint32_t rotl32(std::uint32_t x, std::int8_t r) {
  r &= 31;
  return r ? (x << r) | (x >> (32 - r)) : x;
}

std::uint64_t rotl64(std::uint64_t x, std::int8_t r) {
  r &= 63;
  return r ? (x << r) | (x >> (64 - r)) : x;
}

void MurmurHash3_x86_32(void const* key, int len, std::uint32_t seed, void* out) {
  auto const* data = static_cast<std::uint8_t const*>(key);
  if (len < 0) len = 0;
  int const nblocks = len / 4;
  std::uint32_t h1 = seed;
  std::uint32_t const c1 = 0xcc9e2d51u;
  std::uint32_t const c2 = 0x1b873593u;

  for (int i = 0; i < nblocks; ++i) {
    std::uint32_t k1 = block32(data, i);
    k1 *= c1;
    k1 = rotl32(k1, 15);
    k1 *= c2;
    h1 ^= k1;
    h1 = rotl32(h1, 13);
    h1 = h1 * 5 + 0xe6546b64u;
  }

  std::uint8_t const* tail = data + nblocks * 4;
  std::uint32_t k1 = 0;
  switch (len & 3) {
    case 3:
      k1 ^= static_cast<std::uint32_t>(tail[2]) << 16;
      [[fallthrough]];
    case 2:
      k1 ^= static_cast<std::uint32_t>(tail[1]) << 8;
      [[fallthrough]];
    case 1:
      k1 ^= tail[0];
      k1 *= c1;
      k1 = rotl32(k1, 15);
      k1 *= c2;
      h1 ^= k1;
  }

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
    std::uint32_t k1 = block32(data, i * 4 + 0);
    std::uint32_t k2 = block32(data, i * 4 + 1);
    std::uint32_t k3 = block32(data, i * 4 + 2);
    std::uint32_t k4 = block32(data, i * 4 + 3);

    k1 *= c1;
    k1 = rotl32(k1, 15);
    k1 *= c2;
    h1 ^= k1;
    h1 = rotl32(h1, 19);
    h1 += h2;
    h1 = h1 * 5 + 0x561ccd1bu;
    k2 *= c2;
    k2 = rotl32(k2, 16);
    k2 *= c3;
    h2 ^= k2;
    h2 = rotl32(h2, 17);
    h2 += h3;
    h2 = h2 * 5 + 0x0bcaa747u;
    k3 *= c3;
    k3 = rotl32(k3, 17);
    k3 *= c4;
    h3 ^= k3;
    h3 = rotl32(h3, 15);
    h3 += h4;
    h3 = h3 * 5 + 0x96cd1c35u;
    k4 *= c4;
    k4 = rotl32(k4, 18);
    k4 *= c1;
    h4 ^= k4;
    h4 = rotl32(h4, 13);
    h4 += h1;
    h4 = h4 * 5 + 0x32ac3b17u;
  }

  std::uint8_t const* tail = data + nblocks * 16;
  std::uint32_t k1 = 0, k2 = 0, k3 = 0, k4 = 0;
  switch (len & 15) {
    case 15:
      k4 ^= static_cast<std::uint32_t>(tail[14]) << 16;
      [[fallthrough]];
    case 14:
      k4 ^= static_cast<std::uint32_t>(tail[13]) << 8;
      [[fallthrough]];
    case 13:
      k4 ^= static_cast<std::uint32_t>(tail[12]) << 0;
      k4 *= c4;
      k4 = rotl32(k4, 18);
      k4 *= c1;
      h4 ^= k4;
      [[fallthrough]];
    case 12:
      k3 ^= static_cast<std::uint32_t>(tail[11]) << 24;
      [[fallthrough]];
    case 11:
      k3 ^= static_cast<std::uint32_t>(tail[10]) << 16;
      [[fallthrough]];
    case 10:
      k3 ^= static_cast<std::uint32_t>(tail[9]) << 8;
      [[fallthrough]];
    case 9:
      k3 ^= static_cast<std::uint32_t>(tail[8]) << 0;
      k3 *= c3;
      k3 = rotl32(k3, 17);
      k3 *= c4;
      h3 ^= k3;
      [[fallthrough]];
    case 8:
      k2 ^= static_cast<std::uint32_t>(tail[7]) << 24;
      [[fallthrough]];
    case 7:
      k2 ^= static_cast<std::uint32_t>(tail[6]) << 16;
      [[fallthrough]];
    case 6:
      k2 ^= static_cast<std::uint32_t>(tail[5]) << 8;
      [[fallthrough]];
    case 5:
      k2 ^= static_cast<std::uint32_t>(tail[4]) << 0;
      k2 *= c2;
      k2 = rotl32(k2, 16);
      k2 *= c3;
      h2 ^= k2;
      [[fallthrough]];
    case 4:
      k1 ^= static_cast<std::uint32_t>(tail[3]) << 24;
      [[fallthrough]];
    case 3:
      k1 ^= static_cast<std::uint32_t>(tail[2]) << 16;
      [[fallthrough]];
    case 2:
      k1 ^= static_cast<std::uint32_t>(tail[1]) << 8;
      [[fallthrough]];
    case 1:
      k1 ^= static_cast<std::uint32_t>(tail[0]) << 0;
      k1 *= c1;
      k1 = rotl32(k1, 15);
      k1 *= c2;
      h1 ^= k1;
  }

  std::uint32_t const ulen = static_cast<std::uint32_t>(len);
  h1 ^= ulen;
  h2 ^= ulen;
  h3 ^= ulen;
  h4 ^= ulen;
  h1 += h2;
  h1 += h3;
  h1 += h4;
  h2 += h1;
  h3 += h1;
  h4 += h1;
  h1 = fmix32(h1);
  h2 = fmix32(h2);
  h3 = fmix32(h3);
  h4 = fmix32(h4);
  h1 += h2;
  h1 += h3;
  h1 += h4;
  h2 += h1;
  h3 += h1;
  h4 += h1;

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
    std::uint64_t k1 = block64(data, i * 2 + 0);
    std::uint64_t k2 = block64(data, i * 2 + 1);
    k1 *= c1;
    k1 = rotl64(k1, 31);
    k1 *= c2;
    h1 ^= k1;
    h1 = rotl64(h1, 27);
    h1 += h2;
    h1 = h1 * 5 + 0x52dce729u;
    k2 *= c2;
    k2 = rotl64(k2, 33);
    k2 *= c1;
    h2 ^= k2;
    h2 = rotl64(h2, 31);
    h2 += h1;
    h2 = h2 * 5 + 0x38495ab5u;
  }

  std::uint8_t const* tail = data + nblocks * 16;
  std::uint64_t k1 = 0, k2 = 0;
  switch (len & 15) {
    case 15:
      k2 ^= static_cast<std::uint64_t>(tail[14]) << 48;
      [[fallthrough]];
    case 14:
      k2 ^= static_cast<std::uint64_t>(tail[13]) << 40;
      [[fallthrough]];
    case 13:
      k2 ^= static_cast<std::uint64_t>(tail[12]) << 32;
      [[fallthrough]];
    case 12:
      k2 ^= static_cast<std::uint64_t>(tail[11]) << 24;
      [[fallthrough]];
    case 11:
      k2 ^= static_cast<std::uint64_t>(tail[10]) << 16;
      [[fallthrough]];
    case 10:
      k2 ^= static_cast<std::uint64_t>(tail[9]) << 8;
      [[fallthrough]];
    case 9:
      k2 ^= static_cast<std::uint64_t>(tail[8]) << 0;
      k2 *= c2;
      k2 = rotl64(k2, 33);
      k2 *= c1;
      h2 ^= k2;
      [[fallthrough]];
    case 8:
      k1 ^= static_cast<std::uint64_t>(tail[7]) << 56;
      [[fallthrough]];
    case 7:
      k1 ^= static_cast<std::uint64_t>(tail[6]) << 48;
      [[fallthrough]];
    case 6:
      k1 ^= static_cast<std::uint64_t>(tail[5]) << 40;
      [[fallthrough]];
    case 5:
      k1 ^= static_cast<std::uint64_t>(tail[4]) << 32;
      [[fallthrough]];
    case 4:
      k1 ^= static_cast<std::uint64_t>(tail[3]) << 24;
      [[fallthrough]];
    case 3:
      k1 ^= static_cast<std::uint64_t>(tail[2]) << 16;
      [[fallthrough]];
    case 2:
      k1 ^= static_cast<std::uint64_t>(tail[1]) << 8;
      [[fallthrough]];
    case 1:
      k1 ^= static_cast<std::uint64_t>(tail[0]) << 0;
      k1 *= c1;
      k1 = rotl64(k1, 31);
      k1 *= c2;
      h1 ^= k1;
  }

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
