#pragma once

// DtFederateRestoreCompleteInteraction comes from the table of momServiceTable.h.
#include "momServiceTable.h"
