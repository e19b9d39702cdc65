#include "stewarddPeer.h"

#include <QOR/assistant/assistantInfoMsg.h>
#include <QOR/assistant/assistantQueryMsg.h>
#include <QOR/assistant/connectionAndConfiguration.h>
#include <QOR/qzutil/qzPrint.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>

char const* const theStewarddPeerUsage =
    "      --peerPort <port>        also link to the assistants of other hosts on this port\n"
    "      --peerId <id>            this assistant's id among them (1-65535); default 1\n"
    "      --peerGroup <address>    the IPv4 multicast group of the assistants; default 239.192.35.1\n"
    "      --peerGroup6 <address>   the IPv6 multicast group; default ff15::2301\n"
    "      --noMulticast            reach other assistants only over explicit links\n"
    "      --acceptRemoteCommands   carry out commands from other hosts' assistants\n";

namespace {

bool number(char const* text, long low, long high, long& value) {
  if (text == nullptr || *text == '\0') return false;
  errno = 0;
  char* end = nullptr;
  long v = std::strtol(text, &end, 10);
  if (errno != 0 || *end != '\0' || v < low || v > high) return false;
  value = v;
  return true;
}

// A group given as text must be a multicast address of its family; it is never looked up as a name.
bool group(char const* text, bool ipv6, std::string& out) {
  if (text == nullptr) return false;
  if (ipv6 ? !QORRti::DtInetUtils::isIpv6AddrString(text) : !QORRti::DtInetUtils::isIpv4AddrString(text)) return false;
  if (!QORRti::DtInetUtils::isMulticastAddrString(text)) return false;
  out = text;
  return true;
}

QORRti::DtNetU128 freshUuid() {
  std::random_device random;
  QORRti::DtU128 value;
  value.myHigh = (static_cast<std::uint64_t>(random()) << 32) | random();
  value.myLow = (static_cast<std::uint64_t>(random()) << 32) | random();
  return QORRti::DtNetU128(value);
}

}  // namespace

int stewarddPeerArgument(int argc, char** argv, int& i, StewarddPeerOptions& options, std::string& why) {
  std::string arg = argv[i];
  char const* value = i + 1 < argc ? argv[i + 1] : nullptr;
  bool ok = true;
  if (arg == "--peerPort") {
    ok = number(value, 1, 65535, options.port);
  } else if (arg == "--peerId") {
    ok = number(value, 1, 65535, options.id);
  } else if (arg == "--peerGroup") {
    ok = group(value, false, options.group);
  } else if (arg == "--peerGroup6") {
    ok = group(value, true, options.group6);
  } else if (arg == "--noMulticast") {
    options.disableMulticast = true;
    return 1;
  } else if (arg == "--acceptRemoteCommands") {
    options.acceptRemoteCommands = true;
    return 1;
  } else {
    return 0;
  }
  if (!ok) {
    why = arg + " needs " +
          (arg == "--peerPort" ? "a port number (1-65535)"
           : arg == "--peerId" ? "an id (1-65535)"
                               : "a multicast address of its family");
    return -1;
  }
  ++i;
  return 1;
}

StewarddPeer::StewarddPeer(StewarddPeerOptions const& options)
    : myOptions(options),
      myPeer(static_cast<int>(options.id), static_cast<int>(options.port),
             QORRti::DtInetAddr(options.group.c_str(), nullptr), QORRti::DtInetAddr(options.group6.c_str(), nullptr), 1,
             options.disableMulticast, freshUuid()) {
  myPeer.setUuid(myPeer.uuid());
  myPeer.setAcceptRemoteCommands(options.acceptRemoteCommands);
  myPeer.addMsgCallback(DtAssistantQueryMsgKind, &StewarddPeer::onQuery, this);
  myPeer.addMsgCallback(DtAssistantInfoMsgKind, &StewarddPeer::onInfo, this);
  myPeer.addInterfaceFoundCallback(&StewarddPeer::onInterfaceFound, this);
  myPeer.sendQueryMsg();
}

void StewarddPeer::tick() { myPeer.tick(1.0); }

void StewarddPeer::onQuery(DtAssistantMsg const& msg, void* self) {
  auto* host = static_cast<StewarddPeer*>(self);
  QORRti::DtInfo << "Assistant query from " << msg.sourceHost().c_str() << " ("
                 << host->myPeer.currentReceivedEndpoint().address().toDtString(false).c_str() << ")\n";
  // This assistant runs no dorazad or forwarder of its own: its answer says who it is and nothing more.
  host->myPeer.sendInfoMsg(DtRtiConnectionAndConfiguration(), 60, host->myOptions.acceptRemoteCommands, false);
}

void StewarddPeer::onInfo(DtAssistantMsg const& msg, void* self) {
  auto* host = static_cast<StewarddPeer*>(self);
  QORRti::DtInfo << "Assistant info from " << msg.sourceHost().c_str() << " ("
                 << host->myPeer.currentReceivedEndpoint().address().toDtString(false).c_str() << ")\n";
}

void StewarddPeer::onInterfaceFound(void* self) { static_cast<StewarddPeer*>(self)->myPeer.sendQueryMsg(); }
