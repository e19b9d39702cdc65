#pragma once

// DtPublishInteractionClassInteraction comes from the table of momServiceTable.h.
#include "momServiceTable.h"
