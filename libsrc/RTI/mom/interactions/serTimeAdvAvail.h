#pragma once

// DtTimeAdvanceRequestAvailableInteraction comes from the table of momServiceTable.h.
#include "momServiceTable.h"
