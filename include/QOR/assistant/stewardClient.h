#pragma once

#include <QOR/assistant/assistantConnMsg.h>
#include <QOR/qzutil/qzFilename.h>
#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/qzutil/qzString.h>
#include <QOR/qzutil/qzFedTargetTypes.h>
#include <QOR/rtisupport/rtiSupport.h>

#include <cstdint>
#include <memory>
#include <vector>

class DtAssistantDfltMsgFactory;
class DtAssistantMsg;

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

  DtAssistantComponentType componentType() const { return myType; }
  int clientPort() const { return myClientPort; }

  // Handlers of received messages, per kind (the message classes' addCallback and removeCallback come here).
  using MsgHandler = void (*)(DtAssistantMsg const&, void*);
  virtual void addMsgCallback(unsigned int kind, MsgHandler handler, void* data);
  virtual void removeMsgCallback(unsigned int kind, MsgHandler handler, void* data);
  // While connected: the message gets the next sequence number and is sent. Otherwise nothing is sent and the
  // result is false.
  virtual bool sendMsg(DtAssistantMsg& message);

 protected:
  // Hands a received message to the handlers of its kind, in the order they were added.
  void dispatchMsg(DtAssistantMsg const& message);
  unsigned int nextSequence() { return ++mySequence; }

 private:
  struct Registered {
    unsigned int kind;
    MsgHandler handler;
    void* data;
  };
  std::vector<Registered> myHandlers;
  unsigned int mySequence = 0;
  bool myDisabled;
  DtAssistantComponentType myType;
  int myClientPort;
  int myPid;
  QORRti::DtString myProcessName;
  QORRti::DtString myCommandArgs;
  std::unique_ptr<DtAssistantDfltMsgFactory> myFactory;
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

  // The LRC's statistics reports, each built from parallel vectors and sent with sendMsg; the result of the
  // send is not looked at. Running totals are 64-bit here and saturate, with a warning, in their 32-bit fields.
  // Messages 38, 39, 40 and 42, in this order, all stamped with the time.
  virtual void sendNetStatsUpdate(
      double time, std::vector<unsigned int> const& serviceCodes, std::vector<std::uint64_t> const& serviceCalls,
      std::vector<double> const& serviceTotals, std::vector<double> const& serviceAverages,
      std::vector<double> const& serviceShortest, std::vector<double> const& serviceLongest,
      std::vector<unsigned int> const& callbackCodes, std::vector<std::uint64_t> const& callbackCalls,
      std::vector<double> const& callbackTotals, std::vector<double> const& callbackAverages,
      std::vector<double> const& callbackShortest, std::vector<double> const& callbackLongest,
      std::vector<unsigned int> const& msgKinds, std::vector<std::uint64_t> const& msgsSent,
      std::vector<std::uint64_t> const& msgsReceived, std::vector<std::uint64_t> const& bytesSent,
      std::vector<std::uint64_t> const& bytesReceived, std::vector<unsigned int> const& interactionClasses,
      std::vector<std::uint64_t> const& interactionsReceived,
      std::vector<std::uint64_t> const& interactionBytesReceived, std::vector<std::uint64_t> const& interactionsSent,
      std::vector<std::uint64_t> const& interactionBytesSent);
  // One message 41.
  virtual void sendObjectInstanceNetStatsUpdate(double time, std::vector<unsigned int> const& instances,
                                                std::vector<unsigned int> const& classes,
                                                std::vector<std::uint64_t> const& updatesReceived,
                                                std::vector<std::uint64_t> const& bytesReceived,
                                                std::vector<std::uint64_t> const& updatesSent,
                                                std::vector<std::uint64_t> const& bytesSent);
  // Two messages 43: the object classes (handle type 0), then the interaction classes (1).
  virtual void sendNetStatsStringUpdate(std::vector<unsigned int> const& objectClasses,
                                        std::vector<QORRti::DtString> const& objectClassNames,
                                        std::vector<unsigned int> const& interactionClasses,
                                        std::vector<QORRti::DtString> const& interactionClassNames);
  // One message 43 with handle type 2.
  virtual void sendObjectInstanceNetStatsStringUpdate(std::vector<unsigned int> const& instances,
                                                      std::vector<QORRti::DtString> const& names);
  // One message 45.
  virtual void sendFomTreeData(std::vector<unsigned int> const& objectHandles,
                               std::vector<unsigned int> const& objectParents,
                               std::vector<QORRti::DtString> const& objectNames,
                               std::vector<unsigned int> const& interactionHandles,
                               std::vector<unsigned int> const& interactionParents,
                               std::vector<QORRti::DtString> const& interactionNames);
  // One message 47 each: object classes and attributes, interaction classes and parameters.
  virtual void sendNetStatsAttrStringUpdate(std::vector<unsigned int> const& classPerAttribute,
                                            std::vector<unsigned int> const& attributes,
                                            std::vector<QORRti::DtString> const& names,
                                            std::vector<unsigned int> const& parents,
                                            std::vector<unsigned int> const& classes);
  virtual void sendNetStatsParamStringUpdate(std::vector<unsigned int> const& classPerParameter,
                                             std::vector<unsigned int> const& parameters,
                                             std::vector<QORRti::DtString> const& names,
                                             std::vector<unsigned int> const& parents,
                                             std::vector<unsigned int> const& classes);
  // One message 48; handle type 3 (attributes) or 4 (parameters).
  virtual void sendNetStatsFomAttrParamUpdate(
      unsigned int handleType, bool initial, std::vector<unsigned int> const& classPerElement,
      std::vector<unsigned int> const& elements, std::vector<bool> const& publishes,
      std::vector<bool> const& subscribes, std::vector<QORRti::DtTransportType> const& transports,
      std::vector<QORRti::DtOrderType> const& orders, std::vector<bool> const& classPublishes,
      std::vector<bool> const& classSubscribes, std::vector<unsigned int> const& classes);
  QORRti::DtFilename const& lrcLogFile() const { return myLogFile; }

 private:
  bool myNetStats = false;
  QORRti::DtFilename myLogFile;
};
