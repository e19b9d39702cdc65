#pragma once

// DtRequestUpdatesSentInteraction comes from the table of momPlainInteractions.h.
#include "momPlainInteractions.h"
