#pragma once

// The MOM callback wrapper of the 1516-2010 build: the shared class with that generation's callbacks.
#include "momWrapper.h"
