#pragma once
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzString.h>

namespace QORRti {

// The text of an internal exception as a user reads it: its message without the leading names of the internal
// types and classes that raised it ("DtRtiExceptionPopup: ", "DtException: ", "DtRIDParameters:: " ...) and
// without its place in the source.
DtString DtUserMessage(DtString const& message);
DtString DtUserMessage(DtException const& e);

}  // namespace QORRti
