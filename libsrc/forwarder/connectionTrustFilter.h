#pragma once

#include <vector>

#include <sys/types.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "messageFilter.h"

// Holds every LAN connection to what it is: the dorazad's connection (the one that completed the dorazad
// handshake, granted only to the dorazad process that started this hubrelay, or without one to a peer of this
// hubrelay's own user), a federate's connection (the handles the dorazad gave it at its join, as the federate
// tracking filter files them) or a client not joined yet. A message read from a connection that speaks for
// someone else, or of a kind only the dorazad or the forwarder itself may send, is dropped before any other
// filter sees it, with one warning per connection and reason. Messages from peer forwarders are not looked at:
// each forwarder holds its own clients to the same rules.
// A shared-memory queue manager's bridge (a client that announced itself, before it joined, with an enrolment of
// no federate) carries the joins of the host's federates on the queue under their own connection ids: it may name
// a connection that is none of this hub's, and then speak for the handles the dorazad gave that connection; and it
// reports such a connection gone (its process died or was dropped from the queue) for the dorazad to resign.
// Mends unsafe input (issue 32 asks for it): without it any client of the LAN could stop the hub or act for another
// federate.
class DtConnectionTrustFilter : public DtMessageFilter {
 public:
  // Whether the connection holds the shared-memory bridge role.
  bool isBridge(DtTcpMsgSocket const* socket) const { return myBridges.count(socket) != 0; }
  struct Settings {
    // The dorazad that started this hubrelay (its only rightful dorazad); 0 when none did.
    pid_t myDorazadProcess = 0;
    // The same process as /proc numbers it (another number when the dorazad runs in a PID namespace whose /proc
    // was not mounted anew); 0 when /proc cannot tell, and then the dorazad is known by its user alone.
    pid_t myDorazadInProc = 0;
    // Off lets every client message through unjudged: only for tests of the executive's own checks behind
    // the hub. The dorazad's role is still granted only as above.
    bool myEnforced = true;
    // Off sends every client's message to every connection, as a hub without the dorazad does: only for tests
    // that watch all traffic through a connection that never joins.
    bool myScoped = true;
  };
  static Settings& settings();

  // Who may send a kind on a LAN connection.
  enum class Sender { Anyone, DorazadOnly, ForwarderOnly };
  static Sender senderOf(unsigned kind);

  explicit DtConnectionTrustFilter(DtRtiMsgForwarder* forwarder);

  // Learns from the dorazad's join answers which handles it gave to which connection of this LAN.
  void doFilter(DtTcpMsgSocket* source, DtSocketMap const& all, DtSocketMap& destinations, char* msg,
                unsigned long length) override;
  // Whether a message read from the connection may enter the hub; false drops it.
  bool admit(DtTcpMsgSocket* source, char* msg, unsigned long length);
  // Whether the message last admitted goes on to the destination. With the dorazad on this LAN side, a client
  // that has not joined speaks to the dorazad alone and is sent nothing of a federation execution but the
  // dorazad's answers: idle clients cost the federations nothing, and a flood from one reaches only the dorazad.
  bool reaches(DtTcpMsgSocket const* destination) const;
  // The connections the message last admitted may reach, when they are not all: true with the list filled (the
  // dorazad alone, or the members of federations and the dorazad), so that a relay costs by them, not by every
  // connection; false when it may reach all.
  bool reachable(std::vector<DtTcpMsgSocket*>& out) const;
  // The handles the dorazad's join answer gave the connection while its join confirmation has not passed; false
  // once the federate gave that join up.
  bool offered(unsigned long connectionId, unsigned long& fedex, unsigned long& federate) const;
  // Whether the connection speaks to the dorazad alone: a client of this LAN side that has not joined, with the
  // dorazad on this side.
  bool speaksToDorazadAlone(DtTcpMsgSocket const* socket) const;
  // The connection has gone.
  void forget(DtTcpMsgSocket* socket, unsigned long connectionId);
  // Why the connection may not take the dorazad's role (empty when it may).
  std::string whyNotDorazad(DtTcpMsgSocket* source);
  // Empty when the connection's other end is a socket of a process of this hubrelay's user on this host.
  std::string whyNotOwnUser(DtTcpMsgSocket* source);

 private:
  using Handles = std::pair<unsigned long, unsigned long>;  // federation execution handle, federate handle
  bool isDorazad(DtTcpMsgSocket const* source) const;
  // Whether the connection has joined a federation execution or been given a place in one by the dorazad.
  bool hasJoined(DtTcpMsgSocket const* socket) const;
  std::string whyRefused(DtTcpMsgSocket* source, unsigned long connectionId, Handles const* joined, char* msg,
                         unsigned long length);
  bool admitHandshake(DtTcpMsgSocket* source, unsigned long connectionId, char* msg, unsigned long length);
  void drop(DtTcpMsgSocket* source, unsigned long connectionId, char const* msg, std::string const& reason);
  // What a bridge carries: the connections of the federates on its queue, the handles the dorazad gave each of
  // them, and the federates among them that confirmed their joins.
  struct Bridge {
    std::map<unsigned long, Handles> myOffers;  // by carried connection id
    std::set<Handles> myFederates;
  };
  std::string whyRefusedFromBridge(Bridge& bridge, DtTcpMsgSocket const* source, char* msg, unsigned long length);
  // Whether the message's header names no federation execution and no federate, as a lost connection's does.
  static bool namesNoOne(char* msg, unsigned long length);
  // A connection the bridge carried has gone without leaving: nothing of it is kept, here or in the hub's records.
  void carriedGone(Bridge& bridge, DtTcpMsgSocket const* source, unsigned long connection);

  DtRtiMsgForwarder* myForwarder;
  std::map<unsigned long, Handles> myOffers;  // by connection id: the handles of a join not confirmed yet
  std::set<unsigned long> myGivenUp;          // connection ids whose last offer was answered with a failure
  std::map<DtTcpMsgSocket const*, std::set<std::string>> myWarned;
  std::set<DtTcpMsgSocket const*> myUnverified;  // remote dorazads already warned about
  std::map<DtTcpMsgSocket const*, Bridge> myBridges;
  std::set<DtTcpMsgSocket const*> myRefusedBridges;  // warned once each
  std::map<unsigned long, DtTcpMsgSocket const*> myCarriedBy;  // carried connection id -> its bridge
  // The members the last list of them named, and the membership and dorazad it was made for.
  mutable std::vector<DtTcpMsgSocket*> myMembers;
  mutable std::uint64_t myMembersAt = ~std::uint64_t{0};
  mutable DtTcpMsgSocket const* myMembersDorazad = nullptr;
  // Where the message the gate let in last may go, decided once at the gate: the filters behind it may change
  // the sender's standing (a resign files it out) before the message is sent on.
  enum class Reach { All, Members, Dorazad };
  Reach myLastReach = Reach::All;
  DtTcpMsgSocket const* myLastDorazad = nullptr;
};
