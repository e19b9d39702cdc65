#pragma once

// One callback manager template serves the RTI messages and the assistant messages.
#include <QOR/rtisupport/messageCallbackMgr.h>
