#pragma once

// DtNextEventRequestAvailableInteraction comes from the table of momServiceTable.h.
#include "momServiceTable.h"
