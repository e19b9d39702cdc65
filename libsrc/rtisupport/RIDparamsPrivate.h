#pragma once

// Shared by the parameter set's sources: the getter cache slot and the failure helpers.

#include <QOR/qzutil/qzExceptions.h>
#include <QOR/rtisupport/RIDparams.h>

struct DtRIDParameters::DtCacheSlot {
  bool myFound = false;
  DtIntRidMap::const_iterator myIntPos;
  DtFloatRidMap::const_iterator myFloatPos;
  DtStringRidMap::const_iterator myStringPos;
};

namespace QORRti {
class DtOutputStream;
}

// Shows message through the pop-up hook, then throws the code-N exception whose message starts with
// prefix; the place names the parameter set's source.
[[noreturn]] void DtRidPopupAndThrow(int code, QORRti::DtString const& message, QORRti::DtOutputStream& stream,
                                     char const* function, unsigned int line);

#define DT_RID_POPUP_THROW(code, message, stream) \
  DtRidPopupAndThrow((code), (message), (stream), __PRETTY_FUNCTION__, __LINE__)

// The text of an environment variable, or null when it is not set.
char const* DtRidGetEnv(char const* name);
