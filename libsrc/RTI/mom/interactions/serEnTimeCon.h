#pragma once

// DtEnableTimeConstrainedInteraction comes from the table of momPlainInteractions.h.
#include "momPlainInteractions.h"
