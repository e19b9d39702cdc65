// The tick warning of the host's assistant against real federates: this process is the assistant, with the
// managers the steward builds and its preferences store, beside a real dorazad and federate processes of the
// 1516-2010 and 1516-2000 APIs. With the warning interval on, federates that keep delivering callbacks are never
// reported; one that stops is reported by name once per interval while it stays silent, and no longer once it
// delivers again. Federates that joined while the warnings were off never report and are never warned about.

#include <QOR/assistant/assistantSignalTickedMsg.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <QApplication>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "assistantPreferencesInfoMgr.h"
#include "federationsViewStack.h"
#include "localDorazad.h"
#include "programRun.h"
#include "tempDir.h"

namespace {

using QorTest::ProgramRun;
using QorTest::TempDir;

constexpr int thePort = 6391;
constexpr char const* theFederation = "Ticks";
constexpr char const* theDisplay = ":82";
// Seconds; the LRCs report every third of it.
constexpr float theInterval = 3.0f;

// The components that reported ticking, as the assistant's server saw them.
void recordTicked(DtAssistantMsg const&, void* data) {
  auto* seen = static_cast<std::pair<DtStewardServer*, std::set<int>>*>(data);
  seen->second.insert(seen->first->currentCompId());
}

struct WhenOn {
  char const* name;
  bool beforeJoining;  // else switched on while the federates are joined
};

void PrintTo(WhenOn const& when, std::ostream* out) { *out << when.name; }

class LiveTickWarning : public testing::TestWithParam<WhenOn> {};

TEST_P(LiveTickWarning, OnlyAFederateThatStopsDeliveringIsReported) {
  bool const beforeJoining = GetParam().beforeJoining;
  QOR_RUN_IN_PRIVATE_NETNS({
    TempDir home("tick-warning");
    ::unsetenv("RTI_ASSISTANT_DISABLE");
    ::unsetenv("RTI_ASSISTANT_CLIENT_PORT");
    ::setenv("RTI_ASSISTANT_PORT", std::to_string(thePort).c_str(), 1);
    ::setenv("DISPLAY", theDisplay, 1);
    QorTest::ViewStack assistant(home, thePort, theFederation);
    ASSERT_TRUE(assistant.server->isOk());
    DtAssistantPreferencesInfoMgr preferences(assistant.server, nullptr, assistant.router,
                                              QORRti::DtFilename(home.file("prefs").c_str()));
    assistant.router.connectSignals();
    preferences.initialize();
    std::vector<std::string> warnings;
    QObject::connect(assistant.federations.get(),
                     qOverload<QORRti::DtString const&, QORRti::DtNotifyLevelType, int, bool>(
                         &DtAssistantMgr::notificationRequested),
                     [&](QORRti::DtString const& text, QORRti::DtNotifyLevelType, int, bool) {
                       if (std::string(text.c_str()).find(" not ticking within ") != std::string::npos)
                         warnings.push_back(text.c_str());
                     });
    std::pair<DtStewardServer*, std::set<int>> ticked{assistant.server.get(), {}};
    assistant.server->addMsgCallback(DtAssistantSignalTickedMsgKind, &recordTicked, &ticked);
    if (beforeJoining) preferences.setWarningTickInterval(theInterval);

    // The stalled federate sends no heartbeat either: the dorazad must keep it meanwhile.
    std::string const rid = QorTest::loopbackDorazadRid(home, "(setqb RTI_federateTimeoutInterval 120.0)\n");
    ProgramRun::Environment const env = QorTest::assistedEnvironment(home, thePort, theDisplay);
    ProgramRun dorazad("dorazad", {"-R", rid}, env, {}, 200);
    ASSERT_TRUE(assistant.until(60, [&] { return QorTest::relayAccepts(rid); })) << dorazad.output();
    std::string const hold = home.file("hold"), stall = home.file("stall"), resume = home.file("resume");
    std::map<std::string, std::unique_ptr<ProgramRun>> federates;
    for (char const* name : {"Steady", "Stalls"}) {
      federates[name] = std::make_unique<ProgramRun>(
          "stats-federate",
          std::vector<std::string>{"--federation", theFederation, "--rid", rid, "--timeout", "150", "--name", name,
                                   "--updates", "2", "--interactions", "2", "--hold", hold, "--stall",
                                   std::string(name) == "Stalls" ? stall : home.file("never"), "--resume", resume},
          env, std::function<void()>{}, 190);
    }
    // A 1516-2000 federate that waits, delivering callbacks, for a follower that never comes.
    ProgramRun lead("example-timed2000", {"lead", "--federation", "TickLead", "--rid", rid, "--timeout", "150"}, env,
                    {}, 190);
    auto settled = [&](ProgramRun& federate) { return federate.output().find("sent 2 updates") != std::string::npos; };
    ASSERT_TRUE(assistant.until(120,
                                [&] {
                                  return settled(*federates["Steady"]) && settled(*federates["Stalls"]) &&
                                         lead.output().find("waiting for the follower") != std::string::npos;
                                }))
        << federates["Stalls"]->output() << federates["Stalls"]->errors() << lead.output() << lead.errors();
    auto finish = [&] {
      TempDir::writeFile(hold, "1");
      for (auto const& f : federates)
        EXPECT_EQ(f.second->waitForExit(60), 0) << f.first << f.second->output() << f.second->errors();
      lead.end(SIGKILL);
      assistant.server->removeMsgCallback(DtAssistantSignalTickedMsgKind, &recordTicked, &ticked);
      dorazad.end(SIGINT);
      QorTest::endRelay(home.file("hubrelay.pid"));
    };
    if (!beforeJoining) {
      // Told a negative interval as they joined, they never report: switched on later, the check never sees them,
      // also not the one that stops.
      preferences.setWarningTickInterval(theInterval);
      TempDir::writeFile(stall, "1");
      EXPECT_TRUE(assistant.until(
          30, [&] { return federates["Stalls"]->output().find("stopped delivering callbacks") != std::string::npos; }));
      assistant.until(4 * theInterval, [] { return false; });
      EXPECT_TRUE(ticked.second.empty()) << ticked.second.size() << " components reported ticking";
      EXPECT_TRUE(warnings.empty()) << warnings.front();
      TempDir::writeFile(resume, "1");
      finish();
      return;
    }

    // Each of the three reports that it ticks; the assistant knows each as a local federate.
    std::map<std::string, std::string> texts;
    auto reported = [&] {
      texts.clear();
      for (int id : ticked.second) {
        DtAssistantFederateInfo const* federate = nullptr;
        DtAssistantFederationInfo* federation = nullptr;
        if (!assistant.federations->localFederateInfo(id, &federate, &federation)) continue;
        std::string const type = federate->federateType().c_str();
        texts[type] = "Federate " + type + " (" + std::to_string(federate->federateHandle()) + ") in Federation " +
                      federation->federationName().c_str() + " not ticking within 3 second(s).";
      }
      return texts.count("Steady") && texts.count("Stalls") && texts.count("lead2000");
    };
    ASSERT_TRUE(assistant.until(60, reported)) << [&] {
      std::string known = std::to_string(ticked.second.size()) + " components reported ticking; known:";
      for (auto const& t : texts) known += " " + t.first;
      return known;
    }();
    // Delivering callbacks, none is reported.
    assistant.until(2.5 * theInterval, [] { return false; });
    EXPECT_TRUE(warnings.empty()) << warnings.front();

    TempDir::writeFile(stall, "1");
    ASSERT_TRUE(assistant.until(
        30, [&] { return federates["Stalls"]->output().find("stopped delivering callbacks") != std::string::npos; }));
    ASSERT_TRUE(assistant.until(4 * theInterval, [&] { return !warnings.empty(); }))
        << "the silent federate was not reported";
    // Reported again at the next check while it stays silent; the others never.
    EXPECT_TRUE(assistant.until(2.5 * theInterval, [&] { return warnings.size() >= 2; }));
    for (std::string const& text : warnings) EXPECT_EQ(text, texts["Stalls"]);

    TempDir::writeFile(resume, "1");
    ASSERT_TRUE(assistant.until(
        30, [&] { return federates["Stalls"]->output().find("delivering callbacks again") != std::string::npos; }));
    // A check between its resuming and its first report may still name it; after that, none does.
    assistant.until(theInterval + 1, [] { return false; });
    warnings.clear();
    assistant.until(2.5 * theInterval, [] { return false; });
    EXPECT_TRUE(warnings.empty()) << warnings.front();

    finish();
  });
}

INSTANTIATE_TEST_SUITE_P(Interval, LiveTickWarning,
                         testing::Values(WhenOn{"OnBeforeTheyJoin", true}, WhenOn{"SwitchedOnWhileJoined", false}),
                         [](testing::TestParamInfo<WhenOn> const& info) { return info.param.name; });

}  // namespace
