// What the HLA 1.3 MOM of a managed federate writes when a managing HLA 1.3 federate adjusts it or asks it for a
// service through a real dorazad inside a private network namespace: its lines name the interactions by their
// HLA 1.3 class names.
#include <gtest/gtest.h>

#include <RTI.hh>
#include <memory>
#include <string>
#include <vector>

#include "captureNotify.h"
#include "dorazadProcess.h"
#include "federation13.h"
#include "momWatch13.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace fed13;

std::string const theMomFed = QOR_TEST_DATA_DIR "/mom13.fed";
char const* const theFederation = "MomLines13";

std::string federateRid(daztest::Network const& net) {
  std::wstring const settings = daztest::federateSettings(
      false, "(setqb RTI_momServiceAvailable 1)\n(setqb RTI_enableNameReservation 0)\n", net);
  return std::string(settings.begin(), settings.end());
}

struct Adjust {
  char const* name;
  std::vector<std::pair<char const*, std::string>> parameters;
  // The line (or its start) the managed federate writes on receiving it.
  std::string line;
};

std::vector<Adjust> const theAdjusts = {
    {"Adjust.SetTiming", {{"ReportPeriod", "7"}}, "RTI MOM: Received Manager.Federate.Adjust.SetTiming 7\n"},
    {"Adjust.SetExceptionLogging",
     {{"LoggingState", "True"}},
     "RTI MOM: Received Manager.Federate.Adjust.SetExceptionLogging On\n"},
    // Written before the service is asked for, whatever becomes of the unknown object.
    {"Service.ChangeAttributeTransportationType",
     {{"ObjectInstance", "nothing"}, {"AttributeList", "1"}, {"TransportationType", "Reliable"}},
     "RTI MOM: Processing Manager.Federate.Service.ChangeAttributeTransportationType("},
};

// The managed federate, in the child: tells its handle, then ticks until it wrote every line or the bound passed.
std::string managed(int up, int down) {
  Recorder federate;
  RTI::FederateHandle handle = 0;
  auto rti = joinedTo(theFederation, "Managed", federate, theMomFed, &handle);
  std::string const number = std::to_string(handle);
  for (char c : number) say(up, c);
  say(up, '.');
  std::string written;
  {
    CaptureNotify lines(QORRti::DtVerbose, 3);
    tickUntil(
        *rti,
        [&] {
          written = lines.all();
          for (Adjust const& a : theAdjusts)
            if (written.find(a.line) == std::string::npos) return false;
          return true;
        },
        40);
  }
  std::string findings;
  for (Adjust const& a : theAdjusts)
    if (written.find(a.line) == std::string::npos) findings += "no line \"" + a.line + "\"; ";
  if (!findings.empty()) {
    // The lines it did write, for the report.
    for (std::size_t at = 0; (at = written.find("RTI MOM: ", at)) != std::string::npos; ++at)
      findings += written.substr(at, written.find('\n', at) - at) + "; ";
  }
  if (hear(down, 30000) != 'q') findings += "never told to quit; ";
  rti->resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
  return findings;
}

TEST(MomLines13, ReceivedInteractionLinesUseTheHla13ClassNames) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("momlines13");
    daztest::Network const net = daztest::patientNetwork();
    daztest::DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    useSettings(dir, "federate.rid", federateRid(net));
    Forked child(110, managed);
    ASSERT_TRUE(child.started());
    Recorder federate;
    std::unique_ptr<RTI::RTIambassador> rti;
    try {
      rti = joinedTo(theFederation, "Manager", federate, theMomFed);
    } catch (RTI::Exception const& e) {
      FAIL() << exceptionText(e) << "\n" << dorazad.log();
    }
    std::string handle;
    for (int i = 0; i < 12; ++i) {
      char const c = child.hear(40000);
      if (c == '.' || c == 0) break;
      handle += c;
    }
    ASSERT_FALSE(handle.empty()) << child.report(1000);
    for (Adjust const& a : theAdjusts) {
      RTI::InteractionClassHandle const cls =
          rti->getInteractionClassHandle((std::string("Manager.Federate.") + a.name).c_str());
      rti->publishInteractionClass(cls);
      std::vector<std::pair<RTI::Handle, std::string>> pairs{{rti->getParameterHandle("Federate", cls), nul(handle)}};
      for (auto const& [name, value] : a.parameters) pairs.push_back({rti->getParameterHandle(name, cls), nul(value)});
      rti->sendInteraction(cls, *parameters(pairs), "");
    }
    tickFor(*rti, 0.5);
    child.say('q');
    EXPECT_EQ("", child.report(60000)) << dorazad.log();
    resignAndDestroy(*rti, theFederation);
  });
}

}  // namespace
