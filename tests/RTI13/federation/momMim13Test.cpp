// What an HLA 1.3 federate with the MOM on says when it joins, through a real dorazad and hubrelay that hand the
// federation's modules out, in a private network namespace. In a federation that a 1516-2010 federate (the
// program rti1516_partner2010) created, the federate's object model has the standard 1516-2010 MIM merged in and
// none of the HLA 1.3 MOM's classes; in one that it created itself from a FED file without MOM classes, none
// either; or its HLA 1.3 MOM lacks some classes. Each time the join works and one pop-up tells the failure with
// its count and nothing more; the classes missing are named on the verbose stream only.
#include <gtest/gtest.h>
#include <unistd.h>

#include <RTI.hh>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "captureNotify.h"
#include "dorazadProcess.h"
#include "federation13.h"
#include "partner2010Run13.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace fed13;

std::size_t count(std::string const& text, std::string const& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The HLA 1.3 MOM's FED file with the named classes (each with its subtree) taken out.
std::string momFedWithout(std::vector<std::string> const& classes) {
  std::ifstream in(QOR_TEST_DATA_DIR "/mom13.fed");
  std::stringstream text;
  text << in.rdbuf();
  std::string fed = text.str();
  for (std::string const& name : classes) {
    std::size_t const start = fed.find("(class " + name + " ");
    if (start == std::string::npos) return std::string();
    std::size_t end = start;
    for (int depth = 0; end < fed.size(); ++end) {
      if (fed[end] == '(') ++depth;
      if (fed[end] == ')' && --depth == 0) break;
    }
    fed.erase(start, end + 1 - start);
  }
  return fed;
}

// An ambassador that creates nothing, made again while the forwarder does not accept yet (an HLA 1.3 ambassador
// connects while it is made).
std::unique_ptr<RTI::RTIambassador> ambassador() {
  for (int attempt = 0;; ++attempt) {
    try {
      return std::make_unique<RTI::RTIambassador>();
    } catch (RTI::RTIinternalError const&) {
      if (attempt >= 40) throw;
      ::usleep(250000);
    }
  }
}

struct MimCase {
  char const* name;
  // The 1516-2010 partner creates the federation (with its MIM); otherwise this federate does, from its FED file.
  bool partnerCreates;
  int port;
  char const* group;
  // The HLA 1.3 MOM classes taken out of the FED file this federate creates the federation from; none: the
  // vehicles alone, without MOM classes.
  std::vector<std::string> cut;
  // The pop-up's count and HLA 1.3 names that the verbose stream tells missing.
  int count;
  std::vector<std::string> named;
};

class MomMim13 : public testing::TestWithParam<MimCase> {};

TEST_P(MomMim13, AJoinWithoutTheHla13MomClassesPopsUpTheirCountAlone) {
  MimCase const mode = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("mommim13");
    // The federation's modules, handed out, are merged into the federate's object model, a MIM among them.
    daztest::Network net = daztest::networkWith("(setqb RTI_momServiceAvailable 1)\n(setqb RTI_fomModuleMerging 1)\n");
    net.port = mode.port;
    net.group = mode.group;
    // The information and verbose streams print.
    std::wstring const wide = daztest::federateSettings(
        true, theInterop + "(setqb RTI_momServiceAvailable 1)\n(setqb RTI_notifyLevel 3)\n", net);
    std::string const settings(wide.begin(), wide.end());
    daztest::DorazadRun executive(dir, true, net);
    ASSERT_TRUE(executive.forwarderStarted()) << executive.log();
    useSettings(dir, "member13.rid", settings);

    std::unique_ptr<Partner2010> partner;
    std::string const federation = std::string("MomMim13") + mode.name;
    CaptureNotify warnings(QORRti::DtWarn);
    CaptureNotify information(QORRti::DtInfo);
    CaptureNotify fatal(QORRti::DtFatal);
    // Kept off the console: the verbose stream says much at a join.
    CaptureNotify verbose(QORRti::DtVerbose, 3);
    NullFederateAmbassador federate;
    std::unique_ptr<RTI::RTIambassador> rti;
    try {
      if (mode.partnerCreates) {
        partner = std::make_unique<Partner2010>(settings, federation, false);
        ASSERT_TRUE(partner->run && partner->run->started());
        // The partner has created the federation and joined once it says 'p'.
        rti = ambassador();
        ASSERT_TRUE(partner->said(*rti, 'p')) << partner->run->errors();
        rti->joinFederationExecution("Member13", federation.c_str(), &federate);
      } else if (mode.cut.empty()) {
        rti = joinedTo(federation.c_str(), "Member13", federate);
      } else {
        std::string const fed = momFedWithout(mode.cut);
        ASSERT_FALSE(fed.empty()) << "a class to take out is not in the FED file";
        rti = joinedTo(federation.c_str(), "Member13", federate, dir.file("cutMom13.fed", fed));
      }
      // The federate works: its own classes are there and it ticks on.
      EXPECT_NE(0u, rti->getObjectClassHandle("Vehicle"));
      tickFor(*rti, 0.3);
      std::string const said = warnings.text() + information.text() + fatal.text();
      if (partner) {
        partner->say('q');
        EXPECT_EQ(0, partner->run->waitForExit(60, [&] { rti->tick(); })) << partner->run->errors();
      }
      rti->resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
      for (int attempt = 0;; ++attempt) {
        try {
          rti->destroyFederationExecution(federation.c_str());
          break;
        } catch (RTI::FederatesCurrentlyJoined const&) {
          if (attempt >= 100) throw;
          ::usleep(100000);
        }
      }
      EXPECT_EQ(1u, count(said, "Failed to initialize support for MOM.\nCould not create mapping for ")) << said;
      // The federate runs on, and the text says so after the count.
      std::string const goesOn =
          mode.count == 60 ? "The object model has no MOM interaction class: this federate runs on without the MOM "
                             "(RTI_momServiceAvailable 0 in its RID asks for none)."
                           : "This federate runs on; its MOM serves only the classes the object model has.";
      EXPECT_EQ(1u, count(said, "Failed to initialize support for MOM.\nCould not create mapping for " +
                                    std::to_string(mode.count) + " MOM interaction classes.\n" + goesOn + "\n"))
          << said;
      // The pop-up has no details: no class is named on the warning, information or fatal streams.
      EXPECT_EQ(0u, count(said, "Manager.Federate.")) << said;
      for (std::string const& name : mode.named)
        EXPECT_EQ(1u, count(verbose.text(), "MOM class \"" + name + "\" is missing from FOM\n")) << name;
    } catch (RTI::Exception const& e) {
      FAIL() << exceptionText(e) << "; partner: " << (partner && partner->run ? partner->run->errors() : "");
    }
  });
}

