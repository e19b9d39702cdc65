#pragma once

#include <QOR/qzutil/qzString.h>

// Why the last DtConnectionMgr::create() on this thread made no manager, in the words the operator was shown;
// empty after one that made one. The ambassador gives it to the federate with its exception.
QORRti::DtString const& DtConnectionMgrLastFailure();
