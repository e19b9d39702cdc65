#include <QOR/assistant/assistantExecObserveRspMsg.h>

// The class is its layout row; the row's checks and printing come from DtAssistantTableMsg.
