#pragma once

// DtNextEventRequestInteraction comes from the table of momServiceTable.h.
#include "momServiceTable.h"
