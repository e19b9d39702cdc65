#pragma once

#include <cstdint>

namespace QORRti {

// The published MurmurHash3 functions (32-bit blocks read in host order); outputs of 4, 16 and 16 bytes.
std::uint32_t rotl32(std::uint32_t x, std::int8_t r);
std::uint64_t rotl64(std::uint64_t x, std::int8_t r);

void MurmurHash3_x86_32(void const* key, int len, std::uint32_t seed, void* out);
void MurmurHash3_x86_128(void const* key, int len, std::uint32_t seed, void* out);
void MurmurHash3_x64_128(void const* key, int len, std::uint32_t seed, void* out);

}  // namespace QORRti
