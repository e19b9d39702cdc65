// The HLA 1.3 MOM manager, real, without a federation: the service-reporting switch as a set-service-reporting
// interaction leaves it (the state asked for, also when the switch-on is refused for want of the report class),
// and the warning of a join setup that fails (the exception's class and reason).
#include <RTI/Exception.h>
#include <gtest/gtest.h>

#include <RTI.hh>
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
