// A federation of two sites, two hosts each, four federates of the standard API: every host a network namespace on
// its site's bridge, one hubrelay per site, the two joined over a bridge of their own; the dorazad at the first
// site. The runner (bench/sites/run-sites.sh) builds and ends all of it; the federates report what they received.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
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
  QorTest::ProgramRun::Environment environment;

  // Runs the federation and reads every federate's figures; false when the machine cannot host it (the reason in
  // `output`).
  bool run(std::vector<std::string> args, std::string const& rid = std::string(), int federateCount = 4) {
    args.insert(args.begin(), {QOR_BIN_DIR, dir.file("work")});
    if (!rid.empty()) {
      args.push_back("--rid");
      args.push_back(dir.file("extra.rid", rid));
    }
    QorTest::ProgramRun runner("run-sites.sh", args, environment, {}, 280);
    status = runner.waitForExit(280);
    output = runner.output() + runner.errors();
    seconds = runner.seconds();
    if (status == 77) return false;
    for (int i = 0; i < federateCount; ++i) {
      std::string const text = QorTest::readFile(dir.file("work/fed-" + std::to_string(i) + ".out"));
      auto const at = text.rfind("FIGURES ");
      federates.push_back(at == std::string::npos ? Figures() : figuresOf(text.substr(at, text.find('\n', at) - at)));
      if (at == std::string::npos) ADD_FAILURE() << "federate " << i << " reported nothing:\n" << text;
    }
    return true;
  }

  std::string log(std::string const& name) const { return QorTest::readFile(dir.file("work/" + name)); }

  // The wall-clock time of a line "WHAT site S at T" of the runner's events; -1 when there is none.
  double eventAt(std::string const& what) const {
    std::string const events = log("events");
    auto const at = events.find(what + " at ");
    return at == std::string::npos ? -1 : std::stod(events.substr(at + what.size() + 4));
  }

  // The grants federate i had recorded before `to` (wall-clock seconds).
  long grantsBefore(size_t i, double to) const { return grantsWithin(i, 0, to); }

  // The grants federate i was given after `from` and before `to` (wall-clock seconds).
  long grantsWithin(size_t i, double from, double to) const {
    std::string const text = log("fed-" + std::to_string(i) + ".out");
    auto const at = text.rfind("GRANTS_AT");
    if (at == std::string::npos) return -1;
    std::istringstream in(text.substr(at + 9, text.find('\n', at) - at - 9));
    long n = 0;
    for (double t; in >> t;) n += t > from && t < to;
    return n;
  }

  // What federate i was told when the RTI removed it; empty when it was not.
  std::string told(size_t i) const {
    std::string const text = log("fed-" + std::to_string(i) + ".out");
    auto const at = text.rfind("TOLD ");
    return at == std::string::npos ? std::string() : text.substr(at + 5, text.find('\n', at) - at - 5);
  }
};

// Federate heartbeats as a user sets them to notice a site that cannot be heard: one every 0.5 s, and a federate
// unheard for 3 s is removed from the federation. The federation waits out a shorter cut.
std::string const heartbeatRid =
    "(setqb RTI_enableFederateHeartbeat 1)\n(setqb RTI_federateHeartbeatInterval 0.5)\n"
    "(setqb RTI_federateTimeoutInterval 3.0)\n";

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
  if (!run.run({"--steps", "40", "--updates", "5", "--fast", "3", "--life", "150"}, rid)) GTEST_SKIP() << run.output;
  ASSERT_EQ(run.status, 0) << run.output << run.log("dorazad.log") << run.log("hub0.log") << run.log("hub1.log");
  EXPECT_NE(run.output.find("SITES ok=1"), std::string::npos) << run.output;
  expectWholeLockStepExchange(run, 40, 5);
}

// The synchronous model and the model that delivers callbacks on a thread of the RTI's own.
INSTANTIATE_TEST_SUITE_P(ProcessingModels, SitesFederation, ::testing::Values(0, 3));

