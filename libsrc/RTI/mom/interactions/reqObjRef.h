#pragma once

// DtRequestObjectsReflectedInteraction comes from the table of momPlainInteractions.h.
#include "momPlainInteractions.h"
