#pragma once

// The text helpers of the HLA 1.3 MOM values (momNetParamEngine13.cpp) and of the rest of the HLA 1.3 MOM:
// printf-formatted numbers, wide texts cut to 8-bit characters, tokens between separators, and numbers read by
// atol's rules.

#include <QOR/qzutil/qzString.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace DtMomText13 {

// The string's characters; an empty string may hold no buffer at all.
inline char const* chars(QORRti::DtString const& text) {
  char const* at = text.c_str();
  return at ? at : "";
}

template <typename... Args>
inline QORRti::DtString format(char const* pattern, Args... args) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, pattern, args...);
  return QORRti::DtString(buffer);
}
template <typename... Args>
inline std::string formatted(char const* pattern, Args... args) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, pattern, args...);
  return buffer;
}

// Each character's low 8 bits.
inline std::string narrow(std::wstring const& text) {
  std::string out;
  for (wchar_t c : text) out += static_cast<char>(static_cast<unsigned long>(c) & 0xFFu);
  return out;
}

// The tokens of the text between any of the separators; runs of separators count as one.
inline std::vector<std::string> tokens(QORRti::DtString const& text, char const* separators) {
  std::vector<std::string> result;
  std::string current;
  for (char const* at = chars(text); *at; ++at) {
    if (std::strchr(separators, *at)) {
      if (!current.empty()) result.push_back(current);
      current.clear();
    } else {
      current += *at;
    }
  }
  if (!current.empty()) result.push_back(current);
  return result;
}

// atol's rules without its overflow: leading white space, an optional sign, the digits that follow; the value
// wraps as the C conversion of an out-of-range long to unsigned would (so "-1" reads as all ones). atol itself
// is not called: a received text of more digits than a long holds would make its result undefined.
inline long number(char const* text) {
  while (std::isspace(static_cast<unsigned char>(*text))) ++text;
  bool negative = false;
  if (*text == '+' || *text == '-') negative = *text++ == '-';
  unsigned long value = 0;
  while (std::isdigit(static_cast<unsigned char>(*text))) value = value * 10 + static_cast<unsigned long>(*text++ - '0');
  if (negative) value = 0 - value;
  return static_cast<long>(value);
}

}  // namespace DtMomText13
