/*
 * Checks the client side of the assistant link in a process where no assistant is running: which
 * ports the environment selects, how the LRC client behaves without a peer, and how pop-up texts
 * reach the notify output. The port and client tests steer the code through environment variables,
 * which a scope guard sets and puts back. The pop-up test works on process-wide switches instead,
 * so its steps build on one another and their order matters.
 */
#include <QOR/assistant/assistantPopupHelper.h>
#include <QOR/assistant/assistantPorts.h>
#include <QOR/assistant/stewardLrcClient.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "captureNotify.h"
#include "loopbackServer.h"

namespace {

// Sets (or with null unsets) an environment variable for the scope.
class ScopedVar {
 public:
  // Copies the old value before changing it, since setenv may invalidate the pointer getenv
  // returned. The name is kept as a bare pointer, so it must outlive the guard.
  ScopedVar(char const* name, char const* value) : myName(name) {
    if (char const* old = std::getenv(name)) myOld = old, myHad = true;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~ScopedVar() { myHad ? setenv(myName, myOld.c_str(), 1) : unsetenv(myName); }

 private:
  char const* myName;
  std::string myOld;
  // Tells a variable that was set to empty text from one that was not set, so the destructor
  // restores either state exactly.
  bool myHad = false;
};

}  // namespace

// A server port that is no usable number falls back to 6003, and hexadecimal is accepted: 0x1388
// is 5000. An unset or zero client port follows the server's port.
TEST(AssistantPorts, FromTheEnvironment) {
  struct Case {
    char const* server;
    char const* client;
    int wantServer, wantClient;
  } const cases[] = {
      {nullptr, nullptr, 6003, 6003}, {"5000", nullptr, 5000, 5000}, {"0x1388", nullptr, 5000, 5000},
      {"65536", nullptr, 6003, 6003}, {"-4", nullptr, 6003, 6003},   {"letters", nullptr, 6003, 6003},
      {"5000", "4000", 5000, 4000},   {"5000", "0", 5000, 5000},
  };
  for (auto const& c : cases) {
    ScopedVar s("RTI_ASSISTANT_PORT", c.server);
    ScopedVar k("RTI_ASSISTANT_CLIENT_PORT", c.client);
    int server = 0, client = 0;
    determineClientAndServerPorts(server, client);
    EXPECT_EQ(server, c.wantServer) << (c.server ? c.server : "unset");
    EXPECT_EQ(client, c.wantClient) << (c.client ? c.client : "unset");
  }
}

TEST(StewardLrcClient, RunsWithoutAnAssistant) {
  {
    ScopedVar off("RTI_ASSISTANT_DISABLE", "1");
    DtStewardLrcClient client(6003);
    EXPECT_TRUE(client.isDisabled());
    EXPECT_TRUE(client.initialize()) << "a disabled client counts as set up";
    EXPECT_FALSE(client.isConnected());
  }
  // Clears any value inherited from the shell, so that this half really tries to connect.
  ScopedVar on("RTI_ASSISTANT_DISABLE", nullptr);
  CaptureNotify quiet({&QORRti::DtWarn, &QORRti::DtInfo}, 0);
  // Nothing listens on the port: the client gives up after its attempts and the LRC runs on without it.
  DtStewardLrcClient client(QorTest::freeLoopbackPort());
  EXPECT_TRUE(client.isDisabled());
  EXPECT_TRUE(client.initialize());
  EXPECT_FALSE(client.isConnected());
  EXPECT_EQ(client.getPID(), static_cast<int>(getpid()));
  EXPECT_STREQ(client.getProcessName().string(), "assistant_tests");
  QORRti::DtString name;
  QORRti::DtInetAddr a, b, c;
  int p1 = 0, p2 = 0, p3 = 0;
  bool pre = false, dor = true, full = false;
  EXPECT_FALSE(client.sendLRCConnQueryMsg(true, name, pre, name, a, p1, b, c, p2, a, p3, dor, full));
}

TEST(AssistantPopupHelper, WritesLiterallyQueuesAndCanBeDisabled) {
  CaptureNotify capture(QORRti::DtWarn, 1);
  DtAssistantPopupHelper::popupAssistantMessage("100% failed", QORRti::DtWarn, "details %s");
  EXPECT_EQ(capture.text(), "100% failed\ndetails %s\n");

  DtAssistantPopupHelper::setPopupsDisabled(true);
  DtAssistantPopupHelper::popupAssistantMessage("hidden", QORRti::DtWarn);
  // The switch is static, so leaving it on would silence the pop-ups checked below.
  DtAssistantPopupHelper::setPopupsDisabled(false);
  EXPECT_EQ(capture.text(), "100% failed\ndetails %s\n");

  // Through the process-wide creator that code knowing only the base helper uses.
  DtAssistantPopupHelper::setCreatorFunction(nullptr);
  DtPopupHelper::popupAssistantMessage("via base", QORRti::DtWarn, "");
  EXPECT_NE(capture.text().find("via base\n"), std::string::npos);
  DtAssistantPopupHelper::queuePopups();
  DtAssistantPopupHelper::popupAssistantMessage("queued", QORRti::DtWarn);
  DtAssistantPopupHelper::sendAllPopups(0);
  EXPECT_NE(capture.text().find("queued\n"), std::string::npos) << "the line is written at once, the pop-up later";
}
