#pragma once

// DtRequestObjectsUpdatedInteraction comes from the table of momPlainInteractions.h.
#include "momPlainInteractions.h"
