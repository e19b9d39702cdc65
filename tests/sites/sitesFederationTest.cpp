// A federation of two sites, two hosts each, four federates of the standard API: every host a network namespace on
// its site's bridge, one hubrelay per site, the two joined over a bridge of their own; the dorazad at the first
// site. The runner (bench/sites/run-sites.sh) builds and ends all of it; the federates report what they received.

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "programRun.h"
#include "tempDir.h"

namespace {

using Figures = std::map<std::string, std::string>;

Figures figuresOf(std::string const& line) {
  Figures f;
  std::istringstream in(line);
  std::string item;
  while (in >> item) {
    auto const eq = item.find('=');
    if (eq != std::string::npos) f[item.substr(0, eq)] = item.substr(eq + 1);
  }
  return f;
}

long number(Figures const& f, std::string const& key) {
  auto const i = f.find(key);
  return i == f.end() ? -1 : std::stol(i->second);
}

struct SitesRun {
  QorTest::TempDir dir{"sites"};
  int status = -1;
  std::string output;
  std::vector<Figures> federates;
  double seconds = 0;

  // Runs the federation and reads every federate's figures; false when the machine cannot host it (the reason in
  // `output`).
  bool run(std::vector<std::string> args, std::string const& rid = std::string()) {
    args.insert(args.begin(), {QOR_BIN_DIR, dir.file("work")});
    if (!rid.empty()) {
      args.push_back("--rid");
      args.push_back(dir.file("extra.rid", rid));
    }
    QorTest::ProgramRun runner("run-sites.sh", args, {}, {}, 280);
    status = runner.waitForExit(280);
    output = runner.output() + runner.errors();
    seconds = runner.seconds();
    if (status == 77) return false;
    for (int i = 0; i < 4; ++i) {
      std::string const text = QorTest::readFile(dir.file("work/fed-" + std::to_string(i) + ".out"));
      auto const at = text.rfind("FIGURES ");
      federates.push_back(at == std::string::npos ? Figures() : figuresOf(text.substr(at, text.find('\n', at) - at)));
      if (at == std::string::npos) ADD_FAILURE() << "federate " << i << " reported nothing:\n" << text;
    }
    return true;
  }

