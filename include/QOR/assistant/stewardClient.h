#pragma once

#include <QOR/assistant/assistantConnMsg.h>
#include <QOR/assistant/assistantDefaultMsgFact.h>
#include <QOR/qzutil/qzClock.h>
#include <QOR/qzutil/qzFilename.h>
#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/qzutil/qzString.h>
#include <QOR/rtisupport/rtiSupport.h>

#include <list>
#include <memory>
#include <mutex>
#include <vector>

class DtAssistantMsg;
class DtAssistantConnQueryMsg;
class DtTcpMsgSocket;

// Whether the Steward (a window program) could be shown: a Wayland display, a platform other than X's, or an X
// server that answers on DISPLAY. Without one no Steward is started and nobody can answer a question put there.
bool DtStewardDisplayAvailable();

// A function called when the link to the assistant is found broken, with its user data.
struct DtAssistantDisconnectCbInfo {
  DtAssistantDisconnectCbInfo(void (*fn)(void*), void* data) : myFn(fn), myData(data) {}
  void (*myFn)(void*);
  void* myData;
};

// A component's link to the assistant of its host: one TCP connection to the assistant's client port on loopback
// (or RTI_ASSISTANT_INTERFACE). The client introduces its component with a Conn message and keeps the id the
// assistant answers with, reconnects after a loss (and then reports its component again), starts the assistant
// program once when none answers and stops trying at once after ten failed attempts, so that a component without an
// assistant runs on. A component that gave up so looks again once every connection test interval, with one quiet
// attempt from its tick, so that an assistant started after it still finds it (issue 87). It starts no threads: everything happens inside tick and the send operations; a
// recursive mutex guards the socket. RTI_ASSISTANT_DISABLE in the environment (any value) switches it off.
class DtStewardClient {
 public:
  static constexpr int theMaxNumberOfAssistantConnectAttempts = 10;
  static constexpr double theSleepBetweenAssistantConnectAttempts = 0.5;
  // What a wait "without limit" (time-out 0) lasts at most (issue 87): long enough for a user to answer the
  // assistant's question about a connection.
  static constexpr double theLongestResponseWait = 900.0;

  // Results of a connection attempt.
  enum DtConnectResult {
    DtConnected = 0,
    DtConnectFailed = 1,
    DtNoResponse = 2,
    DtRejected = 3,
    DtOtherDisplay = 4  // refused by an assistant serving another display on this port
  };

  DtStewardClient(DtAssistantComponentType type, int clientPort);
  DtStewardClient(DtStewardClient const&) = delete;
  DtStewardClient& operator=(DtStewardClient const&) = delete;
  virtual ~DtStewardClient();

