#pragma once

#include <QOR/assistant/assistantConnMsg.h>
#include <QOR/qzutil/qzFilename.h>
#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/qzutil/qzString.h>
#include <QOR/rtisupport/rtiSupport.h>

#include <memory>
#include <vector>

class DtAssistantDfltMsgFactory;
class DtAssistantMsg;
class DtAssistantLatencyReportMsg;
class DtAssistantTestMgrStatusMsg;

// A component's link to the assistant of its host. Until the assistant protocol is spoken here the client
// never connects: components run as with no assistant on the host, which they must tolerate anyway.
// RTI_ASSISTANT_DISABLE in the environment switches the client off for the process. Each client registers
// itself as the one pop-ups go through (DtAssistantPopupHelper) and takes that back when it goes.
class DtStewardClient {
 public:
  DtStewardClient(DtAssistantComponentType type, int clientPort);
  DtStewardClient(DtStewardClient const&) = delete;
  DtStewardClient& operator=(DtStewardClient const&) = delete;
  virtual ~DtStewardClient();

  virtual void tick() {}
  virtual bool isConnected() const { return false; }
  virtual bool isDisabled() const { return myDisabled; }
  virtual void sendClose() {}
  virtual void shutDownConnection() {}
  // The executable's file name without directory, or "unknown".
  virtual QORRti::DtString getProcessName() const { return myProcessName; }
  virtual int getPID() const { return myPid; }
  // The arguments after the program name, or "unknown".
  virtual QORRti::DtString getCommandArgs() const { return myCommandArgs; }
  virtual int componentId() const { return -1; }
  // True when connected, and also when disabled (a disabled client counts as set up).
  virtual bool initialize();
  virtual void sendClientInfo() {}
  // The factory of the messages the client sends.
  virtual DtAssistantDfltMsgFactory const* msgFactory() const { return myFactory.get(); }
  // Sends the message to the assistant; false when nothing was sent (the client is not connected).
  virtual bool sendMsg(DtAssistantMsg const& msg);
  // A notify message (kind 3) with the text and its level. A text too long for the message is not sent and
  // said so on the notify streams.
  virtual void sendNotifyMsg(QORRti::DtString const& text, QORRti::DtNotifyLevelType level);
  // A pop-up message (kind 8) with both texts; a text too long for it likewise.
  virtual void sendDialogBoxMsg(QORRti::DtString const& text, QORRti::DtString const& advancedText);
  // A signal-ticked message (kind 33): the federate ticked.
  virtual void sendSignalTickedMsg();
  // A latency-test report (kind 14) and a test-manager status (kind 15), sent as sendMsg sends.
  virtual bool sendLatencyTestMsg(DtAssistantLatencyReportMsg const& msg);
  virtual bool sendLatencyTestStatusMsg(DtAssistantTestMgrStatusMsg const& msg);

  // Handlers of received messages by kind; dispatchMsg calls those of the message's kind, in the order added.
  // A handler already added with the same data is not added again.
  using MsgHandler = void (*)(DtAssistantMsg const&, void*);
  virtual void addMsgCallback(int kind, MsgHandler handler, void* data);
  virtual void removeMsgCallback(int kind, MsgHandler handler, void* data);
  virtual void dispatchMsg(DtAssistantMsg const& msg);

  DtAssistantComponentType componentType() const { return myType; }
  int clientPort() const { return myClientPort; }

 private:
  bool myDisabled;
  DtAssistantComponentType myType;
  int myClientPort;
  int myPid;
  QORRti::DtString myProcessName;
  QORRti::DtString myCommandArgs;
  std::unique_ptr<DtAssistantDfltMsgFactory> myFactory;
  struct Handler {
    int kind;
    MsgHandler handler;
    void* data;
  };
  std::vector<Handler> myHandlers;
};

// The LRC's client of the local assistant.
class DtStewardLrcClient : public DtStewardClient {
 public:
  explicit DtStewardLrcClient(int clientPort);
  ~DtStewardLrcClient() override;

  // Asks the assistant for the LRC's connection parameters (in-out); false when it gives no answer.
  virtual bool sendLRCConnQueryMsg(bool error, QORRti::DtString& connectionName, bool& ridIsPreconfigured,
                                   QORRti::DtString& ridConfiguration, QORRti::DtInetAddr& tcpAddress, int& tcpPort,
                                   QORRti::DtInetAddr& tcpInterfaceAddress, QORRti::DtInetAddr& udpAddress,
                                   int& udpPort, QORRti::DtInetAddr& udpInterfaceAddress, int& forwarderPort,
                                   bool& useDorazad, bool& forceFullCompliance);
  // Tells the assistant which connection parameters the LRC ended up using.
  virtual void updateConnInfo(QORRti::DtInetAddr const& tcpAddress, int tcpPort,
                              QORRti::DtInetAddr const& tcpInterfaceAddress, QORRti::DtInetAddr const& udpAddress,
                              int udpPort, QORRti::DtInetAddr const& udpInterfaceAddress, int forwarderPort,
                              bool useDorazad, bool forceFullCompliance);
  virtual void updateNetStats(bool on) { myNetStats = on; }
  virtual void updateLrcLogFile(QORRti::DtFilename const& file) { myLogFile = file; }

  bool netStats() const { return myNetStats; }
  QORRti::DtFilename const& lrcLogFile() const { return myLogFile; }

 private:
  bool myNetStats = false;
  QORRti::DtFilename myLogFile;
};
