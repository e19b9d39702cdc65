#pragma once

#include <QOR/assistant/assistantShowDialogMsg.h>
#include <QOR/assistant/assistantShutdownMsg.h>
#include <QOR/assistant/stewardClient.h>

// What a tool asks an assistant to do: the command type, the target component id, federation and federate.
struct DtStewardCommand {
  int commandType = 0;
  int targetAssistantCompId = 0;
  int targetFederationHandle = 0;
  int targetFederateHandle = 0;
};

// The client through which the assistant application and the rti tool reach an assistant that already runs. It
// never starts the assistant program, prints nothing when none answers, and says goodbye when it goes.
class DtStewardToAssistantClient : public DtStewardClient {
 public:
  explicit DtStewardToAssistantClient(int clientPort);
  ~DtStewardToAssistantClient() override;

  void sendClientInfo() override {}
  virtual bool sendShowDialogMsg(DtAssistantShowDialogMsg::DtAssistantShowDialogEnum dialog);
  // Force-shutdown exactly for DtForceShutdown.
  virtual void sendShutdownMessage(DtAssistantShutdownMsg::DtShutdownEnum how);
  virtual void sendCommandMessage(DtStewardCommand const& command);
  // The answer's text, or "" when no answer came.
  virtual QORRti::DtString sendInteractiveCommandMessage(DtStewardCommand const& command);
};
