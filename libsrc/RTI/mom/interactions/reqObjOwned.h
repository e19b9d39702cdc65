#pragma once

// DtRequestObjectsOwnedInteraction comes from the table of momPlainInteractions.h.
#include "momPlainInteractions.h"
