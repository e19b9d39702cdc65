#pragma once

// The toolkit's name for the types the views' signals carry, so that they can be queued and watched.

#include <QOR/assistant/assistantConnectionInfo.h>
#include <QOR/qzutil/qzString.h>

#include <QMetaType>

Q_DECLARE_METATYPE(QORRti::DtString)
Q_DECLARE_METATYPE(DtRtiConnectionInfo)
