#pragma once

// Every assistant message class. A kind whose row in DT_ASSISTANT_MSG_KINDS (assistantMsg.h) names a form with a
// creator has its class declared in a header included here.

#include <QOR/assistant/assistantMsg.h>
#include <QOR/assistant/assistantMsgTable.h>
#include <QOR/assistant/assistantTemplateMsg.h>
#include <QOR/assistant/assistantStateObserveMsg.h>
#include <QOR/assistant/assistantFederationStateMsg.h>
#include <QOR/assistant/assistantFederateStateMsg.h>
#include <QOR/assistant/assistantTimeStateMsg.h>
#include <QOR/assistant/assistantSyncPtUpdateMsg.h>
#include <QOR/assistant/assistantExecStateMsg.h>
#include <QOR/assistant/assistantExecObserveRspMsg.h>
#include <QOR/assistant/assistantForwarderStateMsg.h>
#include <QOR/assistant/assistantChangeLatencyTestModeMsg.h>
#include <QOR/assistant/assistantLatencyReportMsg.h>
#include <QOR/assistant/assistantTestMgrStatusMsg.h>
#include <QOR/assistant/assistantNetworkTestEnableMsg.h>
