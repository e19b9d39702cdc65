#include "DtToWString.h"

namespace QORRti {

std::wstring DtToWString(char const* text) {
  std::wstring result;
  if (!text) return result;
  for (unsigned char const* p = reinterpret_cast<unsigned char const*>(text); *p; ++p)
    result.push_back(static_cast<wchar_t>(*p));
  return result;
}

std::wstring DtToWString(DtString const& text) { return DtToWString(text.c_str()); }

}  // namespace QORRti
