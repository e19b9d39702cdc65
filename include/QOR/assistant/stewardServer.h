#pragma once

#include <QOR/assistant/assistantConnectionAssocData.h>
#include <QOR/assistant/assistantConnectionConfigurationInfo.h>
#include <QOR/assistant/assistantConnectionInfo.h>
#include <QOR/assistant/assistantDefaultMsgFact.h>
#include <QOR/assistant/assistantMsg.h>
#include <QOR/assistant/assistantNetStatsTypes.h>
#include <QOR/qzutil/qzClock.h>
#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/qzutil/qzString.h>
#include <QOR/rtisupport/rtiSupport.h>

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <utility>

class DtTcpMsgSocket;
namespace QORRti {
class DtInetTcpSocket;
}
class DtTcpMsgSocketMgr;

using DtAssistantSocketAdditionCb = void (*)(int componentId, void* data);
using DtAssistantSocketRemovalCb = void (*)(int componentId, QORRti::DtString const& reason, void* data);

struct DtAssistantSocketAdditionCbInfo {
  DtAssistantSocketAdditionCb myCallback;
  void* myUserData;
};

struct DtAssistantSocketRemovalCbInfo {
  DtAssistantSocketRemovalCb myCallback;
  void* myUserData;
};

// The assistant's TCP server for the RTI components of its own host. Every accepted connection gets the next
// component id (1, 2, 3 ..., past 255 the lowest free one again, issue 87); framed messages of all connections go
// to the callbacks registered for their kind; a connection that speaks another protocol version is closed. Driven by tick from one thread; it
// starts no threads and takes no lock.
class DtStewardServer {
 public:
  static constexpr unsigned long theMaxMsgSize = DtAssistantMaxTcpMsgSize;
  static constexpr char const* theVersionMismatchReason =
      "RTI component was using a different RTI version than the Steward.";
  // The largest component id a tool's Command message carries (its field is 8 bits wide).
  static constexpr int theLargestCommandableId = 0xFF;

  // Listens on (port, the address's interface and family); isOk tells whether it does. The notify level is not
  // used.
  DtStewardServer(QORRti::DtNotifyLevelType level, int port, QORRti::DtInetAddr const& address);
  DtStewardServer(DtStewardServer const&) = delete;
  DtStewardServer& operator=(DtStewardServer const&) = delete;
  virtual ~DtStewardServer();

  virtual void addMsgCallback(DtAssistantMsgKind kind, DtAssistantMsgCallback fn, void* data);
  virtual void removeMsgCallback(DtAssistantMsgKind kind, DtAssistantMsgCallback fn, void* data);
  virtual void addWildcardMsgCallback(DtAssistantMsgCallback fn, void* data);
  virtual void removeWildcardMsgCallback(DtAssistantMsgCallback fn, void* data);
  virtual void addSocketAdditionCallback(DtAssistantSocketAdditionCb fn, void* data);
  virtual void removeSocketAdditionCallback(DtAssistantSocketAdditionCb fn, void* data);
  virtual void addSocketRemovalCallback(DtAssistantSocketRemovalCb fn, void* data);
  virtual void removeSocketRemovalCallback(DtAssistantSocketRemovalCb fn, void* data);

  // Accepts connections, tests them every 5 s and reads for up to budget seconds; true when a message was
  // dispatched. A budget of 0 reads nothing.
  virtual bool tick(double budget);
  // Connections that have a component id.
  virtual int numConnections() const;

  // Sends to one component; an unknown id sends nothing.
  virtual void sendMsgOnConn(int componentId, DtAssistantMsg& msg);
  virtual void sendBroadcast(DtAssistantMsg& msg);
  // The answer to a component's Conn message. It carries the sequence number of the last Conn the component sent,
  // so that the component can tell it from any other message of the kind.
  virtual void sendConnMsg(int componentId, bool disconnect, QORRti::DtString const& display);
  // The answer to a component's connection query: the connection it is to use, with the sequence number of its
  // last query.
  virtual void sendConnRespMsg(int componentId,
                               std::pair<DtRtiConnectionInfo, DtRtiAssociatedConnectionData> const& connection,
                               DtRtiConnectionConfigurationInfo const& configuration, bool accepted);
  // The answer to a component's Command message, with the sequence number of its last Command.
  virtual void sendAssistantCommandResponseMsg(int componentId, QORRti::DtString const& text);
  virtual void sendForwarderConnectMsg(int componentId, QORRti::DtString const& hostName,
                                       QORRti::DtInetAddr const& address, int port);
  virtual void sendNtfyLvlUpdateMsg(int componentId, QORRti::DtNotifyLevelType level);
  virtual void sendLatencyTestRequestMsg(int componentId, bool runTest, bool continuousUpdate, bool haltContinuous,
                                         bool observingResults, unsigned int interactionPeriod,
                                         unsigned int numInteractions, unsigned int payloadBytes,
                                         unsigned long federationHandle, unsigned long initiatingFederateHandle);
  virtual void sendNetworkTestEnableMsg(int componentId, int federationHandle, bool enable);
  virtual void sendLogEnableMsg(int componentId, bool enable);
  // State observation requests (kind 17): the dorazad's federations (time state every interval ms), the
  // dorazad's information output, a forwarder's connections, or one snapshot of either.
  virtual void sendObserveDorazadMsg(int componentId, bool observe, unsigned int timeStateIntervalMs);
  virtual void sendObserveDorazadLogMsg(int componentId, bool observe);
  virtual void sendObserveHubrelayMsg(int componentId, bool observe, unsigned int interval, int defunctRemovalTime);
  virtual void sendSingleObserveDorAzadMsg(int componentId);
  virtual void sendSingleObserveForwarderMsg(int componentId);
  virtual void sendFederateResignMsg(int componentId, int federationHandle, int federateHandle);
  virtual void sendFederationDestroyMsg(int componentId, int federationHandle);
  virtual void sendDeleteFederateMsg(int componentId, unsigned short federationHandle, unsigned short federateHandle);
  virtual void sendRidParamsRequestMsg(int componentId);
  virtual void sendLogRequestMsg(int componentId, unsigned int maxLogSize);
  virtual void sendNetStatsObservationRequestMsg(DtAssistantObservationType type, int componentId, bool observe,
                                                 unsigned int interval);
  // To one component, or with a negative id to every component.
  virtual void sendExitMsg(int componentId);
  virtual void sendDoNotWaitForForwardersMsg(int componentId);
  // Delivers to the local component named by the message's component id what another assistant addressed to it;
  // a message without the assistant-to-assistant trailer is ignored. Commands that stop or steer a component
  // (exit, shutdown, deleting federates and federations, forwarder connections, RID parameters, starting programs)
  // go on only while acceptRemoteCommands is set; otherwise they are refused with a warning.
  virtual void forwardMsg(DtAssistantMsg& msg);
  virtual void sendSignalTickIntervalMsg(int componentId, float interval);

