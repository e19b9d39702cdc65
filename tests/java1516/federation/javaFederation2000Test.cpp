// Java federates written only to the standard hla.rti1516 API, each in a java process of its own, in a private
// network namespace, without a dorazad and through a real dorazad and its hubrelay, under each processing
// model. Each federate prints every callback it receives; the test checks what each saw, in order: the
// declarations by their advisories, the discovery and the reflected values byte for byte, the interactions,
// the ownership of an attribute handed over on request, the deletion, the follower's resignation from inside a
// callback and the leader's destroy; through the dorazad also the synchronization point, the save and the
// restore, an update reaching the follower through overlapping regions, and a time-stamped update reflected
// before the grant of a later time; and the refusals of services called out of turn, each under the Java class
// of its own name.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "dorazadFederation.h"
#include "federateSteps.h"
#include "privateNetns.h"
#include "programRun.h"
#include "tempDir.h"

namespace {

enum class Peer { Java, Cpp2000, Cpp2010 };

struct Case {
  Peer follower;
  bool dorazad;
  int model;
};

std::string nameOf(Case const& c) {
  char const* const peer[] = {"JavaPair", "JavaWithCpp2000", "JavaWithCpp2010"};
  return std::string(peer[static_cast<int>(c.follower)]) + (c.dorazad ? "ThroughDorazad" : "WithoutDorazad") + "Model" +
         std::to_string(c.model);
}

std::string testName(testing::TestParamInfo<Case> const& info) { return nameOf(info.param); }

void PrintTo(Case const& c, std::ostream* out) { *out << nameOf(c); }

// Starts the dorazad when the federation uses one and writes the settings file of the federates: its path, or
// empty when the dorazad did not start.
std::string settingsFile(QorTest::TempDir& dir, Case const& c, std::unique_ptr<daztest::DorazadRun>& dorazad) {
  std::wstring settings;
  if (c.dorazad) {
    dorazad = std::make_unique<daztest::DorazadRun>(dir);
    if (!dorazad->ready()) return {};
    settings = daztest::federateSettings() + L"(setqb RTI_timeMgmt 1)\n";
  } else {
    settings = QorTest::steps::withoutDorazad(L"239.17.0.61", 16061);
  }
  settings += L" (setqb RTI_processingModel " + std::to_wstring(c.model) + L")\n";
  return dir.file("federate.rid", std::string(settings.begin(), settings.end()));
}

// The lines, in order, in the output of the run.
void expectInOrder(QorTest::ProgramRun& run, std::string const& who, std::vector<std::string> const& lines) {
  std::string const& out = run.output();
  std::size_t at = 0;
  for (std::string const& line : lines) {
    std::size_t const found = out.find(line + "\n", at);
    EXPECT_NE(found, std::string::npos) << who << " lacks \"" << line << "\" after the lines before it:\n"
                                        << out << run.errors();
    if (found != std::string::npos) at = found;
  }
  EXPECT_EQ(out.find("FAILED"), std::string::npos) << who << ":\n" << out << run.errors();
  // The lines of a class or member that the binding's class cache did not find.
  for (char const* complaint : {"WARNING in native method", "FATAL ERROR in native method", "Discarding exception",
                                "JNI_CLASS_NEW_GLOBAL_REF", "JNI_METHOD_HLA_EXCEPTION", "JNI_FIELD_HLA_EXCEPTION"}) {
    EXPECT_EQ(out.find(complaint), std::string::npos) << who << ":\n" << out;
    EXPECT_EQ(run.errors().find(complaint), std::string::npos) << who << ":\n" << run.errors();
  }
}

class JavaFederation2000 : public ::testing::TestWithParam<Case> {};

TEST_P(JavaFederation2000, AJavaLeaderAndItsFollowerMeetThroughEveryService) {
  Case const c = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("jfed2000");
    std::unique_ptr<daztest::DorazadRun> dorazad;
    std::string const rid = settingsFile(dir, c, dorazad);
    ASSERT_FALSE(rid.empty()) << "the dorazad or its hubrelay did not start\n" << dorazad->stop();
    std::string const federation = "Java2000";
    std::string const mode = c.dorazad ? "dorazad" : "nodorazad";
    QorTest::ProgramRun::Environment const env{{"RTI_RID_FILE", rid}, {"RTI_PID_PATH", dir.file("pids")}};

    QorTest::ProgramRun leader("qortest_java2000", {"leader", QOR_VEHICLES_FDD, federation, mode}, env, {}, 150);
    ASSERT_TRUE(leader.waitForOutput("joined JavaLeader true", 60)) << leader.output() << leader.errors();
    bool const java = c.follower == Peer::Java;
    std::string const followerName = java                          ? "JavaFollower"
                                     : c.follower == Peer::Cpp2000 ? "CppFollower"
                                                                   : "Cpp2010Follower";
    QorTest::ProgramRun follower(java                          ? "qortest_java2000"
                                 : c.follower == Peer::Cpp2000 ? "qortest_follower2000"
                                                               : "qortest_follower2010for2000",
                                 java ? std::vector<std::string>{"follower", QOR_VEHICLES_FDD, federation, mode}
                                      : std::vector<std::string>{QOR_VEHICLES_FDD, federation, mode},
                                 env, {}, 150);
    EXPECT_EQ(follower.waitForExit(120), 0) << follower.output() << follower.errors();
    EXPECT_EQ(leader.waitForExit(120), 0) << leader.output() << leader.errors();

    std::vector<std::string> leaderLines{"joined JavaLeader true",
                                         "names HLAobjectRoot.Vehicle true",
                                         "names speed HLAinteractionRoot.Fire target",
                                         "refused hla.rti1516.NameNotFound",
                                         "types HLA_BEST_EFFORT TIMESTAMP 4 true",
                                         "refused hla.rti1516.InteractionRelevanceAdvisorySwitchIsOn",
                                         "cb startRegistrationForObjectClass HLAobjectRoot.Vehicle"};
    std::vector<std::string> followerLines{"joined " + followerName + " true"};
    if (c.dorazad) {
      leaderLines.push_back("cb synchronizationPointRegistrationSucceeded ready");
      for (auto* lines : {&leaderLines, &followerLines}) {
        for (char const* line : {"cb announceSynchronizationPoint ready from-leader", "cb federationSynchronized ready",
                                 "cb initiateFederateSave save-1", "cb federationSaved", "cb federationRestoreBegun",
                                 "cb initiateFederateRestore save-1 true", "cb federationRestored"})
          lines->push_back(line);
      }
      // The status of the other one of save and restore, asked for while one runs.
      expectInOrder(leader, "the leader",
                    {"cb initiateFederateSave save-1",
                     "refused queryFederationRestoreStatus hla.rti1516.SaveInProgress", "cb federationSaved",
                     "cb initiateFederateRestore save-1 true",
                     "refused queryFederationSaveStatus hla.rti1516.RestoreInProgress", "cb federationRestored"});
    }
    leaderLines.push_back("cb objectInstanceNameReservationSucceeded Car-1");
    leaderLines.push_back("instance Car-1 true true");
    // Each refusal of the owner of the instance reaches it under the Java class of the refusal's own name.
    for (char const* line : {"refused federateSaveBegun hla.rti1516.SaveNotInitiated",
                             "refused federateRestoreComplete hla.rti1516.RestoreNotRequested",
                             "refused confirmDivestiture hla.rti1516.AttributeDivestitureWasNotRequested",
                             "refused attributeOwnershipAcquisition hla.rti1516.FederateOwnsAttributes",
                             "refused cancelAttributeOwnershipAcquisition hla.rti1516.AttributeAlreadyOwned"})
      leaderLines.push_back(line);
    if (c.dorazad) leaderLines.push_back("refused disableTimeRegulation hla.rti1516.TimeRegulationIsNotEnabled");
    for (char const* line : {"cb provideAttributeValueUpdate 1 again", "cb receiveInteraction ff0074 shot RECEIVE"})
      leaderLines.push_back(line);
    followerLines.push_back("cb discoverObjectInstance Car-1 HLAobjectRoot.Vehicle");
    followerLines.push_back("cb reflectAttributeValues 0001feff73 first RECEIVE HLA_BEST_EFFORT");
    if (c.dorazad) {
      leaderLines.push_back("region bounds 10 20 Range");
      leaderLines.push_back("dimensions 100 1 0 true");
      followerLines.push_back("cb reflectAttributeValues 706f73 where RECEIVE HLA_RELIABLE");
      // Still associated with the instance's position: the region stays.
      leaderLines.push_back("refused deleteRegion hla.rti1516.RegionInUseForUpdateOrSubscription");
      leaderLines.push_back("region deleted");
      // The follower becomes constrained only once it hears that the leader regulates.
      for (auto* lines : {&leaderLines, &followerLines}) {
        lines->push_back("cb timeRegulationEnabled 0.0");
        if (lines == &followerLines) lines->push_back("cb receiveInteraction 7469636b regulating RECEIVE");
        lines->push_back("cb timeConstrainedEnabled 0.0");
      }
      followerLines.push_back("cb reflectAttributeValues 617432 timed RECEIVE HLA_BEST_EFFORT 2.0 RECEIVE");
      for (auto* lines : {&leaderLines, &followerLines}) {
        lines->push_back("cb timeAdvanceGrant 5.0");
        lines->push_back("time now 5.0");
      }
      // The update at 2.0 went in receive order: its handle is no valid one, and the refusal reaches Java under
      // the name the Java API gives it.
      leaderLines.push_back("refused retract false hla.rti1516.InvalidMessageRetractionHandle");
      // The position's update at 2.0 went in time-stamp order and lies behind the grant of 5.0.
      leaderLines.push_back("refused retract true hla.rti1516.MessageCanNoLongerBeRetracted");
    }
    // The follower acquires the speed, which the leader divests on request (the request may come before the
    // leader's last steps of time management).
    std::vector<std::string> const ownershipLines{"cb requestAttributeOwnershipRelease 1 want", "divested 1",
                                                  "cb informAttributeOwnership true", "owns speed false"};
    leaderLines.insert(leaderLines.end(), ownershipLines.begin() + 1, ownershipLines.end());
    // The follower's own answer may come after the leader's next callbacks reached it on the RTI's thread.
    std::vector<std::string> const acquiredLines{"cb attributeOwnershipAcquisitionNotification 1 ", "owns speed true"};
    followerLines.push_back(acquiredLines.front());
    followerLines.push_back("cb removeObjectInstance gone RECEIVE");
    followerLines.push_back("cb receiveInteraction 73746f70 end RECEIVE");
    followerLines.push_back("cb resigned inside the callback");
    followerLines.push_back("end " + followerName);
    leaderLines.push_back("destroyed");
    leaderLines.push_back("end JavaLeader");
    expectInOrder(leader, "the leader", leaderLines);
    expectInOrder(leader, "the leader", ownershipLines);
    // It deletes the instance only once the follower says it looked at its new attribute.
    expectInOrder(leader, "the leader", {"cb receiveInteraction 7469636b owned RECEIVE", "destroyed"});
    // A label registered twice is refused the second time, whenever the announcement of the first comes.
    if (c.dorazad)
      expectInOrder(leader, "the leader",
                    {"cb synchronizationPointRegistrationSucceeded ready",
                     "cb synchronizationPointRegistrationFailed ready SYNCHRONIZATION_POINT_LABEL_NOT_UNIQUE"});
    expectInOrder(follower, "the follower", followerLines);
    expectInOrder(follower, "the follower", acquiredLines);
    EXPECT_NE(leader.output().find("rti QOR RTI / QOR RTI 1516 DLC Java Bindings\n"), std::string::npos)
        << leader.output();
    // Each side hears of the other's interest in the interaction, whenever it comes.
    for (QorTest::ProgramRun* run : {&leader, &follower})
      EXPECT_NE(run->output().find("cb turnInteractionsOn\n"), std::string::npos) << run->output();
    if (dorazad) dorazad->stop();
  });
}

INSTANTIATE_TEST_SUITE_P(Federations, JavaFederation2000,
                         ::testing::Values(Case{Peer::Java, false, 0}, Case{Peer::Java, false, 2},
                                           Case{Peer::Java, false, 3}, Case{Peer::Java, true, 0},
                                           Case{Peer::Java, true, 1}, Case{Peer::Java, true, 3},
                                           Case{Peer::Cpp2000, false, 0}, Case{Peer::Cpp2000, true, 2},
                                           Case{Peer::Cpp2000, true, 3}, Case{Peer::Cpp2010, false, 0},
                                           Case{Peer::Cpp2010, true, 0}, Case{Peer::Cpp2010, true, 3}),
                         testName);

}  // namespace
