#pragma once

#include <QOR/assistant/assistantShowDialogMsg.h>
#include <QOR/assistant/assistantShutdownMsg.h>
#include <QOR/assistant/stewardClient.h>

// What a tool asks an assistant to do: the command type, the target component id, federation and federate. The
// Command message carries them in 8, 8, 16 and 16 bits; a wider value is refused, never cut (a cut id would name
// another component).
struct DtStewardCommand {
  enum DtCommandType : unsigned int {
    DtListAll = 0,
    DtListDorazads = 1,
    DtListForwarders = 2,
    DtKill = 3,
    DtDelete = 4
  };
  static constexpr unsigned int theMaxCommandType = 0xFF;
  static constexpr unsigned int theMaxComponentId = 0xFF;
  static constexpr unsigned int theMaxHandle = 0xFFFF;

  unsigned int commandType = 0;
  unsigned int targetAssistantCompId = 0;
  unsigned int targetFederationHandle = 0;
  unsigned int targetFederateHandle = 0;

  // Every value fits its field of the Command message.
  bool fitsCommandMsg() const {
    return commandType <= theMaxCommandType && targetAssistantCompId <= theMaxComponentId &&
           targetFederationHandle <= theMaxHandle && targetFederateHandle <= theMaxHandle;
  }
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
  // The answer's text, or "" when no answer came (lastCommandAnswered tells the two apart). The answer is the
  // Command message that carries this request's sequence number; timeout 0 waits as long as sendMsgAndWait allows.
  // The rti tool passes a limit: an assistant that never answers would otherwise hang it.
  virtual QORRti::DtString sendInteractiveCommandMessage(DtStewardCommand const& command, unsigned int timeout = 0);
  // Whether the last sendInteractiveCommandMessage got its answer.
  bool lastCommandAnswered() const { return myLastCommandAnswered; }
  // Whether an answer reports that the command was not carried out: the assistant's answer is text only, and its
  // failures and refusals say "Command failed" or begin with "Command refused".
  static bool isFailureAnswer(QORRti::DtString const& text);

 private:
  bool myLastCommandAnswered = false;
};
