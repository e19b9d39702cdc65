/*
 * Sends one-way requests (show a dialog, shut down, run a command) and commands that wait for an
 * answer, all over the connection set up in the constructor and closed in the destructor. Both
 * command paths build their message through one helper, which gives back null when the command
 * cannot be carried, and nothing is then sent. The waiting path also records whether a reply came,
 * since its returned text alone cannot tell.
 */
#include <QOR/assistant/assistantCommandMsg.h>
#include <QOR/assistant/stewardToAssistantClient.h>
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/rtisupport/scopedNotifyLevelChange.h>

#include <string>

DtStewardToAssistantClient::DtStewardToAssistantClient(int clientPort)
    : DtStewardClient(AssistantToAssistantComponent, clientPort) {
  setStartAssistant(false);
  setSocketOptions(socketOptions() & ~0x40u);
  // A named object, so the changed notify level lasts through initialize() to the end of the
  // constructor; an unnamed temporary would be gone before that call.
  DtScopedNotifyLevelChange quiet(0);
  initialize();
}

DtStewardToAssistantClient::~DtStewardToAssistantClient() { sendClose(); }

bool DtStewardToAssistantClient::sendShowDialogMsg(DtAssistantShowDialogMsg::DtAssistantShowDialogEnum dialog) {
  std::unique_ptr<DtAssistantShowDialogMsg> msg = makeMsg<DtAssistantShowDialogMsg>(DtAssistantShowDialogMsgKind);
  if (!msg) return false;
  msg->setShowDialog(dialog);
  return sendMsg(*msg);
}

void DtStewardToAssistantClient::sendShutdownMessage(DtAssistantShutdownMsg::DtShutdownEnum how) {
  std::unique_ptr<DtAssistantShutdownMsg> msg = makeMsg<DtAssistantShutdownMsg>(DtAssistantShutdownMsgKind);
  if (!msg) return;
  msg->setIsAssistantToAssistant(true);
  // Any value other than DtForceShutdown goes out as an unforced shutdown.
  msg->setForceShutdown(how == DtAssistantShutdownMsg::DtForceShutdown);
  sendMsg(*msg);
}

namespace {

// Takes ownership of made, which may be null.
std::unique_ptr<DtAssistantCommandMsg> commandMsg(DtAssistantMsg* made, DtStewardCommand const& command) {
  std::unique_ptr<DtAssistantCommandMsg> msg(dynamic_cast<DtAssistantCommandMsg*>(made));
  if (!msg) {
    // The failed cast left msg empty, so made is still owned here; deleting null does nothing.
    delete made;
    return nullptr;
  }
  // The message carries 8, 8, 16 and 16 bits: a value too wide is refused, never cut, as a cut component id or
  // handle names another component or federate than the one meant (a plainly wrong result; issue 87 asked that
  // ids past 255 reach their component).
  if (!command.fitsCommandMsg()) {
    QORRti::DtWarn << "A command with a value too wide for the command message was not sent to the assistant.\n";
    return nullptr;
  }
  try {
    msg->setIsAssistantToAssistant(true);
    msg->setCommandType(static_cast<unsigned char>(command.commandType));
    msg->setTargetAssistantComponentId(static_cast<unsigned long>(command.targetAssistantCompId));
    msg->setTargetFederateHandle(static_cast<unsigned long>(command.targetFederateHandle));
    msg->setTargetFederationHandle(static_cast<unsigned long>(command.targetFederationHandle));
  } catch (QORRti::DtException const& e) {
    QORRti::DtWarn << "A command was not sent to the assistant: " << e.what() << "\n";
    return nullptr;
  }
  return msg;
}

}  // namespace

void DtStewardToAssistantClient::sendCommandMessage(DtStewardCommand const& command) {
  if (!msgFactory()) return;
  std::unique_ptr<DtAssistantCommandMsg> msg =
      commandMsg(msgFactory()->create(DtAssistantCommandMsgKind, nullptr), command);
  if (msg) sendMsg(*msg);
}

QORRti::DtString DtStewardToAssistantClient::sendInteractiveCommandMessage(DtStewardCommand const& command,
                                                                           unsigned int timeout) {
  // Cleared first, so that an early return cannot leave the previous command's true behind.
  myLastCommandAnswered = false;
  if (!msgFactory() || !isConnected()) return QORRti::DtString("");
  std::unique_ptr<DtAssistantCommandMsg> msg =
      commandMsg(msgFactory()->create(DtAssistantCommandMsgKind, nullptr), command);
  if (!msg) return QORRti::DtString("");
  std::unique_ptr<DtAssistantMsg> answer(sendMsgAndWait(*msg, DtAssistantCommandMsgKind, timeout));
  auto const* reply = dynamic_cast<DtAssistantCommandMsg const*>(answer.get());
  // The empty text also stands for no reply or one of another type; only the flag tells these from
  // an answer with empty text.
  if (!reply) return QORRti::DtString("");
  myLastCommandAnswered = true;
  return reply->messageString();
}

// "Command refused" counts only at the start, "Command failed" anywhere: "x: Command failed" is a
// failure, "x: Command refused" is not. Null or empty text gives false, so an unanswered command
// does not show up here.
bool DtStewardToAssistantClient::isFailureAnswer(QORRti::DtString const& text) {
  std::string const s = text.c_str() != nullptr ? text.c_str() : "";
  return s.rfind("Command refused", 0) == 0 || s.find("Command failed") != std::string::npos;
}
