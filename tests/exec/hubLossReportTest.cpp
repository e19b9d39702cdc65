// What the LAN hub says when a connection goes without having announced it: a joined federate is named with the
// federation it had joined.

#include <chrono>
#include <string>
#include <thread>

#include "hubFederation.h"

using namespace hubfed;

namespace {

class HubLossReport : public HubFederation {};

TEST_F(HubLossReport, AJoinedFederateLostIsNamedWithItsFederation) {
  Federate alpha = join("alpha");
  Federate beta = join("beta");
  ASSERT_NE(alpha.handle, 0u);
  std::string const expected = "Unexpectedly lost connection(" + std::to_string(alpha.connection) +
                               ") to federate alpha(" + std::to_string(alpha.handle) + ") joined to federation F(" +
                               std::to_string(alpha.fedEx) + ").\n";
  alpha.client->close();
  for (int i = 0; i < 200 && !myWarnings->contains(expected); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(myWarnings->contains(expected)) << myWarnings->text();
  // A connection that never joined is not taken for a federate.
  Federate idle = connect();
  std::string const idleText =
      "Unexpectedly lost connection(" + std::to_string(idle.connection) + ") to federate or unconfirmed dorazad.\n";
  idle.client->close();
  for (int i = 0; i < 200 && !myWarnings->contains(idleText); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(myWarnings->contains(idleText)) << myWarnings->text();
}

}  // namespace
