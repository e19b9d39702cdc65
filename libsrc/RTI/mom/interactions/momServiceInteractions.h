#pragma once

// Every service interaction class of momServiceList.h, complete, for the factory, the MOM manager's handlers and
// the service performer: those of the tables and those written out.

#include "momPlainInteractions.h"
#include "momServiceList.h"
#include "momServiceTable.h"
#include "serDelObj.h"
#include "serEnTimeReg.h"
#include "serModLook.h"
#include "serPubObj.h"
#include "serResign.h"
#include "serSubInt.h"
#include "serSubObj.h"
#include "serSyncAch.h"
#include "serUnpubObj.h"
#include "serUnsubObj.h"
