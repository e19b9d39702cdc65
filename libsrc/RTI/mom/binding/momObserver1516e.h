#pragma once

// The MOM observer of the 1516-2010 build: the shared class with that generation's hooks.
#include "momObserver.h"
