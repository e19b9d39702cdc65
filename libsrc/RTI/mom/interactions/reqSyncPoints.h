#pragma once

// DtRequestSyncPointsInteraction comes from the table of momPlainInteractions.h.
#include "momPlainInteractions.h"
