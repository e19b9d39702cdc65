#pragma once

// DtDisableAsynchronousDeliveryInteraction comes from the table of momPlainInteractions.h.
#include "momPlainInteractions.h"
