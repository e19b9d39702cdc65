/*
 * Screens best-effort datagrams by sender and by sequence number. A binding of federation and own
 * handle scopes what is learnt; admitBound then finds the peer of the federate a message names,
 * compares the source with the one first seen, and runs the number through that peer's ring of
 * bits. The source is compared before the number, so a datagram from elsewhere cannot move a
 * peer's window. myLastPeer points into myPeers and has to be reset wherever entries are removed.
 */
#include "datagramSenderCheck.h"

#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/qzutil/qzPrint.h>

#include "rtiMsg.h"

namespace {

// The interval is a double in seconds, which does not convert implicitly to the clock's own ticks,
// hence the cast.
std::chrono::steady_clock::duration interval() {
  return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(DtDatagramSenderCheck::theReportInterval));
}

}  // namespace

// The first drop gets its own notice in countReplay and is not part of this count, so a single
// replay leaves nothing to report here.
DtDatagramSenderCheck::~DtDatagramSenderCheck() {
  if (myReplaysSinceReport == 0) return;
  QORRti::DtWarn << "QOR RTI: dropped " << myReplaysSinceReport
                 << " more replayed or repeated best-effort messages since the last notice.\n";
}

DtDatagramSenderCheck::Source DtDatagramSenderCheck::sourceOf(QORRti::DtInetEndpoint const& endpoint) {
  Source s;
  QORRti::DtInetAddr const& address = endpoint.address();
  QORRti::DtU128 const value = address.toU128();
  s.family = address.family();
  s.high = value.myHigh;
  s.low = value.myLow;
  s.port = endpoint.port();
  return s;
}

std::string DtDatagramSenderCheck::textOf(QORRti::DtInetEndpoint const& endpoint) {
  return std::string(endpoint.address().toDtString().c_str()) + ":" + std::to_string(endpoint.port());
}

void DtDatagramSenderCheck::bind(QORRti::DtString const& fedExName, int fedExHandle, unsigned long ownHandle) {
  char const* name = fedExName.c_str();
  // admit comes through here for each message, so an unchanged binding must return before the
  // reset below; otherwise each message would count as its federate's first. A null name compares
  // as an empty one.
  if (fedExHandle == myFedExHandle && ownHandle == myOwnHandle && myFedExName.compare(name ? name : "") == 0) return;
  // Another federation, or this federate joined anew: what was learnt of the others no longer holds.
  myFedExName = name ? name : "";
  myFedExHandle = fedExHandle;
  myOwnHandle = ownHandle;
  myBound = ownHandle != 0 && (!myFedExName.empty() || fedExHandle != 0);
  myPeers.clear();
  myLastPeer = nullptr;
  myNamedSources.clear();
}

namespace {
static_assert((DtDatagramSenderCheck::theWindow & (DtDatagramSenderCheck::theWindow - 1)) == 0,
              "the window is a power of two, so that numbers that wrap keep their place in the ring");
}  // namespace

void DtDatagramSenderCheck::moveAhead(Peer& peer, std::uint32_t by) {
  // A jump of theWindow or more passes over all slots, so the whole ring is cleared. A shorter one
  // clears slot by slot: from highest 2047, a step of 2 clears slots 0 and 1 for the numbers 2048
  // and 2049.
  if (by >= theWindow) {
    peer.seen.fill(0);
  } else {
    // The numbers highest + 1 .. highest + by take the places of the oldest ones.
    for (std::uint32_t k = 1; k <= by; ++k) {
      std::uint32_t const at = (peer.highest + k) % theWindow;
      peer.seen[at / 64] &= ~(std::uint64_t(1) << (at % 64));
    }
  }
  peer.highest += by;
}

