#pragma once

// The message classes written by hand (HAND rows of the message table).

#include "rtiTemplateMsg.h"
#include "valueMsgs.h"
