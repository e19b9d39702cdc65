#pragma once

// DtTimeAdvanceRequestInteraction comes from the table of momServiceTable.h.
#include "momServiceTable.h"
