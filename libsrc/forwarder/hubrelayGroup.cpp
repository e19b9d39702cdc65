/*
 * Keeps a group's member records in a name-ordered table and answers lookups by name or by address
 * and port. A cursor into that table deals out portals in turn: one call reads the name at the
 * cursor, another moves it on. Groups are made through a replaceable creator function. The records
 * are allocated on adding and deleted only on dissolving, after the sockets have gone.
 */
#include "hubrelayGroup.h"

#include <QOR/rtisupport/tcpMsgSocket.h>

DtHubrelayGroup::DtHubrelayGroup(QORRti::DtString const& name, int defaultPort)
    : myName(name), myPort(static_cast<unsigned int>(defaultPort)) {}

DtHubrelayGroup::Creator& DtHubrelayGroup::creator() {
  static Creator theCreator;
  return theCreator;
}

// An empty std::function tests false, so a plain group is made until a creator is installed. The
// caller owns the result in that case.
DtHubrelayGroup* DtHubrelayGroup::create(QORRti::DtString const& name, int defaultPort) {
  if (creator()) return creator()(name, defaultPort);
  return new DtHubrelayGroup(name, defaultPort);
}

void DtHubrelayGroup::setCreatorFunction(Creator c) {
  // If create itself were stored, it would find a creator set and call itself without end. target
  // gives null when the callable is not a plain function pointer of this signature.
  auto* fn = c.target<DtHubrelayGroup* (*)(QORRti::DtString const&, int)>();
  if (fn != nullptr && *fn == &DtHubrelayGroup::create) return;
  creator() = std::move(c);
}

bool DtHubrelayGroup::addForwarderToGroup(QORRti::DtString const& name, QORRti::DtInetAddr const& address,
                                          QORRti::DtString const& hostName, int port, QORRti::DtString const& text,
                                          bool portal) {
  // Checked before the new below, so a refused duplicate allocates nothing.
  if (myMembers.count(name)) return false;
  // Resolved once, on adding: a later setDefaultPort does not move members already in the table.
  // With a default of 4000, -1 is stored as 4000 and 4001 stays 4001.
  unsigned int const memberPort = port == -1 ? myPort : static_cast<unsigned int>(port);
  myMembers.emplace(name, new DtHubrelayGroupMember(name, address, hostName, memberPort, nullptr, text, portal));
  return true;
}

bool DtHubrelayGroup::forwarderIsAPortal(QORRti::DtString const& name) const {
  auto it = myMembers.find(name);
  return it != myMembers.end() && it->second->myPortal;
}

bool DtHubrelayGroup::isMember(std::pair<QORRti::DtInetAddr, int> const& pair) const {
  for (auto const& [name, m] : myMembers)
    if (m->myAddress == pair.first && static_cast<int>(m->myPort) == pair.second) return true;
  return false;
}

QORRti::DtString DtHubrelayGroup::getForwarderNameByAddr(std::pair<QORRti::DtInetAddr, int> const& pair) const {
  for (auto const& [name, m] : myMembers)
    if (m->myAddress == pair.first && static_cast<int>(m->myPort) == pair.second) return name;
  return QORRti::DtString();
}

std::pair<QORRti::DtInetAddr, int> DtHubrelayGroup::getForwarderAddrByName(QORRti::DtString const& name) const {
  auto it = myMembers.find(name);
  if (it == myMembers.end()) return {QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4), 0};
  return {it->second->myAddress, static_cast<int>(it->second->myPort)};
}

QORRti::DtString DtHubrelayGroup::nextAvailablePortal() {
  if (myMembers.empty()) return QORRti::DtString();
  // The first member is taken here whether or not it is a portal. Repeated calls give the same
  // name until updateNextAvailablePortal moves the cursor.
  if (myCursor == nullptr) myCursor = myMembers.begin()->second;
  return myCursor->myName;
}

bool DtHubrelayGroup::updateNextAvailablePortal() {
  if (myMembers.empty()) return false;
  if (myCursor == nullptr) {
    myCursor = myMembers.begin()->second;
    // With the cursor unset, a first member that is a portal takes its turn now instead of being
    // stepped over.
    if (myCursor->myPortal) return true;
  }
  auto start = myMembers.find(myCursor->myName);
  auto it = start;
  // Steps before it tests, so the starting member is looked at last and a sole portal is chosen
  // again. With portals A and C and a plain B, the cursor goes A, C, A.
  do {
    if (++it == myMembers.end()) it = myMembers.begin();
    if (it->second->myPortal) {
      myCursor = it->second;
      return true;
    }
  } while (it != start);
  // No member is a portal: fall back to the first one, still reporting true.
  myCursor = myMembers.begin()->second;
  return true;
}

void DtHubrelayGroup::disconnectFromGroup() {
  for (auto const& entry : mySockets) delete entry.first;
  mySockets.clear();
  myPortalConnections.clear();
  myConnections.clear();
  myConnectedByName.clear();
}

void DtHubrelayGroup::dissolve() {
  disconnectFromGroup();
  // The cursor points at one of the records deleted next.
  myCursor = nullptr;
  for (auto const& entry : myMembers) delete entry.second;
  myMembers.clear();
}
