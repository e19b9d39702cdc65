#pragma once

#include <QOR/qzutil/qzPrint.h>

// A fixed line on the debug stream; a silent stream is not even handed the text (the grant path writes several).
inline void dtTimeDebugLine(char const* text) {
  if (QORRti::DtDebug.okToPrint()) QORRti::DtDebug << text;
}