// Smart forwarding on: the forwarders narrow what they relay to the sites of its receivers. Best-effort updates,
// which carry no destination list, still cross the sites, and the reliable exchange stays whole. The level and the
// processing model of each case.
class SitesFederationSmartForwarding : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(SitesFederationSmartForwarding, BestEffortAndReliableUpdatesCrossTheSites) {
  SitesRun run;
  std::string const rid = "(setqb RTI_smartForwardingLevel " + std::to_string(GetParam().first) +
                          ")\n(setqb RTI_processingModel " + std::to_string(GetParam().second) + ")\n";
  if (!run.run({"--steps", "40", "--updates", "5", "--fast", "3", "--life", "150"}, rid)) GTEST_SKIP() << run.output;
  ASSERT_EQ(run.status, 0) << run.output << run.log("dorazad.log") << run.log("hub0.log") << run.log("hub1.log");
  expectWholeLockStepExchange(run, 40, 5);
}

INSTANTIATE_TEST_SUITE_P(LevelsAndModels, SitesFederationSmartForwarding,
                         ::testing::Values(std::make_pair(1, 0), std::make_pair(2, 3)),
                         [](::testing::TestParamInfo<std::pair<int, int>> const& info) {
                           return "Level" + std::to_string(info.param.first) + "Model" +
                                  std::to_string(info.param.second);
                         });

// A site whose link drops everything for less than the heartbeat time-out: the federation's time waits for the
// site's federates (they are not lost, only unheard), and once the link is back every reliable update arrives, in
// order, and every step is granted; the link itself survived, so neither forwarder reports it lost.
TEST(SitesFederationCut, ACutShorterThanTheTimeOutHoldsTimeAndLosesNothing) {
  SitesRun run;
  double const cutSeconds = 2;
  if (!run.run({"--steps", "100", "--updates", "4", "--fast", "2", "--pause-ms", "30", "--cut",
                "1:1:" + std::to_string(static_cast<int>(cutSeconds)), "--life", "150"},
               heartbeatRid))
    GTEST_SKIP() << run.output;
  ASSERT_EQ(run.status, 0) << run.output << run.log("hub0.log") << run.log("hub1.log");
  double const cut = run.eventAt("CUT site 1"), restored = run.eventAt("RESTORED site 1");
  ASSERT_GT(cut, 0) << run.log("events");
  ASSERT_GT(restored, 0) << run.log("events");
  expectWholeLockStepExchange(run, 100, 4);
  // Held. The link is down from the logged cut (logged once it was) for the cut's whole length at least (the runner
  // logs the restore only after the link is back, so that moment bounds nothing). A federate records each grant
  // before it asks for the next step, so the requests that crossed before the cut are at most one step beyond what
  // each federate of the other site had recorded by then: no federate may be granted more while the link is down,
  // however late a grant comes on a loaded machine. Grants are logged to the millisecond.
  double const tick = 0.001;
  for (size_t i = 0; i < run.federates.size(); ++i) {
    long crossed = -1;
    for (size_t j = 0; j < run.federates.size(); ++j) {
      if (number(run.federates[j], "site") == number(run.federates[i], "site")) continue;
      long const requested = run.grantsBefore(j, cut + tick) + 1;
      if (crossed < 0 || requested < crossed) crossed = requested;
    }
    ASSERT_GE(crossed, 0) << "no federate at another site than " << i;
    EXPECT_LE(run.grantsBefore(i, cut + cutSeconds - tick), crossed) << "federate " << i << " went on during the cut";
  }
  EXPECT_EQ(run.log("dorazad.log").find("Lost contact with"), std::string::npos) << run.log("dorazad.log");
  // Until the federation ends (the dorazad leaves first, then the hubrelays one by one).
  for (char const* hub : {"hub0.log", "hub1.log"}) {
    std::string const log = run.log(hub);
    std::string const running = log.substr(0, log.find("Hubrelay has lost connection to the dorazad"));
    EXPECT_EQ(running.find("Lost connection to"), std::string::npos) << log;
  }
}

