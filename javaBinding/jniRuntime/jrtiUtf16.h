#pragma once

// Wide text as Java's UTF-16 code units and back: a character beyond the 16-bit range as a surrogate pair,
// anything that is no character (a lone surrogate, a value beyond U+10FFFF) as U+FFFD.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One character's code units: a surrogate pair beyond the 16-bit range.
inline void jrtiPushUtf16(std::uint32_t code, std::vector<std::uint16_t>& units) {
  if (code > 0xFFFF) {
    code -= 0x10000;
    units.push_back(static_cast<std::uint16_t>(0xD800 + (code >> 10)));
    units.push_back(static_cast<std::uint16_t>(0xDC00 + (code & 0x3FF)));
  } else {
    units.push_back(static_cast<std::uint16_t>(code));
  }
}

inline std::vector<std::uint16_t> jrtiToUtf16(std::wstring const& text) {
  std::vector<std::uint16_t> units;
  units.reserve(text.size());
  for (wchar_t c : text) {
    auto code = static_cast<std::uint32_t>(c);
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;
    jrtiPushUtf16(code, units);
  }
  return units;
}

template <class Unit>
void jrtiAppendUtf16(Unit const* units, std::size_t count, std::wstring& text) {
  text.reserve(text.size() + count);
  for (std::size_t i = 0; i < count; ++i) {
    std::uint32_t code = units[i];
    if (code >= 0xD800 && code <= 0xDBFF && i + 1 < count && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF)
      code = 0x10000 + ((code - 0xD800) << 10) + (units[++i] - 0xDC00);
    else if (code >= 0xD800 && code <= 0xDFFF)
      code = 0xFFFD;
    text.push_back(static_cast<wchar_t>(code));
  }
}

// Native text, UTF-8 as the RTI's reasons carry it, as Java's UTF-16 code units: a character of four bytes
// becomes a surrogate pair; a surrogate written on its own in three bytes (the virtual machine's modified
// UTF-8, as Java text reaches the RTI) and the two-byte zero are taken as they are; a byte that starts no
// character, or a sequence cut short or too long for its value, becomes U+FFFD.
inline std::vector<std::uint16_t> jrtiUtf8ToUtf16(char const* text) {
  std::vector<std::uint16_t> units;
  if (text == nullptr) return units;
  auto const* bytes = reinterpret_cast<unsigned char const*>(text);
  std::size_t const count = std::char_traits<char>::length(text);
  for (std::size_t i = 0; i < count;) {
    unsigned char const lead = bytes[i];
    std::size_t length = 0;
    std::uint32_t code = 0;
    std::uint32_t least = 0;
    if (lead < 0x80) {
      units.push_back(lead);
      ++i;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2, code = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3, code = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4, code = lead & 0x07, least = 0x10000;
    }
    bool whole = length != 0 && i + length <= count;
    for (std::size_t k = 1; whole && k < length; ++k) {
      if ((bytes[i + k] & 0xC0) != 0x80) whole = false;
      else code = (code << 6) | (bytes[i + k] & 0x3F);
    }
    // The zero of modified UTF-8 is the one short form taken.
    bool const zero = length == 2 && code == 0;
    if (!whole || (code < least && !zero) || code > 0x10FFFF) {
      units.push_back(0xFFFD);
      ++i;
      continue;
    }
    i += length;
    jrtiPushUtf16(code, units);
  }
  return units;
}
