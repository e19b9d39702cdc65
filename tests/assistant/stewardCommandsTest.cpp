// Which dorazad the host's command responder takes to serve an LRC's connection, when a killed LRC's federate is
// resigned: a dorazad bound to one address serves only that address, one that listens on every address serves
// only the addresses of its own host.

#include <QOR/rtisupport/hostInterfaces.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "stewardCommands.h"

namespace {

TEST(StewardCommands, ADorazadServesTheConnectionsOfItsPortOnTheAddressesItListensOn) {
  struct Case {
    char const* dorazad;
    int dorazadPort;
    char const* connection;
    int connectionPort;
    bool onItsHost;
    bool serves;
  };
  Case const cases[] = {
      {"10.0.0.1", 4000, "10.0.0.1", 4000, false, true},  // its own address needs no word of the host
      {"10.0.0.1", 4000, "10.0.0.1", 4001, true, false},
      {"10.0.0.1", 4000, "10.0.0.2", 4000, true, false},  // another address of its host, which it does not listen on
      {"0.0.0.0", 4000, "10.0.0.2", 4000, true, true},
      {"0.0.0.0", 4000, "10.0.0.2", 4000, false, false},  // every address of another host's dorazad is not this one's
      {"0.0.0.0", 4000, "10.0.0.2", 4001, true, false},
      {"::", 4000, "fd00::2", 4000, true, true},
      {"::", 4000, "fd00::2", 4000, false, false},
      {"fd00::1", 4000, "fd00::1", 4000, false, true},
  };
  for (Case const& c : cases) {
    EXPECT_EQ(DtStewardCommandResponder::servesConnection(c.dorazad, c.dorazadPort, c.connection, c.connectionPort,
                                                          c.onItsHost),
              c.serves)
        << c.dorazad << ":" << c.dorazadPort << " for " << c.connection << ":" << c.connectionPort
        << (c.onItsHost ? " on its host" : " elsewhere");
  }
}

// The kill at this host: a dorazad that listens on every address serves a connection only when the connection's
// address is one of this host's, whatever port they share. The host is the test's own: 10.0.0.1 and fd00::1 are its
// addresses, 10.0.0.2 and fd00::2 another host's.
TEST(StewardCommands, ADorazadOfThisHostOnEveryAddressServesOnlyConnectionsToThisHost) {
  struct OwnHost {
    OwnHost() {
      DtStewardCommandResponder::setOwnAddress([](QORRti::DtString const& address) {
        return DtStewardCommandResponder::reachesItsOwnHost(address) || address == "10.0.0.1" || address == "fd00::1";
      });
    }
    ~OwnHost() { DtStewardCommandResponder::setOwnAddress(nullptr); }
  } const ownHost;
  struct Case {
    char const* dorazad;
    char const* connection;
    int connectionPort;
    bool serves;
  };
  Case const cases[] = {
      {"0.0.0.0", "10.0.0.1", 4000, true},   // this host's own address
      {"0.0.0.0", "127.0.0.1", 4000, true},  // loopback
      {"0.0.0.0", "127.0.0.2", 4000, true},  // the rest of the loopback net
      {"0.0.0.0", "0.0.0.0", 4000, true},    // the any-address reaches this host
      {"0.0.0.0", "10.0.0.2", 4000, false},  // the same port on another host: that host's dorazad
      {"0.0.0.0", "10.0.0.1", 4001, false},
      {"::", "fd00::1", 4000, true},
      {"::", "::1", 4000, true},
      {"::", "::", 4000, true},
      {"::", "fd00::2", 4000, false},
      {"10.0.0.1", "10.0.0.1", 4000, true},  // a dorazad on one address serves that address only
      {"10.0.0.1", "127.0.0.1", 4000, false},
      {"127.0.0.1", "127.0.0.1", 4000, true},
  };
  for (Case const& c : cases) {
    EXPECT_EQ(DtStewardCommandResponder::servesOwnConnection(c.dorazad, 4000, c.connection, c.connectionPort), c.serves)
        << c.dorazad << ":4000 for " << c.connection << ":" << c.connectionPort;
  }
}

// The host's own addresses as its interfaces give them, with the whole loopback net and the any-address: a
// connection to those reaches this host, one to an address no interface holds another host.
TEST(StewardCommands, ThisHostsOwnAddressesAreItsInterfacesLoopbackAndTheAnyAddress) {
  struct Case {
    char const* address;
    bool own;
    bool reachesItsOwnHost;
  };
  Case const cases[] = {
      {"127.0.0.1", true, true},
      {"127.3.2.1", true, true},
      {"::1", true, true},
      {"0.0.0.0", true, true},
      {"::", true, true},
      {"192.0.2.77", false, false},  // a documentation address
      {"2001:db8::77", false, false},
      {"not an address", false, false},
  };
  for (Case const& c : cases) {
    EXPECT_EQ(DtStewardCommandResponder::isOwnAddress(c.address), c.own) << c.address;
    EXPECT_EQ(DtStewardCommandResponder::reachesItsOwnHost(c.address), c.reachesItsOwnHost) << c.address;
  }
  // An address of one of the host's interfaces is its own, and no other host's.
  std::vector<QORRti::DtInetAddr> interfaces;
  ASSERT_EQ(DtEnumerateInterfaces(interfaces, false), 0);
  for (QORRti::DtInetAddr const& address : interfaces) {
    QORRti::DtString const text = address.toDtString(false);
    // A link-local address needs its scope, which no connection's address names.
    if (address.isIPv6() && std::strncmp(text.c_str(), "fe80", 4) == 0) continue;
    EXPECT_TRUE(DtStewardCommandResponder::isOwnAddress(text)) << text.c_str();
    if (!address.isLoopback()) {
      EXPECT_FALSE(DtStewardCommandResponder::reachesItsOwnHost(text)) << text.c_str();
    }
  }
}

}  // namespace
