#pragma once

// DtRequestInteractionsSentInteraction comes from the table of momPlainInteractions.h.
#include "momPlainInteractions.h"
