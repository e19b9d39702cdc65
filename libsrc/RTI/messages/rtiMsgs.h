#pragma once

// Every message class of the RTI protocol. The table rows (rtiMsgTable.h) become classes here; the
// hand-written families are included first, so that table classes can build on them.

#include "rtiMsgExtras.h"
#include "rtiMsgGen.h"
#include "deleteMsg.h"
#include "rtiMsgTable.h"

DT_RTI_MSG_CLASSES(DT_MSG_DECLARE_ROOT, DT_MSG_DECLARE_CHILD, DT_MSG_DECLARE_NONE, DT_MSG_DECLARE_NONE)
