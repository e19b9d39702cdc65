#pragma once

// DtFederateSaveBegunInteraction comes from the table of momPlainInteractions.h.
#include "momPlainInteractions.h"
