#pragma once

// DtDisableTimeRegulationInteraction comes from the table of momPlainInteractions.h.
#include "momPlainInteractions.h"
