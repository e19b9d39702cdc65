#pragma once

// DtFederateSaveCompleteInteraction comes from the table of momServiceTable.h.
#include "momServiceTable.h"
