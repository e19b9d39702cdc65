#pragma once

// TCLAP with text options that take their whole argument, blanks included, so that "1, 2, 3" reaches a
// vector option intact. Include this instead of <tclap/CmdLine.h>.

#include <QOR/qzutil/qzString.h>
#include <tclap/ArgTraits.h>

namespace TCLAP {
template <>
struct ArgTraits<QORRti::DtString> {
  typedef StringLike ValueCategory;
};
}  // namespace TCLAP

#include <tclap/CmdLine.h>
