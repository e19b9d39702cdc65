#pragma once

#include <QOR/qzutil/qzInetEndpoint.h>
#include <QOR/qzutil/qzString.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>

class DtRtiMsg;

// Without a federation executive nobody can prove who sent a datagram; this check keeps what can be kept. For
// each federate of the federation it remembers the source address and port its first message came from and drops
// its messages from any other, and it drops repeated and stale sequence numbers (the header numbers every
// manager gives its messages in sending order) through a sliding window, so a replayed datagram is not taken a
// second time. Messages of this federate itself and anonymous ones (handle 0) are left to the engine. A federate's
// accepted Resign ends what is known of it, so that it may come back with a new socket and fresh numbers.
class DtDatagramSenderCheck {
 public:
  // Sequence numbers kept behind the highest one: reordering across groups and bundles stays well inside.
  static constexpr unsigned theWindow = 2048;
  // Seconds between two summaries of the dropped messages.
  static constexpr double theReportInterval = 60.0;
  // Distinct (federate, source) pairs warned about by name; later ones only count.
  static constexpr std::size_t theMaxNamedSources = 1024;

  DtDatagramSenderCheck() = default;
  DtDatagramSenderCheck(DtDatagramSenderCheck const&) = delete;
  DtDatagramSenderCheck& operator=(DtDatagramSenderCheck const&) = delete;
  // Reports the drops counted since the last notice.
  ~DtDatagramSenderCheck();

  // Whether the message, read from the source, is taken. The binding is the receiving connection's: its
  // federation execution (name or handle) and this federate's handle; a change of it starts afresh, and nothing
  // is checked while it names no federate.
  bool admit(DtRtiMsg const& message, QORRti::DtInetEndpoint const& source, QORRti::DtString const& fedExName,
             int fedExHandle, unsigned long ownHandle);
  // The same in two steps for a connection that changes its binding far less often than it reads: bind when the
  // binding is set, admitBound for every datagram (no name is compared there).
  void bind(QORRti::DtString const& fedExName, int fedExHandle, unsigned long ownHandle);
  bool admitBound(DtRtiMsg const& message, QORRti::DtInetEndpoint const& source);

  // The messages dropped so far, for the engine's own tests.
  unsigned long droppedFromOtherSource() const { return myOtherSourceDrops; }
  unsigned long droppedAsReplay() const { return myReplayDrops; }

 private:
  struct Source {
    int family = 0;
    std::uint64_t high = 0, low = 0;
    unsigned short port = 0;
    bool operator==(Source const& o) const {
      return family == o.family && high == o.high && low == o.low && port == o.port;
    }
    bool operator<(Source const& o) const {
      if (family != o.family) return family < o.family;
      if (high != o.high) return high < o.high;
      if (low != o.low) return low < o.low;
      return port < o.port;
    }
  };
  struct Peer {
    Source source;
    std::string sourceText;
    std::uint32_t highest = 0;
    // A ring over the numbers: bit n % theWindow says whether number n was taken, for the theWindow numbers up to
    // highest. Moving ahead clears only the bits of the numbers passed over, not the whole window.
    std::array<std::uint64_t, theWindow / 64> seen{};
  };

  static Source sourceOf(QORRti::DtInetEndpoint const& endpoint);
  static std::string textOf(QORRti::DtInetEndpoint const& endpoint);
  // Whether the number is new for the peer; takes it when it is.
  static bool takeNumber(Peer& peer, std::uint32_t number);
  // Moves the highest number by that many, forgetting the ring's bits of the numbers it moves over.
  static void moveAhead(Peer& peer, std::uint32_t by);
  void countReplay(unsigned long federate, std::uint32_t number);

  std::string myFedExName;
  int myFedExHandle = 0;
  unsigned long myOwnHandle = 0;
  // Whether the binding names a federation and a federate: nothing is checked until it does.
  bool myBound = false;
  // Keyed by the 16-bit federate handle of the header.
  std::unordered_map<unsigned long, Peer> myPeers;
  // The peer of the last datagram taken: a stream from one federate finds it without a look-up. Nodes of the map
  // stay where they are until erased, and every erase forgets it.
  unsigned long myLastFederate = 0;
  Peer* myLastPeer = nullptr;
  std::set<std::pair<unsigned long, Source>> myNamedSources;
  unsigned long myOtherSourceDrops = 0;
  unsigned long myReplayDrops = 0;
  unsigned long myReplaysSinceReport = 0;
  bool myReplayReported = false;
  std::chrono::steady_clock::time_point myNextReport{};
};
