#pragma once

// Reads a fuzz input front to back: small choices come from the first bytes, what is left is the payload.
// Reading past the end gives zeros, so every input is a valid script of choices.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qorfuzz {

class FuzzInput {
 public:
  FuzzInput(std::uint8_t const* data, std::size_t size) : myData(data), mySize(size) {}

  std::size_t remaining() const { return mySize - myPos; }
  bool empty() const { return myPos == mySize; }

  std::uint8_t byte() { return myPos < mySize ? myData[myPos++] : 0; }
  bool flag() { return (byte() & 1) != 0; }
  // A value in [0, count); count must be positive.
  unsigned int choose(unsigned int count) { return byte() % count; }
  std::uint32_t u32() {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 8) | byte();
    return v;
  }

  // The next n bytes (fewer at the end).
  std::vector<std::uint8_t> bytes(std::size_t n) {
    if (n > remaining()) n = remaining();
    std::vector<std::uint8_t> out(myData + myPos, myData + myPos + n);
    myPos += n;
    return out;
  }
  // A run whose length is the next byte.
  std::vector<std::uint8_t> shortBytes() { return bytes(byte()); }
  std::vector<std::uint8_t> rest() { return bytes(remaining()); }
  std::string restText() {
    std::vector<std::uint8_t> r = rest();
    return std::string(r.begin(), r.end());
  }

 private:
  std::uint8_t const* myData;
  std::size_t mySize;
  std::size_t myPos = 0;
};

// Splits text at NUL bytes into at most maxParts parts (the last keeps any further NULs replaced by blanks),
// so that one input can describe several loads in a row.
inline std::vector<std::string> splitAtNul(std::uint8_t const* data, std::size_t size, std::size_t maxParts) {
  std::vector<std::string> parts(1);
  for (std::size_t i = 0; i < size; ++i) {
    char c = static_cast<char>(data[i]);
    if (c == '\0') {
      if (parts.size() < maxParts) {
        parts.emplace_back();
        continue;
      }
      c = ' ';
    }
    parts.back() += c;
  }
  return parts;
}

}  // namespace qorfuzz