// Every reliable update federate i got from each other federate came once, in order, before the grant that allowed
// it; `whole` names the senders from which it got every one.
void expectInOrderPrefixes(Figures const& f, std::set<int> const& whole, long all) {
  EXPECT_EQ(number(f, "out_of_order"), 0);
  EXPECT_EQ(number(f, "before_grant"), 0);
  EXPECT_EQ(number(f, "unordered"), 0);
  EXPECT_EQ(number(f, "receive_ordered"), 0);
  std::istringstream from(f.count("from") ? f.at("from") : "");
  std::set<int> seen;
  for (std::string item; std::getline(from, item, ',');) {
    int const sender = std::stoi(item.substr(0, item.find(':')));
    long const count = std::stol(item.substr(item.find(':') + 1));
    seen.insert(sender);
    if (whole.count(sender))
      EXPECT_EQ(count, all) << "from " << sender;
    else
      EXPECT_LE(count, all) << "from " << sender;
  }
  for (int sender : whole) EXPECT_TRUE(seen.count(sender)) << "nothing from " << sender;
}

// A site cut off for longer than the heartbeat time-out, in the processing models that tell a federate in its own
// evoke and on the RTI's thread: the dorazad removes the unheard federates, so the other site's federates go on
// advancing during the cut and finish every step, every reliable update between them whole and in order. The cut
// site's federates learn of their removal once the link is back (the connection-lost callback with the reason,
// then the error of the call), having received until then every update in order, and join the federation again;
// nothing they sent late reaches the others below a granted time.
class SitesFederationLongCut : public ::testing::TestWithParam<int> {};

TEST_P(SitesFederationLongCut, TheOtherSiteGoesOnAndTheCutSiteIsToldItWasRemoved) {
  SitesRun run;
  // Long enough that the others still step when the cut site hears of its removal: TCP retries the link at
  // growing intervals, so that can be some seconds after the link is back.
  long const steps = 500, updates = 4;
  std::string const rid = heartbeatRid + "(setqb RTI_processingModel " + std::to_string(GetParam()) + ")\n";
  if (!run.run({"--steps", std::to_string(steps), "--updates", std::to_string(updates), "--fast", "2", "--pause-ms",
                "30", "--cut", "1:1:7", "--rejoin", "1", "--grant-timeout", "30", "--life", "150"},
               rid))
    GTEST_SKIP() << run.output;
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("SITES ok=1 reported=4"), std::string::npos) << run.output;
  double const cut = run.eventAt("CUT site 1"), restored = run.eventAt("RESTORED site 1");
  ASSERT_GT(cut, 0) << run.log("events");
  ASSERT_GT(restored, 0) << run.log("events");
  std::string const dorazad = run.log("dorazad.log");
  for (char const* federate : {"site-federate-1", "site-federate-3"})
    EXPECT_NE(dorazad.find(std::string("Lost contact with ") + federate), std::string::npos) << dorazad;
  ASSERT_EQ(run.federates.size(), 4u);
  // Federates 0 and 2 are at site 0, 1 and 3 at the cut site.
  for (size_t i : {0u, 2u}) {
    SCOPED_TRACE("federate " + std::to_string(i));
    Figures const& f = run.federates[i];
    EXPECT_EQ(number(f, "grants"), steps + 1);
    EXPECT_EQ(number(f, "stalled_at"), 0);
    EXPECT_EQ(number(f, "told"), 0);
    EXPECT_GT(run.grantsWithin(i, cut, restored), 0) << "no grant during the cut";
    expectInOrderPrefixes(f, {static_cast<int>(2 - i)}, steps * updates);
    // The removed federates' objects went with them (the other federate of the site may have left by now too).
    std::string const gone = "," + (f.count("gone") ? f.at("gone") : "") + ",";
    EXPECT_NE(gone.find(",1,"), std::string::npos) << gone;
    EXPECT_NE(gone.find(",3,"), std::string::npos) << gone;
  }
  for (size_t i : {1u, 3u}) {
    SCOPED_TRACE("federate " + std::to_string(i));
    Figures const& f = run.federates[i];
    EXPECT_EQ(number(f, "told"), 1);
    EXPECT_NE(run.told(i).find("The dorazad removed this federate from federation \"Sites\": it sent no heartbeat"),
              std::string::npos)
        << run.told(i);
    EXPECT_LT(number(f, "grants"), steps + 1);
    EXPECT_EQ(number(f, "rejoined"), 1) << run.log("fed-" + std::to_string(i) + ".out");
    // A grant the dorazad sent just before the cut may still be taken some time later on a loaded machine; a
    // federate that went on advancing without the dorazad would be granted every few tens of milliseconds.
    EXPECT_EQ(run.grantsWithin(i, cut + 2.5, restored), 0);
    expectInOrderPrefixes(f, {}, steps * updates);
  }
}

