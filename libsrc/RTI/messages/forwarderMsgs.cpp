// Forwarder messages: the known-node section of the node-info message and its record.

#include <QOR/rtisupport/hostInterfaces.h>

#include <cstring>

#include "rtiMsgs.h"

using QORRti::DtString;
using QORRti::DtVerbose;

namespace {
DtString const theReadyStatement("Hubrelay is ready.\n");
DtString const theShutDownStatement("Hubrelay is shutting down.\n");
}  // namespace

DtString const& DtForwarderNodeInfoMsg::readyStatement() { return theReadyStatement; }
DtString const& DtForwarderNodeInfoMsg::shutDownStatement() { return theShutDownStatement; }

DtForwarderNodeInfo::DtForwarderNodeInfo()
    : destination(QORRti::DtInetAddr(static_cast<unsigned int>(DtFirstHostMACAddr() & 0xFFFFFFFFu), 0u), 0),
      nodeId(0) {}

bool DtForwarderNodeInfo::operator==(DtForwarderNodeInfo const& other) const {
  return nodeId == other.nodeId && destination == other.destination && std::strcmp(name, other.name) == 0 &&
         std::strcmp(hostName, other.hostName) == 0 && externalAddresses == other.externalAddresses;
}

void DtForwarderNodeInfo::print() const {
  DtMsgPrintAttribute("Forwarder Name", name.string());
  DtMsgPrintAttribute("Forwarder Host", hostName.string());
  DtString dest = destination.first.toDtString(false) + ":" + DtString(destination.second).string();
  DtMsgPrintAttribute("Forwarder Destination", dest.string());
  DtMsgPrintAttribute("Forwarder ID", nodeId);
  if (!externalAddresses.empty()) {
    DtMsgPrintAttribute("External IP", externalAddresses.size());
    for (QORRti::DtInetAddr const& addr : externalAddresses) DtMsgPrintAttribute("\t", addr.toDtString(false).string());
    DtVerbose << '\n';
  }
}

void DtForwarderNodeInfoMsg::setKnownForwarderNodes(std::set<DtForwarderNodeInfo> const& nodes) {
  unsigned long names = 0, hosts = 0;
  for (DtForwarderNodeInfo const& node : nodes) {
    names += static_cast<unsigned long>(node.name.length()) + 1;
    hosts += static_cast<unsigned long>(node.hostName.length()) + 1;
  }
  DtMsgCheckFits("known forwarder names", names, fieldMax(f_knownFwNamesSize));
  DtMsgCheckFits("known forwarder host names", hosts, fieldMax(f_knownFwHostNamesSize));
  // The old section holds the old count's records; resize each part, last first, so offsets stay valid.
  resizeArea(a_knownFwHostNamesPtr, hosts);
  resizeArea(a_knownFwNamesPtr, names);
  unsigned long old = numKnownForwarders();
  unsigned long n = nodes.size();
  // All three record arrays share one count: grow or shrink each, last first.
  int const arrays[] = {a_knownFwNodePortsPtr, a_knownFwNodeIdsPtr, a_knownFwAddrsPtr};
  for (int area : arrays) {
    unsigned long element = theAreas[area].element;
    resizeRange(areaOffset(area), element * old, element * n);
  }
  setNumKnownForwarder(n);
  char* addrs = knownFwAddrsPtr();
  char* ids = knownFwNodeIdsPtr();
  char* ports = knownFwNodePortsPtr();
  char* nameText = knownFwNamesPtr();
  char* hostText = knownFwHostNamesPtr();
  for (DtForwarderNodeInfo const& node : nodes) {
    *reinterpret_cast<QORRti::DtNetU128*>(addrs) = node.destination.first.toU128();
    *reinterpret_cast<QORRti::DtNetU32*>(ids) = static_cast<unsigned int>(node.nodeId);
    *reinterpret_cast<QORRti::DtNetU16*>(ports) = static_cast<unsigned short>(node.destination.second);
    addrs += 16;
    ids += 4;
    ports += 2;
    unsigned long len = static_cast<unsigned long>(node.name.length()) + 1;
    std::memcpy(nameText, node.name.string(), len);
    nameText += len;
    len = static_cast<unsigned long>(node.hostName.length()) + 1;
    std::memcpy(hostText, node.hostName.string(), len);
    hostText += len;
  }
}

