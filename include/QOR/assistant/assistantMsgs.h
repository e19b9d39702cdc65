#pragma once

// Every assistant message class. A kind whose row in DT_ASSISTANT_MSG_KINDS (assistantMsg.h) names a form with a
// creator has its class declared in a header included here.

#include <QOR/assistant/assistantMsg.h>
#include <QOR/assistant/assistantMsgTable.h>
#include <QOR/assistant/assistantTemplateMsg.h>
#include <QOR/assistant/assistantObserveReqMsg.h>
#include <QOR/assistant/assistantObserveRspMsg.h>
#include <QOR/assistant/assistantNetStatsMsgUpdateMsg.h>
#include <QOR/assistant/assistantNetStatsRtiAmbUpdateMsg.h>
#include <QOR/assistant/assistantNetStatsFedAmbUpdateMsg.h>
#include <QOR/assistant/assistantNetStatsObjectsUpdateMsg.h>
#include <QOR/assistant/assistantNetStatsInteractionsUpdateMsg.h>
#include <QOR/assistant/assistantNetStatsStringUpdateMsg.h>
#include <QOR/assistant/assistantNetStatsStringReqMsg.h>
#include <QOR/assistant/assistantNetStatsFomTreeUpdateMsg.h>
#include <QOR/assistant/assistantNetStatsFomUpdateMsg.h>
#include <QOR/assistant/assistantNetStatsAttrParamStringUpdateMsg.h>
#include <QOR/assistant/assistantNetStatsFomAttrParamUpdateMsg.h>
#include <QOR/assistant/assistantNetStatsInitStateRequestMsg.h>
#include <QOR/assistant/assistantMsgTails.h>
#include <QOR/assistant/assistantConnMsg.h>
#include <QOR/assistant/assistantConnQueryMsg.h>
#include <QOR/assistant/assistantRidParamsMsg.h>
#include <QOR/assistant/assistantLrcCompInfoMsg.h>
#include <QOR/assistant/assistantDorazadCompInfoMsg.h>
#include <QOR/assistant/assistantShmCompInfoMsg.h>
#include <QOR/assistant/assistantHubrelayCompInfoMsg.h>
#include <QOR/assistant/assistantNotifyMsg.h>
#include <QOR/assistant/assistantNtfyLvlUpdateMsg.h>
#include <QOR/assistant/assistantPopupMsg.h>
#include <QOR/assistant/assistantLogEnableMsg.h>
#include <QOR/assistant/assistantLogRequestMsg.h>
#include <QOR/assistant/assistantLogMsg.h>
#include <QOR/assistant/assistantNotifyObserveMsg.h>
#include <QOR/assistant/assistantExitMsg.h>
#include <QOR/assistant/assistantShutdownMsg.h>
#include <QOR/assistant/assistantCommandMsg.h>
#include <QOR/assistant/assistantShowDialogMsg.h>
#include <QOR/assistant/assistantAwaitingFwsMsg.h>
#include <QOR/assistant/assistantForwarderConnectMsg.h>
#include <QOR/assistant/assistantDeleteFederateMsg.h>
#include <QOR/assistant/assistantDeleteFederationMsg.h>
#include <QOR/assistant/assistantFederateSignalIntervalMsg.h>
#include <QOR/assistant/assistantSignalTickedMsg.h>
