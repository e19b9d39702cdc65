#pragma once

// The text of a NameNotFound from a FOM look-up: it names what was looked for, so that a federate's log
// says which name its FOM lacks.

#include <QOR/qzutil/qzString.h>

#include <string>

#include "DtToWString.h"

inline std::wstring DtFomNotFoundText(char const* kind, char const* name) {
  return QORRti::DtToWString(QORRti::DtString(kind) + " \"" + (name ? name : "") + "\" not found in the FOM");
}

inline std::wstring DtFomNotFoundText(char const* kind, char const* name, QORRti::DtString const& owner) {
  return QORRti::DtToWString(QORRti::DtString(kind) + " \"" + (name ? name : "") + "\" not found in class " + owner);
}
