#pragma once

// stewardd's link to the assistants of other hosts, when it is asked for one (--peerPort): the assistant peer,
// ticked with the server. It asks the other assistants who they are when it starts and when a new interface comes
// up, and announces itself with the dorazads of this host: when it starts, when it is asked, when they change and
// at half its memory period. It keeps what the others announce, so that a kill on this host resigns a federate at
// the other host whose dorazad runs its federation, and relays such a resignation from another assistant to the
// dorazad of this host it names. It reports on the information stream what it hears.

#include <QOR/assistant/stewardPeer.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

class DtStewardServer;
class DtStewardHost;

struct StewarddPeerOptions {
  long port = 0;  // 0: no peer
  long id = 1;
  std::string group = "239.192.35.1";
  std::string group6 = "ff15::2301";
  bool acceptRemoteCommands = false;
  bool disableMulticast = false;
};

// The whole text as a number in [low, high], for an option's value; false otherwise.
bool stewarddNumber(char const* text, long low, long high, long& value);

// The usage lines of the peer's options.
extern char const* const theStewarddPeerUsage;

// Takes argv[i] (and its value) when it is a peer option: 1 when taken (i then stands on the last word used), 0
// when it is none, -1 when its value is missing or wrong (why says so).
int stewarddPeerArgument(int argc, char** argv, int& i, StewarddPeerOptions& options, std::string& why);

class StewarddPeer {
 public:
  // How long the other assistants remember this one without hearing from it, in seconds.
  static constexpr unsigned int theMemoryPeriod = 60;

  StewarddPeer(StewarddPeerOptions const& options, DtStewardServer& server, DtStewardHost& host);
  ~StewarddPeer();
  StewarddPeer(StewarddPeer const&) = delete;
  StewarddPeer& operator=(StewarddPeer const&) = delete;

  void tick();
  DtStewardPeer& peer() { return myPeer; }
  // Tells the other assistants that this one goes.
  void leave();

  // Resigns the federate at the dorazad of another host that serves the connection at that TCP address and port;
  // false when no assistant heard from announces one.
  bool resignAt(QORRti::DtString const& tcpAddress, int tcpPort, unsigned long federation, unsigned long federate);

 private:
  // A dorazad another assistant announces: its connection's TCP address and port, its component id there.
  struct Listed {
    QORRti::DtString tcpAddress;
    int tcpPort = 0;
    int compId = -1;
    bool operator<(Listed const& o) const {
      return std::tie(tcpAddress, tcpPort, compId) < std::tie(o.tcpAddress, o.tcpPort, o.compId);
    }
    bool operator==(Listed const& o) const { return !(*this < o) && !(o < *this); }
  };
  // What one interface of another assistant announces: the assistant as reached there, and the dorazads reached
  // through it.
  struct Announcement {
    DtAssistantInfo sender;
    std::vector<Listed> dorazads;
  };
  struct Remote {
    DtAssistantInfo info;
    double forgetAt = 0;
    // By the address the announcement was sent from.
    std::map<QORRti::DtInetAddr, Announcement> bySource;
  };

  static void onQuery(DtAssistantMsg const& msg, void* self);
  static void onInfo(DtAssistantMsg const& msg, void* self);
  static void onRemoval(DtAssistantMsg const& msg, void* self);
  static void onDeleteFederate(DtAssistantMsg const& msg, void* self);
  static void onInterfaceFound(void* self);

  void announce();
  // This host's dorazads with a connection, as announced.
  std::vector<Listed> localDorazads() const;
  // The known assistant that sent the message being dispatched, or null.
  Remote* sender(DtAssistantMsg const& msg);
  // Why a resignation another assistant asks for is refused; empty when it is taken.
  std::string refusal(DtAssistantMsg const& msg);

  StewarddPeerOptions myOptions;
  DtStewardServer& myServer;
  DtStewardHost& myHost;
  DtStewardPeer myPeer;
  QORRti::DtClock myClock;
  std::map<DtAssistantInfo, Remote> myRemotes;
  std::vector<Listed> myAnnounced;
  double myNextAnnouncement = 0;
};
