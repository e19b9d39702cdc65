#pragma once

// DtUnpublishInteractionClassInteraction comes from the table of momServiceTable.h.
#include "momServiceTable.h"
