#pragma once

// The connection managers reach the test manager through its four message hooks.
#include "testManager.h"
