// The MOM manager's reporting operations where they decide without a federation: the region set of a service
// group, reporting switched off, exceptions before the post-join and while a MOM interaction is carried out,
// and a send without a FOM.
#include <RTI/Exception.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "captureNotify.h"
#include "handleHelper.h"
#include "momManager.h"
#include "repServInv.h"

namespace {

class Regions : public DtMomMgr {
 public:
  Regions() : DtMomMgr(nullptr) {
    // Group g gets region 100 + g, so a lookup that is off by one returns a visibly wrong region.
    // The groups are 0 to 6.
    for (int g = 0; g < 7; ++g) federateServiceRegions[g] = {rti1516e::makeRegionHandle(100 + g)};
    myFederateRegion = {rti1516e::makeRegionHandle(99)};
  }
  // Service and exception reporting are switched together here; logging has its own switch, so an
  // exception can be logged without being reported.
  void setSwitches(bool postJoined, bool reporting, bool logging, bool processing) {
    this->postJoined = postJoined;
    myServiceReporting = myExceptionReporting = reporting;
    myExceptionLogging = logging;
    myProcessingMomInteraction = processing;
  }
  // The number rises by one for each report, which lets a test count reports without receiving
  // them.
  unsigned long serial() const { return mySerialNumber; }
};

// The search goes on one character after each match, so overlapping matches count too: "aa" is
// found twice in "aaa".
std::size_t countOf(std::string const& text, std::string const& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(MomMgrReporting, EachServiceGroupHasItsRegionsAndAStrayGroupNone) {
  Regions mom;
  for (int g = 0; g < 7; ++g)
    EXPECT_EQ(std::set<rti1516e::RegionHandle>{rti1516e::makeRegionHandle(100 + g)}, mom.federateServiceRegion(g));
  // 7 is the first number past the last group and -1 the one before the first. Such a number has
  // to be caught before it indexes the array of regions.
  for (int stray : {7, 8, -1, 1000, -1000}) EXPECT_TRUE(mom.federateServiceRegion(stray).empty()) << stray;
  EXPECT_EQ(std::set<rti1516e::RegionHandle>{rti1516e::makeRegionHandle(99)}, mom.federateRegion());
  EXPECT_TRUE(DtMomMgr(nullptr).federateServiceRegion(3).empty()) << "without data distribution no regions";
}

TEST(MomMgrReporting, SwitchesDecideWhatIsReportedAndLogged) {
  Regions mom;
  CaptureNotify warnings(QORRti::DtWarn, 1);
  rti1516e::RTIinternalError failure(L"boom");
  mom.setSwitches(true, false, false, false);
  EXPECT_FALSE(mom.needObserve());
  mom.observe("updateAttributeValues", {}, 2, {}, nullptr);
  EXPECT_EQ(0u, mom.serial()) << "nothing is numbered while reporting is off";
  mom.processException("x", failure);
  // Reporting and logging are both on here, so only the missing post-join can keep the exception
  // out; in the next step only the processing flag can.
  mom.setSwitches(false, true, true, false);
  mom.processException("before", failure);
  mom.setSwitches(true, true, true, true);
  mom.processException("during", failure);
  EXPECT_EQ("", warnings.all()) << "neither before the post-join nor while a MOM interaction is carried out";

  // Reporting is off and logging on: the log line does not depend on the reporting switch.
  mom.setSwitches(true, false, true, false);
  mom.processException("logged", failure);
  std::string const log = warnings.all();
  // ctime writes 24 characters and a newline, so the newline is at index 24 and the message starts
  // at 25. The assertion stops the test before a shorter log is indexed there.
  ASSERT_GE(log.size(), 25u);
  EXPECT_EQ('\n', log[24]) << "the time as ctime writes it, alone on its line: " << log;
  EXPECT_EQ(" logged: RTIinternalError  boom \n", log.substr(25));
}

TEST(MomMgrReporting, AReportWithoutAFomIsAWarningAndStillNumbered) {
  Regions mom;
  mom.setSwitches(true, true, false, false);
  CaptureNotify warnings(QORRti::DtWarn, 1);
  EXPECT_TRUE(mom.needObserve());
  // Group 9 does not exist and has no regions, yet its report takes a number like that of group 2,
  // which makes the serial 2.
  EXPECT_NO_THROW(mom.observe("sendInteraction", {}, 9, {}, nullptr));
  EXPECT_NO_THROW(mom.observe("sendInteraction", {}, 2, {}, nullptr));
  EXPECT_EQ(2u, mom.serial());
  EXPECT_NE(std::string::npos, warnings.all().find(std::string("Unexpected exception sending MOM interaction ") +
                                                   DtReportServiceInvocationInteraction::theInteractionName));
  EXPECT_NO_THROW(mom.sendInteraction(nullptr, {}));
}

// A report that cannot be sent fails again at every service, and every failure is warned of: none is folded
// into a count or left out, however close together they come.
TEST(MomMgrReporting, EveryFailedSendIsWarnedOf) {
  Regions mom;
  mom.setSwitches(true, true, false, false);
  CaptureNotify warnings(QORRti::DtWarn, 1);
  for (int i = 0; i < 50; ++i) mom.observe("updateAttributeValues", {}, 2, {}, nullptr);
  std::string const log = warnings.all();
  // The newline belongs to the text searched for, so a warning counts only if nothing, such as a
  // repeat count, follows the interaction name on its line.
  EXPECT_EQ(50u, countOf(log, std::string("Unexpected exception sending MOM interaction ") +
                                  DtReportServiceInvocationInteraction::theInteractionName + "\n"))
      << log;
  EXPECT_EQ(std::string::npos, log.find("could not be sent")) << log;
  EXPECT_EQ(50u, mom.serial()) << "every report was numbered";
}

}  // namespace
