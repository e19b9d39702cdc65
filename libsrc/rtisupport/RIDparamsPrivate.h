#pragma once

// Shared by the parameter set's sources: the getter cache slot and the failure helpers.

#include <QOR/qzutil/qzExceptions.h>
#include <QOR/rtisupport/RIDparams.h>

#include <set>
#include <string>

struct DtRIDParameters::DtCacheSlot {
  bool myFound = false;
  DtIntRidMap::const_iterator myIntPos;
  DtFloatRidMap::const_iterator myFloatPos;
  DtStringRidMap::const_iterator myStringPos;
};

namespace QORRti {
class DtOutputStream;
}

// Shows message through the pop-up hook. While a component's own RID loads at its raised notify level, the pop-up is
// sent at the level found outside the load (information at least), so that the assistant link does not print its
// protocol dumps beside the message (issue 99).
void DtRidPopup(QORRti::DtString const& message, QORRti::DtOutputStream& stream,
                QORRti::DtString const& detail = QORRti::DtString());

// Shows message through the pop-up hook, then throws the code-N exception whose message starts with
// prefix; the place names the parameter set's source.
[[noreturn]] void DtRidPopupAndThrow(int code, QORRti::DtString const& message, QORRti::DtOutputStream& stream,
                                     char const* function, unsigned int line);

#define DT_RID_POPUP_THROW(code, message, stream) \
  DtRidPopupAndThrow((code), (message), (stream), __PRETTY_FUNCTION__, __LINE__)

// The text of an environment variable, or null when it is not set.
char const* DtRidGetEnv(char const* name);

namespace QORRti {
class DtWixEnvironment;
}

// What RID text from another component may change in env: the registered parameters and the lists the RID
// vocabulary builds. The process-wide notify level and every function stay as the receiver has them.
std::set<std::string> DtRidPeerWritableNames(QORRti::DtWixEnvironment& env);
