#include <QOR/assistant/assistantNetworkTestEnableMsg.h>

// The class is its layout row; the row's checks and printing come from DtAssistantTableMsg.
