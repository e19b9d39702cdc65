#pragma once

// The state of an assistant-to-assistant link as the link handshake reports it; 4 is not used.

enum DtAssistantConnectionState : unsigned int {
  DtAssistantConnectionUnknown = 0,
  DtAssistantConnectionConnected = 1,
  DtAssistantConnectionDisconnected = 2,
  DtAssistantConnectionConnecting = 3,
  DtAssistantConnectionReset = 5,
};
