#pragma once

// A view configuration file that cannot be read (malformed, not a plain file or far too large) is moved aside to
// "<file>.bad" with a warning, so that the configuration starts from its defaults and nothing is lost.

#include <QOR/qzutil/qzFilename.h>

// The largest view configuration file read.
constexpr long theMaxViewConfigFileSize = 1l << 20;

// Returns the file name, after setting the file aside when it cannot be read.
QORRti::DtFilename DtCheckedViewConfigFile(QORRti::DtFilename const& file);