  // Tests the connection when due, then reads and dispatches for about `seconds` (0: until nothing is left).
  // True when a message was dispatched.
  virtual bool tick(unsigned int seconds = 0);
  virtual bool isConnected() const;
  // RTI_ASSISTANT_DISABLE is set, or the client has used up its connection attempts (or, without a display to
  // start an assistant on, found none) and has not found one later.
  virtual bool isDisabled() const;
  virtual void addMsgCallback(DtAssistantMsgKind kind, DtAssistantMsgCallback fn, void* data);
  virtual void removeMsgCallback(DtAssistantMsgKind kind, DtAssistantMsgCallback fn, void* data);
  virtual void addWildcardMsgCallback(DtAssistantMsgCallback fn, void* data);
  virtual void removeWildcardMsgCallback(DtAssistantMsgCallback fn, void* data);
  virtual void addDisconnectCallback(void (*fn)(void*), void* data);
  // Removes the first registration of the pair; nothing when there is none.
  virtual void removeDisconnectCallback(void (*fn)(void*), void* data);
  // Asks the assistant for the LRC's connection (kind 4, waiting without limit: the assistant may ask its user).
  // On an accepted answer the out-parameters take its values and the result is true; otherwise they stay as they
  // are.
  virtual bool sendLRCConnQueryMsg(bool error, QORRti::DtString& connectionName, bool& ridIsPreconfigured,
                                   QORRti::DtString& ridConfiguration, QORRti::DtInetAddr& tcpAddress, int& tcpPort,
                                   QORRti::DtInetAddr& tcpInterfaceAddress, QORRti::DtInetAddr& udpAddress,
                                   int& udpPort, QORRti::DtInetAddr& udpInterfaceAddress, int& forwarderPort,
                                   bool& useDorazad, bool& forceFullCompliance);
  // The same for the dorazad and the forwarder; the first argument is not used.
  virtual bool sendForwardingComponentConnQueryMsg(bool unused, QORRti::DtString& connectionName,
                                                   bool& ridIsPreconfigured, QORRti::DtString& ridConfiguration,
                                                   QORRti::DtInetAddr& tcpAddress, int& tcpPort,
                                                   QORRti::DtInetAddr& tcpInterfaceAddress,
                                                   QORRti::DtInetAddr& udpAddress, int& udpPort,
                                                   QORRti::DtInetAddr& udpInterfaceAddress,
                                                   QORRti::DtInetAddr& additionalForwarderConnectionAddr,
                                                   int& forwarderPort, bool& forceFullCompliance);
  // A latency report (kind 14) and a test manager status (kind 15), built by the LRC and sent unchanged.
  virtual bool sendLatencyTestMsg(DtAssistantMsg const& msg);
  virtual bool sendLatencyTestStatusMsg(DtAssistantMsg const& msg);
  // A notify message (kind 3) with the text and its level. A text too long for the message is not sent and
  // said so on the notify streams.
  virtual void sendNotifyMsg(QORRti::DtString const& text, QORRti::DtNotifyLevelType level);
  // A signal-ticked message (kind 33): the federate ticked.
  virtual void sendSignalTickedMsg();
  // A pop-up message (kind 8) with both texts; a text too long for it likewise.
  virtual void sendDialogBoxMsg(QORRti::DtString const& text, QORRti::DtString const& advancedText);
  // The Conn message with the disconnect flag: the component leaves.
  virtual void sendClose();
  virtual void sendRidParamsMsg(QORRti::DtString const& ridParams, QORRti::DtFilename const& ridFile,
                                QORRti::DtString const& federationName, unsigned int federateHandle);
  virtual void setMsgFactory(DtAssistantMsgFactory* factory);
  virtual DtAssistantMsgFactory const* msgFactory() const { return myFactory; }
  // No reconnection afterwards, and a waiting sendMsgAndWait ends.
  virtual void shutDownConnection();
  // The executable's file name without directory, or "unknown".
  virtual QORRti::DtString getProcessName() const { return myProcessName; }
  virtual int getPID() const { return myPid; }
  // The arguments after the program name, each followed by one blank, or "unknown".
  virtual QORRti::DtString getCommandArgs() const { return myCommandArgs; }
  // The id the assistant gave this component, -1 before.
  virtual int componentId() const { return myCompId; }
  // True when connected, and also when disabled (a disabled client counts as set up).
  virtual bool initialize();
  virtual int connectToAssistant();
  virtual int makeSingleConnectionAttempt();
  // Starts the assistant program of this installation (bin/steward beside the library directory); false when
  // it is not there or cannot be started.
  virtual bool startAssistant();
  virtual bool readAndProcess(double seconds);
  // True when the socket took the message.
  virtual bool sendMsg(DtAssistantMsg const& msg);
  // Sends and waits for the answer of `responseKind` to this request: a message of that kind carrying the sequence
  // number of one of this request's sends. timeout 0 waits until an answer, a shut-down, a lost connection or
  // theLongestResponseWait. The caller owns the answer; none when no answer came. An Exit during the wait throws.
  virtual DtAssistantMsg* sendMsgAndWait(DtAssistantMsg const& msg, DtAssistantMsgKind responseKind,
                                         unsigned int timeout);
  virtual int sendConnectMsg();
  virtual void processRespMsg(DtAssistantMsg const& msg);
  virtual void processNtfyLvlUpdateMsg(DtAssistantMsg const& msg);
  virtual void processAssistantExitMsg(DtAssistantMsg const& msg);
  virtual void processDisconnect();
  // One received message (owned by the caller) or none, with its read status.
  virtual DtAssistantMsg* netRead(int* status);
  // Sends the component's information message; the base client has none.
  virtual void sendClientInfo() {}

