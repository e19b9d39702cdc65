#pragma once

// Bytes of assistant messages for the message tests: a message's wire image, hex text and an aligned receive
// buffer as a socket fills it.

#include <QOR/assistant/assistantMsg.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using Bytes = std::vector<unsigned char>;

inline Bytes bytesOf(DtAssistantMsg const& m) {
  auto const* p = reinterpret_cast<unsigned char const*>(m.netRep());
  return Bytes(p, p + m.length());
}

// Hex text "0000001a 00000000 ..." with blanks ignored.
inline Bytes hex(std::string const& text) {
  Bytes out;
  std::string digits;
  for (char c : text)
    if (c != ' ') digits += c;
  for (std::size_t i = 0; i + 1 < digits.size(); i += 2) out.push_back(std::stoi(digits.substr(i, 2), nullptr, 16));
  return out;
}

inline std::string hexOf(Bytes const& b) {
  std::string s;
  char two[3];
  for (unsigned char c : b) std::snprintf(two, sizeof two, "%02x", c), s += two;
  return s;
}

// An aligned receive buffer holding a copy of the bytes, as a socket's.
struct Received {
  explicit Received(Bytes const& b) : store(b.size() / 8 + 2), size(b.size()) {
    std::memcpy(store.data(), b.data(), b.size());
  }
  char* data() { return reinterpret_cast<char*>(store.data()); }
  std::vector<unsigned long> store;
  std::size_t size;
};
