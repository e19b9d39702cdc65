#pragma once

// The message classes written by hand (HAND rows of the message table).

#include "valueMsgs.h"
#include "rtiTemplateMsg.h"