  // The component id of the connection being read, or -1.
  virtual int currentCompId() const;
  // Queues the component's connection for removal at the start of the next reading pass.
  virtual void closeConn(int componentId);
  // The listening port.
  virtual int port() const;
  virtual unsigned long maxMsgSize() const;
  virtual QORRti::DtInetAddr getNetworkAddr() const;
  virtual void sendMsg(DtTcpMsgSocket* socket, DtAssistantMsg& msg);
  virtual void testConnections();
  virtual bool readAndProcess(double budgetPerConnection);
  virtual void tcpSocketAdditionCb(DtTcpMsgSocket* socket);
  virtual void tcpSocketRemovalCb(DtTcpMsgSocket* socket);
  // The next message on the socket, placed on its receive buffer (valid until the socket's next read), or null
  // with the read status (DtAssistantReadStatus).
  virtual DtAssistantMsg* netRead(DtTcpMsgSocket* socket, int& status);
  // The factory stays the caller's; null puts the server's own back.
  virtual void setMsgFactory(DtAssistantMsgFactory* factory);
  virtual DtAssistantMsgFactory* msgFactory() const;

  bool isOk() const;
  // The component's connection comes from this host: its peer address is a loopback address or an address of
  // one of this host's interfaces. False for an unknown id.
  bool isLocalComponent(int componentId) const;
  // Takes a connected socket made elsewhere as if it had just been accepted (a program without a network hands its
  // connections in here); false, the socket still the caller's, when it is not connected.
  bool adoptConnection(QORRti::DtInetTcpSocket* socket);
  // Remote commands (see forwardMsg) are refused unless this assistant's own settings accept them (issue 36).
  void setAcceptRemoteCommands(bool accept) { myAcceptRemoteCommands = accept; }
  bool acceptRemoteCommands() const { return myAcceptRemoteCommands; }
  std::uint32_t messagesSent() const { return myMessagesSent; }
  std::uint32_t messagesReceived() const { return myMessagesReceived; }

 private:
  static void additionThunk(DtTcpMsgSocket* socket, void* self);
  static void removalThunk(DtTcpMsgSocket* socket, void* self);
  bool isSocketKnown(DtTcpMsgSocket* socket) const;
  int nextComponentId();
  int idOf(DtTcpMsgSocket* socket) const;
  DtAssistantMsg* make(DtAssistantMsgKind kind) const;
  void stampAnswer(int componentId, DtAssistantMsgKind requestKind, DtAssistantMsg& msg) const;
  void traceSend(char const* target, DtAssistantMsg const& msg) const;

  std::map<DtTcpMsgSocket*, int> myIdsBySocket;
  std::map<int, DtTcpMsgSocket*> mySocketsById;
  int myNextComponentId = 1;
  int myNextLargeComponentId = theLargestCommandableId + 1;
  DtMessageFactory<DtAssistantMsg, DtAssistantMsgKind, DtNetAssistantMsgHeader>* myMsgFactory;
  DtAssistantDfltMsgFactory myDefaultFactory;
  DtTcpMsgSocket* myCurrentSocket = nullptr;
  int myPort;
  QORRti::DtClock myClock;
  double myConnectionTestInterval = 5.0;
  double myNextConnectionTest = 5.0;
  std::unique_ptr<DtTcpMsgSocketMgr> mySocketMgr;
  QORRti::DtInetAddr myNetworkAddr;
  std::list<DtTcpMsgSocket*> mySocketsToClose;
  DtMessageCallbackManager<DtAssistantMsg, DtAssistantMsgKind> myMsgCallbacks;
  std::map<int, QORRti::DtString> myCloseReasons;
  std::list<std::unique_ptr<DtAssistantSocketAdditionCbInfo>> myAdditionCallbacks;
  std::list<std::unique_ptr<DtAssistantSocketRemovalCbInfo>> myRemovalCallbacks;
  std::uint32_t myMessagesSent = 0;
  std::uint32_t myMessagesReceived = 0;
  bool myAcceptRemoteCommands = false;
  // Sequence number of the last request of each kind a component sent, echoed in the answer to it.
  std::map<std::pair<int, DtAssistantMsgKind>, unsigned int> myRequestSequences;
};
