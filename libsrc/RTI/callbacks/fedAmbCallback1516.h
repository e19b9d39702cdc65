#pragma once

// The callback records of the 1516-2000 build; both 1516 builds share their definition.
#include "fedAmbCallbackRecords.h"
