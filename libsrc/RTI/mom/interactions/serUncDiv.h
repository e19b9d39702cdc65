#pragma once

// DtUnconditionalAttributeOwnershipDivestitureInteraction comes from the table of momServiceTable.h.
#include "momServiceTable.h"
