// Named registrations of HLA 1.3 federates, whose API reserves no names, in a fresh federation with the RID's
// name reservation left as it comes: without a dorazad, through a real dorazad and hubrelay, and through them
// with the automatic reservation, each in a private network namespace. A new name is registered, a name in use
// is refused with ObjectAlreadyRegistered and an empty reason, and with RTI_enableHlaObjectNamePrefix a name that
// begins with "HLA" in any case is refused, by the registration as "HLA prefix not allowed" or, with the automatic
// reservation, by the reservation, while another federate without the rule registers it.
#include <gtest/gtest.h>

#include <RTI.hh>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "dorazadProcess.h"
#include "federation13.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace fed13;

char const* const theFederation = "Named13";

enum class Mode { WithoutDorazad, Dorazad, DorazadReservingNames };

struct NamingSetup {
  Mode mode;
  int port;
  char const* group;
};

// The settings of a federate; the prefix rule as asked, name reservation as the RID has it by default.
std::string settingsOf(NamingSetup const& setup, bool prefixRule) {
  std::string const rule = std::string("(setqb RTI_enableHlaObjectNamePrefix ") + (prefixRule ? "1" : "0") + ")\n";
  if (setup.mode == Mode::WithoutDorazad)
    return withoutDorazad(setup.group, setup.port, "(setqb RTI_enableNameReservation 1)\n" + rule);
  daztest::Network net;
  net.port = setup.port;
  net.group = setup.group;
  std::string extra = "(setqb RTI_momServiceAvailable 0)\n" + rule;
  if (setup.mode == Mode::DorazadReservingNames) extra += "(setqb RTI_automaticNameReserveEnabled 1)\n";
  std::wstring const wide = daztest::federateSettings(false, extra, net);
  return std::string(wide.begin(), wide.end());
}

// Registers the names in turn: each name with the failure it met ("" when registered).
std::vector<std::pair<std::string, std::string>> registrations(RTI::RTIambassador& rti,
                                                               std::vector<char const*> const& names) {
  RTI::ObjectClassHandle const vehicle = rti.getObjectClassHandle("Vehicle");
  rti.publishObjectClass(vehicle, *attributes({rti.getAttributeHandle("speed", vehicle)}));
  std::vector<std::pair<std::string, std::string>> got;
  for (char const* name : names) got.emplace_back(name, failureOf([&] { rti.registerObjectInstance(vehicle, name); }));
  return got;
}

class NamedRegistration13 : public ::testing::TestWithParam<NamingSetup> {};

TEST_P(NamedRegistration13, NewNamesRegisterTakenNamesAreRefusedWithoutReasonAndPrefixNamesWithTheirs) {
  NamingSetup const setup = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("named13");
    std::unique_ptr<daztest::DorazadRun> dorazad;
    if (setup.mode != Mode::WithoutDorazad) {
      daztest::Network net;
      net.port = setup.port;
      net.group = setup.group;
      dorazad = std::make_unique<daztest::DorazadRun>(dir, false, net);
      ASSERT_TRUE(dorazad->forwarderStarted()) << dorazad->log();
    }
    // A federate without the rule registers the name the rule refuses (forked before this process makes an
    // ambassador, whose threads a fork would not take along).
    Forked lenient(60, [&](int up, int down) {
      useSettings(dir, "lenient.rid", settingsOf(setup, false));
      Recorder other;
      auto peer = joinedTo(theFederation, "Lenient", other);
      auto const got = registrations(*peer, {"HLAcar"});
      say(up, 'r');
      std::string failures = got.front().second.empty() ? "" : "HLAcar: " + got.front().second;
      if (!tickUntilWord(*peer, down, 'q', 30)) failures += "; never told to quit";
      peer->resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
      return failures;
    });
    ASSERT_TRUE(lenient.started());
    useSettings(dir, "strict.rid", settingsOf(setup, true));
    Recorder federate;
    auto rti = joinedTo(theFederation, "Strict", federate);
    // Where names are reserved automatically the reservation refuses the prefix before the registration does.
    std::string const prefix = setup.mode == Mode::DorazadReservingNames
                                   ? "ObjectAlreadyRegistered reserveObjectInstanceName"
                                   : "ObjectAlreadyRegistered HLA prefix not allowed";
    std::vector<std::pair<std::string, std::string>> const expected{
        {"OnlyOne", ""}, {"OnlyOne", "ObjectAlreadyRegistered "}, {"HLAcar", prefix}, {"hlaTruck", prefix}, {"HL", ""},
    };
    EXPECT_EQ(expected, registrations(*rti, {"OnlyOne", "OnlyOne", "HLAcar", "hlaTruck", "HL"}));

    EXPECT_TRUE(tickUntilWord(*rti, lenient.fromChild(), 'r', 40));
    lenient.say('q');
    EXPECT_EQ("", lenient.report());
    resignAndDestroy(*rti, theFederation);
  });
}

INSTANTIATE_TEST_SUITE_P(Modes, NamedRegistration13,
                         ::testing::Values(NamingSetup{Mode::WithoutDorazad, 27524, "239.17.0.124"},
                                           NamingSetup{Mode::Dorazad, 27525, "239.17.0.125"},
                                           NamingSetup{Mode::DorazadReservingNames, 27526, "239.17.0.126"}),
                         [](::testing::TestParamInfo<NamingSetup> const& info) {
                           switch (info.param.mode) {
                             case Mode::WithoutDorazad:
                               return std::string("WithoutDorazad");
                             case Mode::Dorazad:
                               return std::string("Dorazad");
                             default:
                               return std::string("DorazadReservingNames");
                           }
                         });

}  // namespace
