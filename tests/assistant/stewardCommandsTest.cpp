// Which dorazad the host's command responder takes to serve an LRC's connection, when a killed LRC's federate is
// resigned: a dorazad bound to one address serves only that address, one that listens on every address serves
// only the addresses of its own host.

#include <gtest/gtest.h>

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

}  // namespace