INSTANTIATE_TEST_SUITE_P(
    Federations, MomMim13,
    testing::Values(MimCase{"CreatedBy2010",
                            true,
                            27851,
                            "239.17.1.51",
                            {},
                            60,
                            {"Manager.Federate.Adjust.SetTiming", "Manager.Federate.Service.TimeAdvanceRequest",
                             "Manager.Federate.Report.Alert"}},
                    MimCase{"CreatedBy13",
                            false,
                            27853,
                            "239.17.1.53",
                            {},
                            60,
                            {"Manager.Federate.Adjust.SetTiming", "Manager.Federate.Service.TimeAdvanceRequest",
                             "Manager.Federate.Report.Alert"}},
                    MimCase{"CutHla13Mom",
                            false,
                            27855,
                            "239.17.1.55",
                            {"SetTiming", "ModifyLookahead", "RequestObjectsOwned", "ReportObjectsOwned"},
                            4,
                            {"Manager.Federate.Adjust.SetTiming", "Manager.Federate.Service.ModifyLookahead",
                             "Manager.Federate.Request.RequestObjectsOwned",
                             "Manager.Federate.Report.ReportObjectsOwned"}}),
    [](testing::TestParamInfo<MimCase> const& info) { return std::string(info.param.name); });

}  // namespace
