#pragma once

// DtChangeAttributeOrderTypeInteraction comes from the table of momServiceTable.h.
#include "momServiceTable.h"
