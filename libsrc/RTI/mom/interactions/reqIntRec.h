#pragma once

// DtRequestInteractionsReceivedInteraction comes from the table of momPlainInteractions.h.
#include "momPlainInteractions.h"
