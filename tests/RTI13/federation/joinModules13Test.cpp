// The HLA 1.3 join through a real dorazad (distributing the FED files) inside a private network namespace, with
// the join modules a federate's RID adds (RTI-addJoinFomModule): they travel with the join and are merged, a
// join whose module the dorazad cannot merge is refused as HLA 1.3 knows it, a module only the joiner holds is
// uploaded by the join when the dorazad asks for it, and a join with join modules waits out its response interval
// for a module request the dorazad may still send after its answer.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <RTI.hh>
#include <chrono>
#include <string>
#include <vector>

#include "dorazadProcess.h"
#include "federation13.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace fed13;

char const* const theFederation = "JoinModules13";
// The joiner's response interval: a join with join modules whose modules the dorazad holds waits it out.
int const theResponseInterval = 2;

// The roots every FED file has, and one class of the module's own beside them.
std::string fedWith(std::string const& cls, std::string const& attribute, std::string const& transport) {
  return "(FED\n  (Federation JoinModules13)\n  (FEDversion v1.3)\n"
         "  (spaces\n    (space Road\n      (dimension Distance)))\n"
         "  (objects\n    (class ObjectRoot\n      (attribute privilegeToDelete reliable timestamp)\n"
         "      (class RTIprivate)\n      (class " + cls + "\n        (attribute " + attribute + " " + transport +
         " timestamp))))\n"
         "  (interactions\n    (class InteractionRoot reliable receive\n      (class RTIprivate reliable receive))))\n";
}

// The joiner's settings have their own response interval; the creator keeps the common one.
std::string federateRid(daztest::Network const& net, std::string const& extra, bool joiner) {
  std::string const interval =
      joiner ? "(setqb RTI_responseInterval " + std::to_string(theResponseInterval) + ".0)\n" : std::string();
  std::wstring const settings = daztest::federateSettings(
      true, "(setqb RTI_momServiceAvailable 0)\n(setqb RTI_enableNameReservation 0)\n" + interval + extra, net);
  return std::string(settings.begin(), settings.end());
}

struct JoinCase {
  char const* what;
  char const* merging;
  // The module the joiner's RID adds: "" none, "trucks" a class of its own, "conflicting" a Vehicle that does
  // not merge with the federation's.
  std::string module;
  // "" when the join succeeds, else the failure the joiner gets.
  std::string failure;
  // Whether the joined federate knows the module's Truck.
  bool knowsTruck;
  // The module lies in a folder of the joiner's that the dorazad does not search: the dorazad asks the joiner for
  // it, and the join uploads it.
  bool uploaded = false;
};

// The joiner, in the child: joins once the federation is there and reports what it found.
std::string runJoiner(JoinCase const& c, int up, int down) {
  if (hear(down, 40000) != 'c') return "the federation was never created";
  std::string findings;
  Recorder federate;
  auto rti = std::make_unique<RTI::RTIambassador>();
  auto const start = std::chrono::steady_clock::now();
  std::string const failure = failureOf([&] { rti->joinFederationExecution("Joiner", theFederation, &federate); });
  double const took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (failure != c.failure) findings += "join: \"" + failure + "\"; ";
  // The dorazad reads the module files beside it: it asks for none, and the join waits for a request until its
  // interval is over. Without merging the settings' check drops the join modules: nothing to wait for.
  if (!c.module.empty() && !c.uploaded && std::string(c.merging) == "1" && took < theResponseInterval)
    findings += "the join ended after " + std::to_string(took) + " s, within its interval; ";
  if (failure.empty()) {
    bool const truck = failureOf([&] { rti->getObjectClassHandle("Truck"); }).empty();
    if (truck != c.knowsTruck) findings += std::string(truck ? "" : "no ") + "Truck known; ";
    if (!failureOf([&] { rti->getObjectClassHandle("Vehicle"); }).empty()) findings += "no Vehicle; ";
    rti->resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
  }
  say(up, 'j');
  return findings;
}

TEST(JoinModules13, RidJoinModulesTravelAndTheJoinWaitsItsResponseIntervalForARequest) {
  std::vector<JoinCase> const cases = {
      {"a merged join module", "1", "trucks", "", true},
      {"no join module", "1", "", "", false},
      {"a join module without merging", "0", "trucks", "", false},
      // The dorazad refuses with its merge failure (6), which HLA 1.3 has no exception for.
      {"a join module that does not merge", "1", "conflicting", "RTIinternalError Unknown join response error",
       false},
      {"a merged join module only the joiner holds", "1", "hidden", "", true, true},
  };
  for (JoinCase const& c : cases) {
    SCOPED_TRACE(c.what);
    QOR_RUN_IN_PRIVATE_NETNS({
      QorTest::TempDir dir("joinmod13");
      ASSERT_EQ(0, ::mkdir(dir.file("joiner").c_str(), 0700));
      std::string const modules[] = {dir.file("trucks13.fed", fedWith("Truck", "load", "reliable")),
                                     dir.file("conflicting13.fed", fedWith("Vehicle", "speed", "best_effort")),
                                     dir.file("joiner/hidden13.fed", fedWith("Truck", "load", "reliable"))};
      std::string const module = c.module.empty()            ? std::string()
                                 : c.module == "trucks"      ? modules[0]
                                 : c.module == "conflicting" ? modules[1]
                                                             : modules[2];
      daztest::Network net = daztest::patientNetwork(std::string("(setqb RTI_fomModuleMerging ") + c.merging + ")\n");
      daztest::DorazadRun dorazad(dir, true, net);
      ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
      std::string const joinerRid =
          dir.file("joiner.rid",
                   federateRid(net, module.empty() ? std::string() : "(RTI-addJoinFomModule \"" + module + "\")\n",
                               true));
      Forked joiner(110, [&](int up, int down) {
        ::setenv("RTI_RID_FILE", joinerRid.c_str(), 1);
        return runJoiner(c, up, down);
      });
      ASSERT_TRUE(joiner.started());
      useSettings(dir, "creator.rid", federateRid(net, std::string(), false));
      Recorder federate;
      std::unique_ptr<RTI::RTIambassador> rti;
      try {
        rti = joinedTo(theFederation, "Creator", federate);
      } catch (RTI::Exception const& e) {
        FAIL() << exceptionText(e) << "\n" << dorazad.log();
      }
      joiner.say('c');
      EXPECT_TRUE(tickUntilWord(*rti, joiner.fromChild(), 'j', 70)) << dorazad.log();
      EXPECT_EQ("", joiner.report(10000)) << dorazad.log();
      resignAndDestroy(*rti, theFederation);
    });
  }
}

}  // namespace
