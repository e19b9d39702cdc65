// The HLA 1.3 MOM manager, real, without a federation: the service-reporting switch as a set-service-reporting
// interaction leaves it (the state asked for, also when the switch-on is refused for want of the report class),
// and the warning of a join setup that fails (the exception's class and reason).
#include <RTI/Exception.h>
#include <gtest/gtest.h>

#include <RTI.hh>
#include <set>
#include <string>

#include "captureNotify.h"
#include "momManager.h"

TEST(MomManager13, TheSwitchTakesTheStateAskedForAndARefusalForAMissingClassLeavesItOn) {
  struct Case {
    bool wanted;
    char const* refusal;  // the exception's class, or null
  } const cases[] = {
      {false, nullptr},
      // No object model here, so no report class: refused, and on all the same.
      {true, "InteractionClassNotDefined"},
      {false, nullptr},
  };
  DtMomMgr manager(nullptr);
  for (Case const& c : cases) {
    std::string refusal, reason;
    try {
      manager.setServiceReporting13(c.wanted);
    } catch (RTI::Exception const& e) {
      refusal = e._name ? e._name : "";
      reason = e._reason ? e._reason : "";
    }
    EXPECT_EQ(c.refusal ? c.refusal : "", refusal) << c.wanted;
    if (c.refusal) EXPECT_EQ("MOM SetServiceReporting", reason);
    EXPECT_EQ(c.wanted, manager.needObserve()) << c.wanted;
  }
}

TEST(MomManager13, AFailedJoinSetupNamesTheExceptionsClassAndReason) {
  CaptureNotify warnings(QORRti::DtWarn, 1);
  CaptureNotify fatal(QORRti::DtFatal, 1);
  DtMomMgr manager(nullptr);
  // Without the federate's managers the setup cannot begin.
  EXPECT_THROW(manager.postJoinInit(), rti1516e::RTIinternalError);
  EXPECT_EQ("Failed to initialize MOM due to following exception.\nRTIinternalError Failed to initialize MOM\n",
            warnings.all());
  EXPECT_FALSE(manager.isPostJoined());
}

namespace {

// A MOM manager whose sends fail as the interaction manager refuses them, or reach no object model at all.
class FailingSends13 : public DtMomMgr {
 public:
  FailingSends13() : DtMomMgr(nullptr) {
    postJoined = true;
    myExceptionReporting = true;
  }
  bool refuse = true;

  void sendInteraction(DtMomInteraction* interaction, std::set<rti1516e::RegionHandle> const& regions) override {
    if (refuse) throw rti1516e::InteractionClassNotDefined(L"not in the FED file");
    DtMomMgr::sendInteraction(interaction, regions);
  }
};

std::size_t countOf13(std::string const& text, std::string const& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

}  // namespace

// Every failed MOM send has its warning line: the HLA 1.3 class name of the interaction, then the exception's
// class and reason, or the name alone when the failure is no exception of the API.
TEST(MomManager13, EachFailedSendIsWarnedOfWithTheExceptionsClassAndReason) {
  struct Case {
    char const* what;
    bool refuse;
    char const* line;
  } const cases[] = {
      {"refused by the interaction manager", true,
       "Unexpected exception sending MOM interaction Manager.Federate.Report.Alert InteractionClassNotDefined not in "
       "the FED file\n"},
      {"no object model to encode by", false, "Unexpected exception sending MOM interaction Manager.Federate.Report.Alert\n"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    FailingSends13 manager;
    manager.refuse = c.refuse;
    CaptureNotify warnings(QORRti::DtWarn, 1);
    RTI::RTIinternalError failure("lost");
    for (int i = 0; i < 3; ++i) manager.processException13(failure);
    EXPECT_EQ(3u, countOf13(warnings.all(), c.line)) << warnings.all();
    EXPECT_EQ(3u, countOf13(warnings.all(), "Unexpected exception sending MOM interaction")) << warnings.all();
  }
}
