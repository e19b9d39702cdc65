// The HLA 1.3 MOM's service-reporting switch as a set-service-reporting interaction leaves it, through a real
// MOM manager: it takes the state asked for, also when the switch-on is refused for want of the report class.
#include <gtest/gtest.h>

#include <RTI.hh>
#include <string>

#include "momManager.h"

TEST(MomServiceReporting13, TheSwitchTakesTheStateAskedForAndARefusalForAMissingClassLeavesItOn) {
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
