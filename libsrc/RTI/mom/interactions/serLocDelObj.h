#pragma once

// DtLocalDeleteObjectInstanceInteraction comes from the table of momServiceTable.h.
#include "momServiceTable.h"
