#pragma once

// The answers of stewardd to the command-line tool: a registry of this host's components (from their connection and
// information messages), the tool's Command messages (list all, list dorazads, list forwarders, kill a component,
// delete a federate, once the dorazad's list of its federations shows it) and its Shutdown request. Commands that stop
// or remove something are taken only from a connection of this host. A killed LRC's federate is resigned at the dorazad
// that runs its federation: one of this host, or through the remote resign given, one of another host.

#include <QOR/assistant/stewardServer.h>
#include <QOR/qzutil/qzString.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class DtAssistantExecStateMsg;
class DtAssistantForwarderStateMsg;

class DtStewardCommandResponder {
 public:
  // How long a list waits for the dorazads or forwarders it asked; a silent one is listed without its details. A
  // delete waits as long for its dorazad's federations, to check that the federate is there.
  static constexpr double theListWait = 2.0;
  // The longest answer text; a longer list is cut with a note (a Command message holds at most this much).
  static constexpr unsigned long theMaxAnswerLength = 16000;

  explicit DtStewardCommandResponder(DtStewardServer& server);
  ~DtStewardCommandResponder();
  DtStewardCommandResponder(DtStewardCommandResponder const&) = delete;
  DtStewardCommandResponder& operator=(DtStewardCommandResponder const&) = delete;

  // Answers the lists whose wait has run out; called from the host's loop.
  void tick();
  // A local tool asked this assistant to shut itself and its components down.
  bool shutdownRequested() const { return myShutdownRequested; }

  // The name this host's component goes by in the lists; false for an unknown id.
  bool componentName(int componentId, QORRti::DtString& name) const;

  enum Type { Lrc = 1, Forwarder = 2, Dorazad = 3, ShmExec = 4 };
  struct Component {
    int type = 0;
    QORRti::DtString name;
    bool hasConnection = false;
    QORRti::DtString hostName;
    QORRti::DtString tcpAddress;
    int tcpPort = 0;
    QORRti::DtString udpAddress;
    QORRti::DtString udpInterface;
    int udpPort = 0;
    bool fullCompliance = false;
    // A dorazad's.
    QORRti::DtString tcpInterface;
    int forwarderPort = 0;
    // An LRC's federate, while it is joined.
    unsigned long federationHandle = 0;
    unsigned long federateHandle = 0;
  };
  // This host's components by id, as they reported themselves.
  std::map<int, Component> const& components() const { return myComponents; }
  // Whether the dorazad serves the connection at that TCP address and port: its port, and its address or, when it
  // listens on every address, an address of its host (onItsHost: the connection's address is one).
  static bool servesConnection(QORRti::DtString const& dorazadAddress, int dorazadPort,
                               QORRti::DtString const& tcpAddress, int tcpPort, bool onItsHost);
  // Whether a dorazad of this host serves the connection: as servesConnection, the connection on this host when its
  // address is one of this host's own (loopback and the any-address included).
  static bool servesOwnConnection(QORRti::DtString const& dorazadAddress, int dorazadPort,
                                  QORRti::DtString const& tcpAddress, int tcpPort);
  // Whether the address is one of this host's own. The default asks the host's interfaces each time (they may
  // change); a test puts in a host of its own, and an empty function puts the default back.
  using OwnAddress = std::function<bool(QORRti::DtString const&)>;
  static void setOwnAddress(OwnAddress own);
  static bool isOwnAddress(QORRti::DtString const& address);
  // Whether a connection to the address reaches the host it is made on, whichever that is: a loopback address or
  // the any-address. No other host's dorazad serves it.
  static bool reachesItsOwnHost(QORRti::DtString const& address);

  // Resigns a killed LRC's federate at a dorazad of another host (TCP address and port of the LRC's connection,
  // federation and federate handle); false when no such dorazad is known.
  using RemoteResign = std::function<bool(QORRti::DtString const&, int, unsigned long, unsigned long)>;
  void setRemoteResign(RemoteResign resign) { myRemoteResign = std::move(resign); }

  // The answer to a delete, from what the dorazad reported of its federations: "" when it runs that federate.
  static QORRti::DtString deleteRefusal(DtAssistantExecStateMsg const& msg, int dorazad, unsigned int federation,
                                        unsigned int federate);

  // The list texts.
  QORRti::DtString printLocalComponentList() const;
  static QORRti::DtString printFederationList(DtAssistantExecStateMsg const& msg);
  QORRti::DtString printDorAzadComponentsList(std::map<int, QORRti::DtString> const& texts) const;
  static QORRti::DtString printForwarderComponentsList(std::map<int, QORRti::DtString> const& texts);

 private:
  // A list being collected: requester and deadline -> component id -> its text ("" while it has not answered).
  using Pending = std::map<std::pair<int, double>, std::map<int, QORRti::DtString>>;

  // The message callbacks, by the kind each takes.
  using Callbacks = std::array<std::pair<DtAssistantMsgKind, DtAssistantMsgCallback>, 8>;
  static Callbacks const& callbacks();
  static void onConn(DtAssistantMsg const& msg, void* self);
  static void onLrcInfo(DtAssistantMsg const& msg, void* self);
  static void onDorazadInfo(DtAssistantMsg const& msg, void* self);
  static void onHubrelayInfo(DtAssistantMsg const& msg, void* self);
  static void onCommand(DtAssistantMsg const& msg, void* self);
  static void onShutdown(DtAssistantMsg const& msg, void* self);
  static void onExecState(DtAssistantMsg const& msg, void* self);
  static void onForwarderState(DtAssistantMsg const& msg, void* self);
  static void onRemoved(int componentId, QORRti::DtString const& reason, void* self);

  void processCommand(DtAssistantMsg const& msg);
  void requestSingleUpdates(int requester, int type, Pending& pending);
  void collect(Pending& pending, QORRti::DtString const& text, bool dorazads);
  void answer(int requester, QORRti::DtString text);
  QORRti::DtString kill(unsigned int target);
  // A delete is answered once its dorazad has listed its federations (or its wait ran out).
  struct PendingDelete {
    int requester;
    int dorazad;
    unsigned int federation;
    unsigned int federate;
    double deadline;
  };
  void startDelete(int requester, unsigned int target, unsigned int federation, unsigned int federate);
  void finishDelete(PendingDelete const& pending, DtAssistantExecStateMsg const* state);
  Component* component(int id);
  static OwnAddress& ownAddress();
  void describe(Component& c, QORRti::DtString const& host, QORRti::DtInetAddr const& tcp, int tcpPort,
                QORRti::DtInetAddr const& udp, QORRti::DtInetAddr const& udpInterface, int udpPort, bool full);

  DtStewardServer& myServer;
  QORRti::DtClock myClock;
  std::map<int, Component> myComponents;
  Pending myPendingDorazadLists;
  Pending myPendingForwarderLists;
  std::vector<PendingDelete> myPendingDeletes;
  bool myShutdownRequested = false;
  RemoteResign myRemoteResign;
};
