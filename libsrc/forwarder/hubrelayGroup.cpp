#include "hubrelayGroup.h"

DtHubrelayGroup::DtHubrelayGroup(QORRti::DtString const& name, unsigned int port) : myName(name), myPort(port) {}

DtHubrelayGroup* DtHubrelayGroup::create(QORRti::DtString const& name, unsigned int port) {
  return new DtHubrelayGroup(name, port);
}

bool DtHubrelayGroup::addForwarderToGroup(QORRti::DtString const& name, QORRti::DtInetAddr const& address,
                                          QORRti::DtString const& hostName, unsigned int port,
                                          QORRti::DtString const& text, bool portal) {
  if (myMembers.count(name)) return false;
  Member m;
  m.myAddress = address;
  m.myHostName = hostName;
  m.myPort = port;
  m.myText = text;
  m.myPortal = portal;
  myMembers.emplace(name, m);
  return true;
}

bool DtHubrelayGroup::isPortal(QORRti::DtString const& name) const {
  auto it = myMembers.find(name);
  return it != myMembers.end() && it->second.myPortal;
}