INSTANTIATE_TEST_SUITE_P(ProcessingModels, SitesFederationLongCut, ::testing::Values(0, 3));

// Three sites: two step in lock-step (two federates each) while a federate of the third floods its link with bursts
// of reliable and best-effort updates, to the classes everyone subscribes to or to classes nobody subscribes to. The
// stepping federates go on to the last step, every reliable update between them whole, in order and before its
// grant; of a flood they take they miss none before the last they got, and one they do not take never reaches them.
// Each case: whether the flood goes to classes nobody subscribes to, and the smart forwarding level.
struct FloodCase {
  bool unwanted;
  int smartForwarding;
};

void PrintTo(FloodCase const& c, std::ostream* os) {
  *os << (c.unwanted ? "unwanted" : "subscribed") << " flood, smart forwarding " << c.smartForwarding;
}

class SitesFederationFlood : public ::testing::TestWithParam<FloodCase> {};

TEST_P(SitesFederationFlood, SteppingSitesGoOnAndLoseNothingReliableWhileAnotherFloods) {
  SitesRun run;
  bool const unwanted = GetParam().unwanted;
  std::string const rid = "(setqb RTI_smartForwardingLevel " + std::to_string(GetParam().smartForwarding) + ")\n";
  long const steps = 40, updates = 4;
  if (!run.run({"--sites", "3", "--federates", "5", "--flooders", "1", "--flood-burst", "50", "--flood-unwanted",
                unwanted ? "1" : "0", "--steps", std::to_string(steps), "--updates", std::to_string(updates), "--fast",
                "2", "--life", "150"},
               rid, 5))
    GTEST_SKIP() << run.output;
  Figures const& flooder = run.federates[4];
  EXPECT_EQ(number(flooder, "flooder"), 1) << run.log("fed-4.out");
  EXPECT_GT(number(flooder, "flood_reliable_sent"), 0);
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE("federate " + std::to_string(i));
    Figures const& f = run.federates[i];
    EXPECT_EQ(number(f, "grants"), steps + 1);
    EXPECT_EQ(number(f, "stalled_at"), 0);
    std::set<int> others;
    for (int o = 0; o < 4; ++o)
      if (o != static_cast<int>(i)) others.insert(o);
    expectInOrderPrefixes(f, others, steps * updates);
    if (unwanted) {
      EXPECT_EQ(number(f, "flood_reliable"), 0);
      EXPECT_EQ(number(f, "flood_fast"), 0);
    } else {
      EXPECT_GT(number(f, "flood_reliable"), 0);
      EXPECT_LE(number(f, "flood_reliable"), number(flooder, "flood_reliable_sent"));
      // Every one of the flood's reliable updates up to the last this federate got, once and in order.
      EXPECT_EQ(number(f, "flood_gaps"), 0);
      EXPECT_EQ(number(f, "flood_reliable"), number(f, "flood_reached"));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Subscriptions, SitesFederationFlood,
                         ::testing::Values(FloodCase{false, 0}, FloodCase{true, 0}, FloodCase{true, 1}),
                         [](::testing::TestParamInfo<FloodCase> const& info) {
                           return std::string(info.param.unwanted ? "Unwanted" : "Subscribed") +
                                  (info.param.smartForwarding != 0 ? "SmartForwarding" : "");
                         });

}  // namespace

