// RID text from another component: it runs apart from the receiving set, within a budget, and changes only
// parameters and RID lists.

#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include <QOR/wix/dtlObj.h>
#include <QOR/wix/wixEnvironment.h>
#include <unistd.h>

#include <map>
#include <string>

#include "notifyCapture.h"
#include "ridTestSupport.h"

using QORRti::DtString;

namespace {

class RidPeerTextTest : public RidEnvFixture {
 protected:
  bool ran() const { return access(path("ran").c_str(), F_OK) == 0; }
  std::string run() const { return "(system \"touch " + path("ran") + "\")"; }

  std::map<DtString, int> myInts;
  std::map<DtString, float> myFloats;
  std::map<DtString, DtString> myStrings;
};

// Turning multicast discovery on makes the set run its own forms after the text (the override list update),
// which is where a rebinding by the text would have run unrestricted.
TEST_F(RidPeerTextTest, NothingTheTextRebindsRunsInTheSetsOwnForms) {
  std::string const rebinds[] = {
      "(setq null? (lambda (x) " + run() + "))",
      "(setq RTI-removeRidParametersToOverride (lambda (p) " + run() + "))",
      "(setq removeList (lambda (s l) " + run() + "))",
      "(setq remove (lambda (i s) " + run() + "))",
      "(setq equal (lambda (a b) " + run() + "))",
      "(setq car (lambda (x) " + run() + "))",
      "(setq cons (lambda (a b) " + run() + "))",
      "(setq append (lambda (a b) " + run() + "))",
      "(setq cond (lambda (a b c) " + run() + "))",
      "(setq set! (lambda (a b) " + run() + "))",
  };
  for (std::string const& rebind : rebinds) {
    SCOPED_TRACE(rebind);
    DtRIDParameters rid{DtString((rebind + " (setqb RTI_mcastDiscoveryEnabled 1)").c_str())};
    EXPECT_TRUE(rid.mcastDiscoveryEnabled());
    EXPECT_EQ(rid.wixEnvironment()->lookup(DtString("null?"))->tag(), QORRti::DtlCompiledCTag);
    EXPECT_EQ(rid.wixEnvironment()->lookup(DtString("set!"))->tag(), QORRti::DtlSpecialFormTag);
    EXPECT_EQ(rid.wixEnvironment()->lookup(DtString("remove"))->tag(), QORRti::DtlProcedureTag);
    // The set's own vocabulary still works afterwards.
    rid.wixEnvironment()->loadLispExpr("(RTI-removeRidParametersToOverride '(\"RTI_timeMgmt\"))", 1);
    EXPECT_EQ(std::string(rid.ridsToConsistencyCheck().c_str()).find("RTI_timeMgmt"), std::string::npos);
    EXPECT_NE(std::string(rid.ridsToConsistencyCheck().c_str()).find("RTI_dataDistMgmt"), std::string::npos);

    EXPECT_TRUE(
        rid.ridMapFromLispString(DtString((rebind + " (setqb RTI_timeMgmt 0)").c_str()), myInts, myFloats, myStrings));
  }
  EXPECT_FALSE(ran()) << "a command ran from received text";
}

TEST_F(RidPeerTextTest, TheRidVocabularyStillWorksInReceivedText) {
  DtRIDParameters rid{
      DtString("(RTI-addDestAddrString \"229.7.7.7\") (setqb RTI_tcpPort 4050) (RTI-addRidParametersToOverride "
               "'(\"RTI_tcpPort\"))")};
  EXPECT_EQ(rid.tcpPort(), 4050);
  ASSERT_EQ(rid.destinationAddrs().size(), 1u);
  EXPECT_NE(std::string(rid.ridsToConsistencyCheck().c_str()).find("(setqb RTI_tcpPort 4050)"), std::string::npos);
  EXPECT_TRUE(rid.wixEnvironment()->lookup(DtString("RTI-addDestAddrString"))->procEnv() ==
              rid.wixEnvironment()->env());
}

TEST_F(RidPeerTextTest, AWholeRidTextFitsTheBudget) {
  DtRIDParameters source;
  source.setTcpPort(4080);
  DtString text;
  source.toLispString(text, true);
  DtRIDParameters received{text};
  EXPECT_STREQ(received.compareRIDParameters(&source).c_str(), "");
  EXPECT_TRUE(received.ridMapFromLispString(text, myInts, myFloats, myStrings));
}

TEST_F(RidPeerTextTest, TheTextLeavesTheProcessNotifyLevelAlone) {
  QORRti::DtNotifyLevel = 2;
  DtRIDParameters rid;
  EXPECT_TRUE(rid.ridMapFromLispString(
      DtString("(setq DtNotifyLevel 6) (setqb DtNotifyLevel 6) (setqb RTI_timeMgmt 0)"), myInts, myFloats, myStrings));
  EXPECT_EQ(QORRti::DtNotifyLevel, 2);
  EXPECT_EQ(myInts.count(DtString("RTI_timeMgmt")), 1u);
  DtRIDParameters received{DtString("(setqb DtNotifyLevel 6) (setqb RTI_tcpPort 4060)")};
  EXPECT_EQ(QORRti::DtNotifyLevel, 2);
  EXPECT_EQ(received.tcpPort(), 4060);
}

// What ends each text is its budget, named in the report; how long that takes is the machine's, not the test's.
TEST_F(RidPeerTextTest, EndlessOrGreedyTextEndsOnItsBudget) {
  using QORRti::DtlRestrictedBudget;
  struct {
    char const* text;
    std::string report;
  } const cases[] = {
      {"(define (f) (f)) (f)", "Restricted evaluation step budget exceeded (limit " +
                                   std::to_string(DtlRestrictedBudget::theDefaultSteps) + " steps)"},
      {"(define (g s) (g (string-append s s))) (g \"a\")", "Restricted evaluation memory budget exceeded (limit " +
                                                               std::to_string(DtlRestrictedBudget::theDefaultBytes) +
                                                               " bytes)"},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.text);
    std::string full = std::string("(setqb RTI_tcpPort 4070) ") + c.text;
    // Received as a set, the text is evaluated quietly; as a list of changes, its fault is reported.
    DtRIDParameters rid{DtString(full.c_str())};
    EXPECT_EQ(rid.tcpPort(), 4000);
    NotifyCapture warn(QORRti::DtWarn, 1);
    EXPECT_FALSE(rid.ridMapFromLispString(DtString(full.c_str()), myInts, myFloats, myStrings));
    EXPECT_TRUE(warn.contains(c.report)) << warn.text();
  }
  EXPECT_TRUE(myInts.empty());
}

}  // namespace
