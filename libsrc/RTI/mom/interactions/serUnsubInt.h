#pragma once

// DtUnsubscribeInteractionClassInteraction comes from the table of momServiceTable.h.
#include "momServiceTable.h"
