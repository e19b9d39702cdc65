#pragma once

// DtEnableAsynchronousDeliveryInteraction comes from the table of momPlainInteractions.h.
#include "momPlainInteractions.h"
