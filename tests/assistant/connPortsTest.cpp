// Where a component finds its assistant (the ports) and where the assistant keeps its per-user settings.

#include <QOR/assistant/assistantPorts.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "captureNotify.h"

namespace {

// Sets (or, with nullopt, unsets) environment variables for a scope and puts the old values back after it.
class ScopedEnv {
 public:
  explicit ScopedEnv(std::map<std::string, std::optional<std::string>> const& values) {
    for (auto const& [name, value] : values) {
      char const* old = std::getenv(name.c_str());
      mySaved[name] = old ? std::optional<std::string>(old) : std::nullopt;
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
  }
  ~ScopedEnv() {
    for (auto const& [name, value] : mySaved) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> mySaved;
};

constexpr std::nullopt_t unset = std::nullopt;

}  // namespace

// The plain cases are in assistantClientTest; these are the edges of the range and the debug lines.
TEST(AssistantPorts, RangeBasesAndDebugLines) {
  struct Case {
    std::optional<std::string> server, client;
    int wantServer, wantClient;
  } const cases[] = {
      {unset, unset, 6003, 6003},
      {"010000", unset, 4096, 4096},  // octal
      {"65535", unset, 65535, 65535},
      {"0", unset, 6003, 6003},
      {"0x1388", unset, 5000, 5000},
      {"-5000", unset, 6003, 6003},
      {"65536", unset, 6003, 6003},
      {"port", unset, 6003, 6003},
      // The converted value is taken as a signed 32-bit number: 2^32 + 5000 is 5000, 2^32 - 1 is -1.
      {"4294972296", unset, 5000, 5000},
      {"4294967295", unset, 6003, 6003},
      {"18446744073709551616", unset, 6003, 6003},  // out of range: strtoul gives its largest value, -1
      {"5000", "0", 5000, 5000},
      {"5000", "4000", 5000, 4000},
      {"5000", "70000", 5000, 5000},
      {unset, "4000", 6003, 4000},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.server.value_or("(unset)") + " / " + c.client.value_or("(unset)"));
    ScopedEnv env({{"RTI_ASSISTANT_PORT", c.server}, {"RTI_ASSISTANT_CLIENT_PORT", c.client}});
    NotifyStateGuard guard;
    CaptureNotify debug(QORRti::DtDebug, 4);
    int server = -1, client = -1;
    determineClientAndServerPorts(server, client);
    EXPECT_EQ(server, c.wantServer);
    EXPECT_EQ(client, c.wantClient);
    std::string text = debug.text();
    if (c.server) {
      EXPECT_NE(text.find("Found environment variable RTI_ASSISTANT_PORT = " + *c.server + "\n"), std::string::npos)
          << text;
    }
    if (c.client) {
      EXPECT_NE(text.find("Found environment variable RTI_ASSISTANT_CLIENT_PORT = " + *c.client + "\n"),
                std::string::npos)
          << text;
    }
    if (!c.server && !c.client) {
      EXPECT_EQ(text, "");
    }
  }
}

TEST(AssistantConfigDir, VersionComponent) {
  struct Case {
    char const* version;
    char const* component;
  } const cases[] = {{"4.6.1", "4.6"}, {"4.7.2b", "4.7"}, {"5.0-1", "5.0"},  {"4.7.2-3", "4.7"},
                     {"6.0", "6.0"},   {"5", "5"},        {"1.2-3a", "1.2"}, {"", ""}};
  for (auto const& c : cases)
    EXPECT_EQ(DtAssistantConfigDirComponent(c.version), QORRti::DtString(c.component)) << c.version;
}

TEST(AssistantConfigDir, FromTheEnvironmentOrTheHome) {
  {
    ScopedEnv env({{"RTI_ASSISTANT_HOME", std::string("/tmp/assistant-home")}});
    NotifyStateGuard guard;
    CaptureNotify debug(QORRti::DtDebug, 4);
    EXPECT_EQ(assistantConfigDir(), QORRti::DtString("/tmp/assistant-home/4.6"));
    EXPECT_NE(debug.text().find("Found environment variable RTI_ASSISTANT_HOME = /tmp/assistant-home\n"),
              std::string::npos);
  }
  {
    ScopedEnv env({{"RTI_ASSISTANT_HOME", std::string("/tmp/assistant-home/")}});
    EXPECT_EQ(assistantConfigDir(), QORRti::DtString("/tmp/assistant-home/4.6"));
  }
  // Otherwise the user database's home, whatever HOME names (here the test program's own session home, a
  // directory of this user) and when it names nothing.
  ASSERT_NE(std::getenv("HOME"), nullptr);
  std::string const session = std::getenv("HOME");
  ASSERT_NE(std::string(QORRti::DtGetUserHomeDirectory().c_str()), session);
  for (std::optional<std::string> home : {std::optional<std::string>(session), std::optional<std::string>()}) {
    ScopedEnv env({{"RTI_ASSISTANT_HOME", unset}, {"HOME", home}});
    EXPECT_EQ(assistantConfigDir(), QORRti::DtGetQorUserConfigurationDirectory() + "/RTI/4.6") << home.value_or("");
  }
}
