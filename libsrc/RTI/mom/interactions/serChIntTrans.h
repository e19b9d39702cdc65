#pragma once

// DtChangeInteractionTransportationTypeInteraction comes from the table of momServiceTable.h.
#include "momServiceTable.h"
