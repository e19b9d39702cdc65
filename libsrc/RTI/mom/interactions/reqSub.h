#pragma once

// DtRequestSubscriptionsInteraction comes from the table of momPlainInteractions.h.
#include "momPlainInteractions.h"
