#pragma once

#include <QOR/wix/dtlObj.h>

namespace QORRti {

// Reads and evaluates every form of text in frame. A failure is reported on DtWarn as an expression load's and
// gives an empty result with ok false; ok is true when the text ran to its end.
DtlObjPtr DtlEvalExprText(const char* text, const DtlObjPtr& frame, bool* ok);

}  // namespace QORRti