bool DtDatagramSenderCheck::takeNumber(Peer& peer, std::uint32_t number) {
  // Differences modulo 2^32: numbering that wraps goes on ahead.
  auto const ahead = static_cast<std::int32_t>(number - peer.highest);
  if (ahead > 0) {
    // The window moves before the bit is tested, because the slot may still hold the bit of the
    // number theWindow earlier.
    moveAhead(peer, static_cast<std::uint32_t>(ahead));
  } else {
    // Negated in 64 bits, since -2^31 has no positive 32-bit counterpart. Age 2047 still has its
    // own slot; age 2048 would share the slot of highest.
    std::uint32_t const age = static_cast<std::uint32_t>(-static_cast<std::int64_t>(ahead));
    if (age >= theWindow) return false;
  }
  std::uint32_t const at = number % theWindow;
  std::uint64_t const bit = std::uint64_t(1) << (at % 64);
  std::uint64_t& word = peer.seen[at / 64];
  if (word & bit) return false;
  word |= bit;
  return true;
}

void DtDatagramSenderCheck::countReplay(unsigned long federate, std::uint32_t number) {
  ++myReplayDrops;
  auto const now = std::chrono::steady_clock::now();
  // The first drop is reported at once with its number; later ones gather until a drop arrives
  // after myNextReport, as no timer runs here.
  if (!myReplayReported) {
    myReplayReported = true;
    myNextReport = now + interval();
    QORRti::DtWarn << "QOR RTI: dropped a best-effort message of federate " << federate << " with sequence number "
                   << number
                   << ", one already taken or older than those kept: a replayed or repeated datagram. Such drops "
                      "are counted and reported at most once a minute.\n";
    return;
  }
  ++myReplaysSinceReport;
  if (now < myNextReport) return;
  QORRti::DtWarn << "QOR RTI: dropped " << myReplaysSinceReport
                 << " replayed or repeated best-effort messages in the last minute or more (the last of federate "
                 << federate << ").\n";
  myReplaysSinceReport = 0;
  myNextReport = now + interval();
}

bool DtDatagramSenderCheck::admit(DtRtiMsg const& message, QORRti::DtInetEndpoint const& source,
                                  QORRti::DtString const& fedExName, int fedExHandle, unsigned long ownHandle) {
  bind(fedExName, fedExHandle, ownHandle);
  return admitBound(message, source);
}

bool DtDatagramSenderCheck::admitBound(DtRtiMsg const& message, QORRti::DtInetEndpoint const& source) {
  if (!myBound) return true;
  unsigned long const federate = message.federateHandle();
  // The own handle is cut to the 16 bits the header carries: 0x10005 is compared as 5.
  if (federate == 0 || federate == (myOwnHandle & 0xFFFFu)) return true;
  Source const from = sourceOf(source);
  std::uint32_t const number = static_cast<std::uint32_t>(message.sequenceNumber());
  Peer* known = myLastPeer && myLastFederate == federate ? myLastPeer : nullptr;
  if (!known) {
    auto found = myPeers.find(federate);
    if (found != myPeers.end()) known = &found->second;
  }
  if (!known) {
    Peer& peer = myPeers[federate];
    peer.source = from;
    peer.sourceText = textOf(source);
    peer.highest = number;
    // Only this number is marked, so lower ones that the first datagram overtook are still taken.
    // Number 2100 falls in slot 52, which is bit 52 of word 0.
    peer.seen[(number % theWindow) / 64] = std::uint64_t(1) << (number % 64);
    myLastFederate = federate;
    myLastPeer = &peer;
  } else {
    Peer& peer = *known;
    if (!(peer.source == from)) {
      ++myOtherSourceDrops;
      auto const key = std::make_pair(federate, from);
      // The size is tested before the insert, so the set stops growing at its limit; from then on
      // drops are counted without a warning.
      if (myNamedSources.size() < theMaxNamedSources && myNamedSources.insert(key).second) {
        QORRti::DtWarn << "QOR RTI: dropped a " << message.kindString() << " message naming federate " << federate
                       << " that came from " << textOf(source) << ", not from " << peer.sourceText
                       << " where that federate's first messages came from; its messages from there are dropped.\n";
      }
      return false;
    }
    if (!takeNumber(peer, number)) {
      countReplay(federate, number);
      return false;
    }
    myLastFederate = federate;
    myLastPeer = &peer;
  }
  // A federate that resigned may come back under the same handle from another socket, numbering afresh.
  if (message.msgKind() == DtResignMsgKind) {
    // myLastPeer was set to this very entry above, so it must be cleared together with the erase.
    myPeers.erase(federate);
    myLastPeer = nullptr;
  }
  return true;
}
