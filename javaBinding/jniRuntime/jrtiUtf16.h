#pragma once

// Wide text as Java's UTF-16 code units and back: a character beyond the 16-bit range as a surrogate pair,
// anything that is no character (a lone surrogate, a value beyond U+10FFFF) as U+FFFD.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

inline std::vector<std::uint16_t> jrtiToUtf16(std::wstring const& text) {
  std::vector<std::uint16_t> units;
  units.reserve(text.size());
  for (wchar_t c : text) {
    auto code = static_cast<std::uint32_t>(c);
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;
    if (code > 0xFFFF) {
      code -= 0x10000;
      units.push_back(static_cast<std::uint16_t>(0xD800 + (code >> 10)));
      units.push_back(static_cast<std::uint16_t>(0xDC00 + (code & 0x3FF)));
    } else {
      units.push_back(static_cast<std::uint16_t>(code));
    }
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
