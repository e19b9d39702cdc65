/*
 * Widens narrow text byte by byte; the DtString overload goes through the C string pointer, so it
 * ends at the first NUL byte.
 */
#include "DtToWString.h"

namespace QORRti {

std::wstring DtToWString(char const* text) {
  std::wstring result;
  // A null pointer gives an empty string.
  if (!text) return result;
  for (unsigned char const* p = reinterpret_cast<unsigned char const*>(text); *p; ++p)
    result.push_back(static_cast<wchar_t>(*p));
  return result;
}

std::wstring DtToWString(DtString const& text) { return DtToWString(text.c_str()); }

std::wstring DtToWString(std::string const& text) {
  std::wstring result;
  result.reserve(text.size());
  for (char c : text) result.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
  return result;
}

}  // namespace QORRti