namespace {

long occurrences(std::string const& text, std::string const& what) {
  long n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

// Site 0's forwarder warned once that site 1's takes nothing, then dropped the link and reported it, and the
// dorazad resigned site 1's forwarder with its two federates.
void expectStalledLinkDropped(SitesRun const& run) {
  std::string const hub = run.log("hub0.log");
  std::string const upToDrop = hub.substr(0, hub.find("has taken nothing for 5 s"));
  EXPECT_EQ(occurrences(upToDrop, "WARNING: The forwarder 10.81.0.2:17401 takes nothing while its queue holds"), 1)
      << hub;
  EXPECT_NE(hub.find("WARNING: The forwarder 10.81.0.2:17401 has taken nothing for 5 s: the link is dropped."),
            std::string::npos)
      << hub;
  EXPECT_NE(hub.find("DtForwarderFaultProcessor::lostConnection: Name: site1"), std::string::npos) << hub;
  std::string const dorazad = run.log("dorazad.log");
  EXPECT_NE(dorazad.find("Resigning faulty forwarder: 2 with 2 attached federates."), std::string::npos) << dorazad;
}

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
  expectStalledLinkDropped(run);
}

// The same with the settings' defaults (no bound on the number of queued messages) and large updates: the queue
// toward the frozen forwarder stops at its bound in bytes, so the sending hubrelay's memory grows by about that
// and not by the burst (two federates send 96 MB each toward it); the warning is given once, and the link is
// dropped and reported as above.
TEST(SitesFederationStall, TheQueueTowardAForwarderThatStopsReadingIsBoundedInBytes) {
  SitesRun run;
  long const burst = 1500, bytes = 64000;
  // The sanitizer's quarantine of freed memory would count as the hubrelay's own.
  run.environment["ASAN_OPTIONS"] = "halt_on_error=1:detect_leaks=1:abort_on_error=0:quarantine_size_mb=4";
  if (!run.run({"--steps", "20", "--stop", "1:0", "--burst", std::to_string(burst) + ":1", "--burst-bytes",
                std::to_string(bytes), "--watch-rss", "0", "--grant-timeout", "20", "--life", "70"}))
    GTEST_SKIP() << run.output;
  double const stopped = run.eventAt("STOPPED site 1");
  ASSERT_GT(stopped, 0) << run.log("events");
  // Resident memory before the stop, and the most after it.
  long before = -1, most = -1;
  std::istringstream samples(run.log("hub0.rss"));
  for (double at; samples >> at;) {
    long kb = 0;
    samples >> kb;
    if (at < stopped) before = kb;
    most = std::max(most, kb);
  }
  ASSERT_GT(before, 0) << run.log("hub0.rss");
  long const sentTowardIt = 2 * burst * bytes / 1024;
  long const boundKb = 64 * 1024;
  // The bound, and as much again for what the hubrelay holds for its own site's federates meanwhile.
  EXPECT_LT(most - before, 2 * boundKb) << "before " << before << " kB, most " << most << " kB, sent " << sentTowardIt
                                        << " kB";
  expectStalledLinkDropped(run);
  // The federates of the site that still reads got every reliable update of each other, in order.
  for (size_t i : {0u, 2u}) {
    SCOPED_TRACE("federate " + std::to_string(i));
    Figures const& f = run.federates[i];
    EXPECT_EQ(number(f, "grants"), 21);
    EXPECT_EQ(number(f, "out_of_order"), 0);
    std::string const whole = std::to_string(2 - i) + ":" + std::to_string(20 * 4 + burst);
    EXPECT_NE(("," + f.at("from") + ",").find("," + whole + ","), std::string::npos) << f.at("from");
  }
}

}  // namespace
