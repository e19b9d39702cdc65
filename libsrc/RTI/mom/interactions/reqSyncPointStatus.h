#pragma once

// DtRequestSyncPointStatusInteraction comes from the table of momPlainInteractions.h.
#include "momPlainInteractions.h"
