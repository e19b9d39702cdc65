#pragma once

// DtChangeInteractionOrderTypeInteraction comes from the table of momServiceTable.h.
#include "momServiceTable.h"