  // True when the socket still carries data; otherwise the disconnect callbacks run.
  bool testConnectionStatus();
  DtAssistantComponentType componentType() const { return myType; }
  int clientPort() const { return myClientPort; }
  QORRti::DtInetAddr const& assistantAddress() const { return myAssistantAddr; }
  int lastConnectionResult() const { return myLastResult; }
  int numFailedAttempts() const { return myFailedAttempts; }
  int numSuccessfulConnections() const { return mySuccessfulConnections; }
  bool isShutDown() const { return myShutDown; }
  // A component's client that gave up on its attempts looks for an assistant again from its tick, unless it was
  // switched off, shut down, or answered by an assistant that refused it or stayed mute.
  bool looksForAnAssistantLater() const;
  // The path of the assistant program startAssistant runs.
  static QORRti::DtFilename assistantProgram();
  // The message of the kind from the factory, cast to its class; null when the factory makes none.
  template <class Msg>
  std::unique_ptr<Msg> makeMsg(DtAssistantMsgKind kind) const {
    std::unique_ptr<DtAssistantMsg> made(myFactory ? myFactory->create(kind, nullptr) : nullptr);
    if (!dynamic_cast<Msg*>(made.get())) return nullptr;
    return std::unique_ptr<Msg>(static_cast<Msg*>(made.release()));
  }

 protected:
  // Hands a received message to the handlers of its kind, then the wildcard ones.
  void dispatchMsg(DtAssistantMsg const& msg) const;
  void setStartAssistant(bool on) { myStartAssistant = on; }
  void setSocketOptions(unsigned int options) { mySocketOptions = options; }
  unsigned int socketOptions() const { return mySocketOptions; }
  unsigned long maxSendMsgSize() const;
  bool hasSocket() const;

 private:
  // The answer (kind 4) to a connection query sent now, accepted or not; none when no answer came.
  std::unique_ptr<DtAssistantMsg> askForConnection(bool error);
  static void readConnection(DtAssistantConnQueryMsg const& reply, QORRti::DtString& connectionName,
                             bool& ridIsPreconfigured, QORRti::DtString& ridConfiguration,
                             QORRti::DtInetAddr& tcpAddress, int& tcpPort, QORRti::DtInetAddr& tcpInterfaceAddress,
                             QORRti::DtInetAddr& udpAddress, int& udpPort, QORRti::DtInetAddr& udpInterfaceAddress,
                             int& forwarderPort, bool& forceFullCompliance);
  void deleteSocket();
  unsigned int stamp(DtAssistantMsg const& msg);
  bool sendBytes(DtAssistantMsg const& msg, bool flush);
  // One quiet attempt, when it is time for one, of a client that gave up.
  void lookForAnAssistant();

  bool myDisabled = false;
  QORRti::DtInetAddr myAssistantAddr;
  int myClientPort;
  std::unique_ptr<DtTcpMsgSocket> mySocket;
  bool myStartAssistant = true;
  int myLastResult = DtConnectFailed;
  bool myInitializing = false;
  unsigned int mySocketOptions = 0xC83;
  DtAssistantMsgFactory* myFactory;
  DtAssistantDfltMsgFactory myDefaultFactory;
  DtAssistantComponentType myType;
  QORRti::DtClock myClock;
  double myConnTestInterval = 5.0;
  double myNextConnTest;
  DtMessageCallbackManager<DtAssistantMsg, DtAssistantMsgKind> myCallbacks;
  std::unique_ptr<DtAssistantMsg> myResponse;
  // The sequence numbers stamped on the sends of the request being waited for.
  std::vector<unsigned int> myAwaitedSequences;
  DtAssistantMsgKind myAwaitedKind = DtAssistantConnMsgKind;
  std::list<std::unique_ptr<DtAssistantDisconnectCbInfo>> myDisconnectCbs;
  mutable std::recursive_mutex myMutex;
  bool myShutDown = false;
  int myFailedAttempts = 0;
  // Found no assistant and had no display to start one on.
  bool myGaveUpWithoutDisplay = false;
  // The clock value from which a client that gave up tries once more.
  double myNextLateAttempt = 0;
  // An assistant answered a late attempt with a refusal or not at all: not asked every few seconds.
  bool myLateAttemptsOver = false;
  int mySuccessfulConnections = 0;
  int myPid;
  QORRti::DtString myProcessName;
  QORRti::DtString myCommandArgs;
  int myCompId = -1;
  unsigned long long mySequence = 0;
};
