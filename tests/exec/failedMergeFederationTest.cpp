// Creates and joins whose FOM modules do not merge, through the dorazad program and the hubrelay it starts, by
// ambassadors of one process in a private network namespace: every request is answered, whatever failed before.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "dorazadFederation.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace daztest;

std::wstring wide(std::string const& text) { return std::wstring(text.begin(), text.end()); }
std::string narrow(std::wstring const& text) { return std::string(text.begin(), text.end()); }

// What a create or join answered: "ok", "InconsistentFDD", or the text of any other exception.
std::string answerOf(std::function<void()> const& call) {
  try {
    call();
    return "ok";
  } catch (rti1516e::InconsistentFDD const&) {
    return "InconsistentFDD";
  } catch (rti1516e::Exception const& e) {
    return narrow(e.what());
  }
}

// The vehicles module with one attribute's transportation changed: it redefines a class the vehicles module
// defines, so the two never merge.
std::string rogueVehicles() {
  std::string text = QorTest::readFile(QOR_TEST_DATA_DIR "/vehicles.xml");
  text.replace(text.find("<name>Vehicles</name>"), 21, "<name>Rogue</name>");
  std::string const bestEffort = "<transportation>HLAbestEffort</transportation>";
  text.replace(text.find(bestEffort), bestEffort.size(), "<transportation>HLAreliable</transportation>");
  return text;
}

// Ten ambassadors, each creating and joining a federation of its own round after round with modules that merge
// and modules that conflict: each conflicting create or join is refused as inconsistent, and every other request
// succeeds, however many refusals came before. Each federation comes back under its name with other modules, so
// that a request names modules its creator served to an earlier attempt beside modules it never served.
TEST(FailedMergeFederation, TheDorazadAnswersEveryRequestAfterFailedMerges) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("failed-merges");
    std::wstring const vehicles = theVehicles;
    std::wstring const trucks = L"" QOR_TEST_DATA_DIR "/trucks.xml";
    std::wstring const rogue = wide(dir.file("rogue.xml", rogueVehicles()));
    // Answers given time on a loaded machine: the dorazad reads and merges every module of each request.
    Network const net = patientNetwork("(setqb RTI_responseInterval 4.0)\n");
    DorazadRun dorazad(dir, true, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    struct Round {
      std::vector<std::wstring> create;
      std::vector<std::wstring> join;
      bool createMerges;
      bool joinMerges;
    };
    std::vector<Round> const rounds = {
        {{vehicles, rogue}, {}, false, false},
        {{vehicles}, {rogue}, true, false},
        {{rogue, vehicles, trucks}, {}, false, false},
        {{vehicles, trucks}, {}, true, true},
        {{vehicles}, {trucks, rogue}, true, false},
        {{trucks, vehicles, rogue}, {}, false, false},
        {{vehicles}, {trucks}, true, true},
    };
    int const threads = 10, passes = 2;
    std::vector<rti1516e::NullFederateAmbassador> federates(threads);
    std::vector<std::unique_ptr<rti1516e::RTIambassador>> ambassadors;
    for (auto& federate : federates)
      ambassadors.push_back(connectedWith(federate, federateSettings(true, std::string(), net)));
    std::vector<std::vector<std::string>> wrong(threads);
    std::vector<std::thread> running;
    for (int t = 0; t < threads; ++t) {
      running.emplace_back([&, t] {
        rti1516e::RTIambassador& rti = *ambassadors[t];
        std::wstring const federation = L"FederationExecution" + std::to_wstring(t);
        for (int pass = 0; pass < passes; ++pass) {
          for (std::size_t r = 0; r < rounds.size(); ++r) {
            Round const& round = rounds[(r + t) % rounds.size()];
            std::string const where = "round " + std::to_string(pass) + "." + std::to_string(r) + ": ";
            std::string const created = answerOf([&] { rti.createFederationExecution(federation, round.create); });
            if (created != (round.createMerges ? "ok" : "InconsistentFDD"))
              wrong[t].push_back(where + "create: " + created);
            if (created != "ok") continue;
            std::string const joined =
                answerOf([&] { rti.joinFederationExecution(L"Driver", federation, round.join); });
            if (joined != (round.joinMerges ? "ok" : "InconsistentFDD")) wrong[t].push_back(where + "join: " + joined);
            std::string const left = answerOf([&] {
              if (joined == "ok") rti.resignFederationExecution(rti1516e::NO_ACTION);
              destroyOnceResigned(rti, federation);
            });
            if (left != "ok") wrong[t].push_back(where + "resign and destroy: " + left);
          }
        }
      });
    }
    for (auto& thread : running) thread.join();
    for (int t = 0; t < threads; ++t)
      for (auto const& text : wrong[t]) ADD_FAILURE() << "ambassador " << t << ", " << text;
    for (auto& rti : ambassadors) rti->disconnect();
    if (::testing::Test::HasFailure()) ADD_FAILURE() << "dorazad:\n" << dorazad.stop();
  });
}

}  // namespace
