#pragma once

#include <QOR/qzutil/qzString.h>

#include <string>

namespace QORRti {

// One wide character per byte of the narrow text, each of the byte's value (0 to 255).
std::wstring DtToWString(char const* text);
std::wstring DtToWString(DtString const& text);

}  // namespace QORRti
