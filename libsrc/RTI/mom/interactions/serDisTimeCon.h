#pragma once

// DtDisableTimeConstrainedInteraction comes from the table of momPlainInteractions.h.
#include "momPlainInteractions.h"
