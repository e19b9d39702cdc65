#pragma once

// Every assistant message class. A kind whose row in DT_ASSISTANT_MSG_KINDS (assistantMsg.h) names a form with a
// creator has its class declared in a header included here.

#include <QOR/assistant/assistantMsg.h>
#include <QOR/assistant/assistantMsgTable.h>
#include <QOR/assistant/assistantTemplateMsg.h>
#include <QOR/assistant/assistantQueryMsg.h>
#include <QOR/assistant/assistantInfoMsg.h>
#include <QOR/assistant/assistantLightweightInfoMsg.h>
#include <QOR/assistant/assistantRemovalMsg.h>
#include <QOR/assistant/assistantStartDorazadMsg.h>
#include <QOR/assistant/assistantToAssistantConnectionMsg.h>
#include <QOR/assistant/assistantFederateReqMsg.h>
#include <QOR/assistant/assistantFederateRespMsg.h>
