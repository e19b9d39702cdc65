#pragma once

// DtRequestReflectionsReceivedInteraction comes from the table of momPlainInteractions.h.
#include "momPlainInteractions.h"
