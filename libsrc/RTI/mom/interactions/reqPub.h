#pragma once

// DtRequestPublicationsInteraction comes from the table of momPlainInteractions.h.
#include "momPlainInteractions.h"