  std::string log(std::string const& name) const { return QorTest::readFile(dir.file("work/" + name)); }
};

// Every federate got every reliable update of each other federate once, in the order sent, before the grant that
// allowed it, and was granted every step; best-effort updates crossed between the sites.
void expectWholeLockStepExchange(SitesRun const& run, long steps, long updates) {
  for (size_t i = 0; i < run.federates.size(); ++i) {
    Figures const& f = run.federates[i];
    SCOPED_TRACE("federate " + std::to_string(i));
    EXPECT_EQ(number(f, "grants"), steps + 1);
    EXPECT_EQ(number(f, "stalled_at"), 0);
    EXPECT_EQ(number(f, "reliable"), 3 * steps * updates);
    std::string expected;
    for (size_t o = 0; o < run.federates.size(); ++o)
      if (o != i) expected += (expected.empty() ? "" : ",") + std::to_string(o) + ":" + std::to_string(steps * updates);
    EXPECT_EQ(f.count("from") ? f.at("from") : "", expected);
    EXPECT_EQ(number(f, "out_of_order"), 0);
    EXPECT_EQ(number(f, "before_grant"), 0);
    EXPECT_EQ(number(f, "unordered"), 0);
    EXPECT_EQ(number(f, "receive_ordered"), 0);
    EXPECT_GT(number(f, "cross_n"), 0) << "no best-effort update came from the other site";
    EXPECT_EQ(number(f, "lost"), 0);
  }
}

class SitesFederation : public ::testing::TestWithParam<int> {};

TEST_P(SitesFederation, ReliableUpdatesCrossTheSitesWholeAndInOrderInLockStep) {
  SitesRun run;
  std::string const rid = "(setqb RTI_processingModel " + std::to_string(GetParam()) + ")\n";
  if (!run.run({"--steps", "40", "--updates", "5", "--fast", "3", "--life", "150"}, rid))
    GTEST_SKIP() << run.output;
  ASSERT_EQ(run.status, 0) << run.output << run.log("dorazad.log") << run.log("hub0.log") << run.log("hub1.log");
  EXPECT_NE(run.output.find("SITES ok=1"), std::string::npos) << run.output;
  expectWholeLockStepExchange(run, 40, 5);
}

// The synchronous model and the model that delivers callbacks on a thread of the RTI's own.
INSTANTIATE_TEST_SUITE_P(ProcessingModels, SitesFederation, ::testing::Values(0, 3));

// A site whose link drops everything for a while: the federation's time waits for the site's federates (they are
// not lost, only unheard), and once the link is back every reliable update arrives, in order, and every step is
// granted; the link itself survived, so neither forwarder reports it lost.
TEST(SitesFederationCut, ACutLinkHoldsTimeAndLosesNothingOnceRestored) {
  SitesRun run;
  if (!run.run({"--steps", "100", "--updates", "4", "--fast", "2", "--pause-ms", "30", "--cut", "1:1:4", "--life",
                "150"}))
    GTEST_SKIP() << run.output;
  ASSERT_EQ(run.status, 0) << run.output << run.log("hub0.log") << run.log("hub1.log");
  std::string const events = run.log("events");
  EXPECT_NE(events.find("CUT site 1"), std::string::npos) << events;
  EXPECT_NE(events.find("RESTORED site 1"), std::string::npos) << events;
  expectWholeLockStepExchange(run, 100, 4);
  // The 100 steps take at least 3 s; the cut held them for another 4 s or so.
  for (auto const& f : run.federates) EXPECT_GE(std::stod(f.at("seconds")), 6.0);
  // Until the federation ends (the dorazad leaves first, then the hubrelays one by one).
  for (char const* hub : {"hub0.log", "hub1.log"}) {
    std::string const log = run.log(hub);
    std::string const running = log.substr(0, log.find("Hubrelay has lost connection to the dorazad"));
    EXPECT_EQ(running.find("Lost connection to"), std::string::npos) << log;
  }
}

}  // namespace

namespace {

// A neighbour forwarder that stops reading (its process frozen, its sockets open) while the federates of the other
// site send a burst toward it: the queue toward it is bounded; once full, and nothing taken for a while more, the
// link is given up and reported, so
// that the dorazad resigns the forwarder that can no longer be reached, with the federates behind it.
TEST(SitesFederationStall, AForwarderThatStopsReadingIsDroppedAndReported) {
  SitesRun run;
  // Small kernel buffers and a small queue: the burst fills them at once. One short repair try.
  std::string const rid =
      "(setqb RTI_maxForwarderQueue 500)\n(setqb RTI_peerForwarderReconnectNumberOfTries 1)\n"
      "(setqb RTI_peerForwarderReconnectDelay 1.0)\n(setqb RTI_socketSendBufferSize 65536)\n"
      "(setqb RTI_socketReceiveBufferSize 65536)\n";
  if (!run.run({"--steps", "20", "--stop", "1:0", "--burst", "30000:1", "--grant-timeout", "12", "--life", "70"}, rid))
    GTEST_SKIP() << run.output;
  std::string const hub = run.log("hub0.log");
  EXPECT_NE(hub.find("WARNING: The forwarder 10.81.0.2:17401 takes nothing while its queue holds"), std::string::npos)
      << hub;
  EXPECT_NE(hub.find("WARNING: The forwarder 10.81.0.2:17401 has taken nothing for 5 s: the link is dropped."),
            std::string::npos)
      << hub;
  EXPECT_NE(hub.find("DtForwarderFaultProcessor::lostConnection: Name: site1"), std::string::npos) << hub;
  std::string const dorazad = run.log("dorazad.log");
  EXPECT_NE(dorazad.find("Resigning faulty forwarder: 2 with 2 attached federates."), std::string::npos) << dorazad;
}

}  // namespace
