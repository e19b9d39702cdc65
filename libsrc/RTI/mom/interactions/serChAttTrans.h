#pragma once

// DtChangeAttributeTransportationTypeInteraction comes from the table of momServiceTable.h.
#include "momServiceTable.h"