void DtForwarderNodeInfoMsg::knownForwarderNodes(std::set<DtForwarderNodeInfo>& nodes) const {
  nodes.clear();
  long count = static_cast<int>(static_cast<unsigned int>(numKnownForwarders()));
  if (count <= 0) return;
  char const* addrs = knownFwAddrsPtr();
  char const* ids = knownFwNodeIdsPtr();
  char const* ports = knownFwNodePortsPtr();
  char const* names = knownFwNamesPtr();
  char const* hosts = knownFwHostNamesPtr();
  if (!addrs || !ids || !ports || !names || !hosts) return;
  unsigned long nameSize = knownFwNamesSize(), hostSize = knownFwHostNamesSize();
  unsigned long namePos = 0, hostPos = 0;
  unsigned int family = static_cast<unsigned int>(addressFamily());
  for (long i = 0; i < count; ++i) {
    DtForwarderNodeInfo node;
    if (namePos < nameSize) {
      unsigned long len = strnlen(names + namePos, nameSize - namePos);
      node.name = DtString(names + namePos, static_cast<int>(len));
      namePos += len + 1;
    }
    if (hostPos < hostSize) {
      unsigned long len = strnlen(hosts + hostPos, hostSize - hostPos);
      node.hostName = DtString(hosts + hostPos, static_cast<int>(len));
      hostPos += len + 1;
    }
    QORRti::DtU128 value = *reinterpret_cast<QORRti::DtNetU128 const*>(addrs + 16 * i);
    node.destination.first = QORRti::DtInetAddr(
        value, family == 4 ? QORRti::DtInetUtils::DtInetAddrIPv4 : QORRti::DtInetUtils::DtInetAddrIPv6, 0);
    node.destination.second = static_cast<unsigned short>(*reinterpret_cast<QORRti::DtNetU16 const*>(ports + 2 * i));
    node.nodeId = static_cast<unsigned int>(*reinterpret_cast<QORRti::DtNetU32 const*>(ids + 4 * i));
    nodes.insert(node);
  }
}

bool DtForwarderNodeInfoMsg::wellFormed(DtString& why) const {
  if (!DtRtiTableMsg::wellFormed(why)) return false;
  if (static_cast<int>(static_cast<unsigned int>(numKnownForwarders())) < 0) {
    why = "negative count of known forwarders";
    return false;
  }
  return true;
}

void DtForwarderNodeInfoMsg::printData(DtLogicalTimeFactory*) const {
  if (!DtVerbose.okToPrint()) return;
  DtMsgPrintAttribute("Forwarder ID", getNodeId());
  DtMsgPrintAttribute("Forwarder IP", getInetAddr().toDtString(false).string());
  DtMsgPrintAttribute("Forwarder Name", forwarderName().string());
  DtMsgPrintAttribute("Forwarder HostName", forwarderHostName().string());
  DtMsgPrintAttribute("Recipient ID", nodeIdForRecipientToUse());
  std::set<DtForwarderNodeInfo> nodes;
  knownForwarderNodes(nodes);
  if (nodes.empty()) return;
  DtVerbose << "Known forwarders: " << nodes.size() << '\n';
  for (DtForwarderNodeInfo const& node : nodes) {
    DtMsgPrintAttribute("\tForwarder ID", node.nodeId);
    DtMsgPrintAttribute("\tForwarder IP", node.destination.first.toDtString(false).string());
    DtMsgPrintAttribute("\tForwarder Port", node.destination.second);
    DtMsgPrintAttribute("\tForwarder Name", node.name.string());
    DtMsgPrintAttribute("\tForwarder HostName", node.hostName.string());
    if (!node.externalAddresses.empty()) {
      DtVerbose << "\tKnown External IPs\n";
      for (QORRti::DtInetAddr const& addr : node.externalAddresses)
        DtMsgPrintAttribute("\t\t", addr.toDtString(false).string());
    }
    DtVerbose << '\n';
  }
}
