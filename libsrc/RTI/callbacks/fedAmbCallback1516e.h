#pragma once

// The callback records of the 1516-2010 build (and of the HLA 1.3 engine); both 1516 builds share their
// definition.
#include "fedAmbCallbackRecords.h"
