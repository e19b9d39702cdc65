#pragma once

// whatOf for tests that call it unqualified; it needs only the standard's headers, so that tests written to the
// standard can use it.

#include "standardExceptionText.h"

using QorTest::whatOf;
