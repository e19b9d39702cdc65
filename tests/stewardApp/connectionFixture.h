#pragma once

// Connections, registries and assistants for the connection widget tests, on a host whose addresses are fixed
// (127.0.0.1, 10.1.1.5 and ::1), so that lists and pictures do not depend on the machine the tests run on.

#include <QOR/assistant/connectionAndConfiguration.h>
#include <QOR/rtisupport/hostInterfaces.h>
#include <gtest/gtest.h>

#include <set>

namespace QorTest {

inline QORRti::DtInetAddr addr(char const* text) { return QORRti::DtInetAddr(text, nullptr); }
inline QORRti::DtInetAddr anyAddr() { return QORRti::DtInetAddr(QORRti::DtInetUtils::DtInetAddrIPv4); }

inline QORRti::DtNetU128 uuidOf(unsigned long n) {
  QORRti::DtU128 value;
  value.myHigh = 0;
  value.myLow = n;
  return QORRti::DtNetU128(value);
}

using Pair = std::pair<DtRtiConnectionInfo, DtRtiAssociatedConnectionData>;
using State = DtRtiAssociatedConnectionData::DtConnectionState;

inline Pair lightweight(char const* name, char const* udpInterface, int port, char const* owner = nullptr) {
  Pair p(DtRtiConnectionInfo(anyAddr(), addr("229.7.7.7"), port, addr(udpInterface)), DtRtiAssociatedConnectionData());
  // As the add dialog makes them: on this host.
  p.first.setHostName(DtGetLocalHostName(), true);
  p.second.setName(QORRti::DtString(name));
  p.second.setOwnerHost(owner ? QORRti::DtString(owner) : DtGetLocalHostName());
  return p;
}

inline Pair dorazad(char const* name, char const* host, char const* tcpAddress, int tcpPort,
                    State state = State::DtConnectionUndetermined, char const* owner = nullptr) {
  Pair p(DtRtiConnectionInfo(DtHostNameAddress(QORRti::DtString(host), addr(tcpAddress), true), anyAddr(), tcpPort,
                             addr("229.7.7.7"), tcpPort, addr(tcpAddress), true, 5000),
         DtRtiAssociatedConnectionData());
  p.first.setLocalTcpInterfaceAddr(addr(tcpAddress));
  p.first.setLocalUdpInterfaceAddr(addr(tcpAddress));
  p.second.setName(QORRti::DtString(name));
  p.second.setOwnerHost(owner ? QORRti::DtString(owner) : DtGetLocalHostName());
  p.second.setConnectionState(state);
  return p;
}

inline DtRtiConnectionAndConfiguration registryOf(std::initializer_list<Pair> pairs) {
  DtRtiConnectionAndConfiguration registry;
  for (Pair const& p : pairs) registry.addConnection(p);
  return registry;
}

// Connections as the add dialogs hand the user's own ones over: saved.
inline DtRtiConnectionAndConfiguration userAdded(std::initializer_list<Pair> pairs) {
  DtRtiConnectionAndConfiguration registry;
  for (Pair p : pairs) {
    p.second.setIsSaved(true);
    registry.addConnection(p);
  }
  return registry;
}

// This assistant: the local host name, at the loopback address (so it is this host), reporting two addresses.
inline DtAssistantInfo thisAssistant() {
  DtAssistantInfo::setThisAssistantId(6003);
  return DtAssistantInfo(uuidOf(1), 6003, DtGetLocalHostName(), addr("127.0.0.1"), anyAddr(),
                         {addr("127.0.0.1"), addr("10.1.1.5")}, addr("10.1.1.5"), false);
}

inline DtAssistantInfo remoteAssistant(char const* host, char const* address, unsigned long uuid = 2) {
  return DtAssistantInfo(uuidOf(uuid), 7000 + static_cast<int>(uuid), QORRti::DtString(host), addr(address), anyAddr(),
                         {addr(address)}, addr("10.1.1.5"), false);
}

class FixedHost : public ::testing::Test {
 protected:
  void SetUp() override {
    mySaved = DtRtiConnectionInfo::theLocalIpAddresses();
    DtRtiConnectionInfo::theLocalIpAddresses() = {addr("127.0.0.1"), addr("10.1.1.5"), addr("::1")};
  }
  void TearDown() override { DtRtiConnectionInfo::theLocalIpAddresses() = mySaved; }

 private:
  std::set<QORRti::DtInetAddr> mySaved;
};

}  // namespace QorTest

#include <QString>

namespace QorTest {
inline QString DtQTextOf(QORRti::DtString const& text) { return QString::fromLatin1(text.c_str()); }
}  // namespace QorTest

#include <ostream>

// Readable texts in failure messages.
inline void PrintTo(QString const& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(QStringList const& list, std::ostream* out) {
  *out << '"' << list.join("\", \"").toStdString() << '"';
}
