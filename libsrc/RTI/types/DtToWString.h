#pragma once

#include <QOR/qzutil/qzString.h>

#include <string>

namespace QORRti {

// One wide character per byte of the narrow text, each of the byte's value (0 to 255). The bytes are widened
// without their sign: a negative wide character is no character for the wide streams and conversions a federate
// hands the text to, while the narrowing back (the low 8 bits) gives the same bytes either way.
std::wstring DtToWString(char const* text);
std::wstring DtToWString(DtString const& text);
// Every byte, NUL bytes included: values and tags are no C strings.
std::wstring DtToWString(std::string const& text);

}  // namespace QORRti
