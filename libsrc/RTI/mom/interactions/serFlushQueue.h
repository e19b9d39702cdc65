#pragma once

// DtFlushQueueRequestInteraction comes from the table of momServiceTable.h.
#include "momServiceTable.h"
