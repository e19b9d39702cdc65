#pragma once

// DtRequestMimDataInteraction comes from the table of momPlainInteractions.h.
#include "momPlainInteractions.h"
