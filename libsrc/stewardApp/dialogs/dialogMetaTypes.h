#pragma once

// The value types that the connection dialogs' signals carry, known to Qt's meta-type system so that they can be
// queued, spied on and kept in variants.

#include <QOR/assistant/connectionAndConfiguration.h>

#include <QMetaType>
#include <utility>

#include "assistantConnectionState.h"

using DtRtiConnectionInfoDataPair = std::pair<DtRtiConnectionInfo, DtRtiAssociatedConnectionData>;

Q_DECLARE_METATYPE(DtRtiConnectionInfoDataPair)
Q_DECLARE_METATYPE(DtRtiConnectionConfigurationInfo)
Q_DECLARE_METATYPE(DtAssistantConnectionStruct)
Q_DECLARE_METATYPE(DtAssistantConnectionState)
Q_DECLARE_METATYPE(DtAssistantInfo)

// Once per process; every dialog constructor calls it.
void DtRegisterConnectionDialogTypes();
