// Java federates written only to the standard hla.rti1516e API, each in a java process of its own, in a
// private network namespace: two Java federates, and a Java leader with a C++ follower, without a dorazad and
// through a real dorazad and its hubrelay, under both callback models. Each federate prints every callback it
// receives; the test checks what each saw: the synchronization points with their tags, the save with its
// status, the restore, the relevance advisories of declaration management, and a clean resign, destroy and
// disconnect.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "dorazadFederation.h"
#include "federateSteps.h"
#include "privateNetns.h"
#include "programRun.h"
#include "tempDir.h"

namespace {

// The labels of the Java federates, as they print them (UTF-8).
std::string const theReady = "ready-\xc3\xbc";
std::string const theSave = "save-\xc3\xa9";

enum class Peer { Java, Cpp };

struct Case {
  Peer follower;
  bool dorazad;
  char const* model;
};

std::string nameOf(Case const& c) {
  return std::string(c.follower == Peer::Java ? "JavaPair" : "JavaWithCpp") +
         (c.dorazad ? "ThroughDorazad" : "WithoutDorazad") +
         (std::string(c.model) == "HLA_EVOKED" ? "Evoked" : "Immediate");
}

std::string testName(testing::TestParamInfo<Case> const& info) { return nameOf(info.param); }

void PrintTo(Case const& c, std::ostream* out) { *out << nameOf(c); }

class JavaFederation2010 : public ::testing::TestWithParam<Case> {};

// The lines every federate must have printed, in order: the synchronization points, the save and the restore
// through the dorazad; without it the refusals of those services.
void expectFollowed(QorTest::ProgramRun& run, std::string const& name, bool dorazad) {
  std::string const& out = run.output();
  std::vector<std::string> lines{"joined " + name + " true"};
  if (dorazad) {
    for (std::string const& line :
         {"cb announceSynchronizationPoint " + theReady + " from-follower", "cb federationSynchronized " + theReady + " 0",
          "cb initiateFederateSave " + theSave, std::string("cb federationSaved"),
          std::string("cb federationRestoreBegun"), "cb initiateFederateRestore " + theSave + " " + name + " true",
          std::string("cb federationRestored"), std::string("cb announceSynchronizationPoint done "),
          std::string("cb federationSynchronized done 0")})
      lines.push_back(line);
  }
  lines.push_back("end " + name);
  std::size_t at = 0;
  for (std::string const& line : lines) {
    std::size_t const found = out.find(line + "\n", at);
    EXPECT_NE(found, std::string::npos) << name << " lacks \"" << line << "\" after the lines before it:\n"
                                        << out << run.errors();
    if (found != std::string::npos) at = found;
  }
  EXPECT_EQ(out.find("FAILED"), std::string::npos) << out << run.errors();
}

TEST_P(JavaFederation2010, FederationManagementAndDeclarationsReachEveryFederate) {
  Case const c = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("jfed2010");
    std::unique_ptr<daztest::DorazadRun> dorazad;
    std::wstring settings;
    if (c.dorazad) {
      dorazad = std::make_unique<daztest::DorazadRun>(dir);
      ASSERT_TRUE(dorazad->ready()) << "the dorazad or its hubrelay did not start\n" << dorazad->stop();
      settings = daztest::federateSettings();
    } else {
      settings = QorTest::steps::withoutDorazad(L"239.17.0.11", 16011);
    }
    std::string const rid = dir.file("federate.rid", std::string(settings.begin(), settings.end()));
    std::string const federation = "JavaFed";
    QorTest::ProgramRun::Environment const env{{"RTI_PID_PATH", dir.file("pids")}};

    QorTest::ProgramRun leader("qortest_java2010",
                               {"leader", c.model, rid, QOR_VEHICLES_FDD, federation,
                                c.dorazad ? "dorazad" : "nodorazad"},
                               env, {}, 120);
    ASSERT_TRUE(leader.waitForOutput("joined JavaLeader true", 60)) << leader.output() << leader.errors();
    std::unique_ptr<QorTest::ProgramRun> follower;
    std::string followerName;
    if (c.follower == Peer::Java) {
      followerName = "JavaFollower";
      follower = std::make_unique<QorTest::ProgramRun>(
          "qortest_java2010",
          std::vector<std::string>{"follower", c.model, rid, QOR_VEHICLES_FDD, federation,
                                   c.dorazad ? "dorazad" : "nodorazad"},
          env, std::function<void()>{}, 120);
    } else {
      followerName = "CppFollower";
      follower = std::make_unique<QorTest::ProgramRun>(
          "qortest_follower2010",
          std::vector<std::string>{c.model, rid, QOR_VEHICLES_FDD, federation, c.dorazad ? "dorazad" : "nodorazad"}, env,
          std::function<void()>{}, 120);
    }
    EXPECT_EQ(follower->waitForExit(90), 0) << follower->output() << follower->errors();
    EXPECT_EQ(leader.waitForExit(90), 0) << leader.output() << leader.errors();

    expectFollowed(leader, "JavaLeader", c.dorazad);
    expectFollowed(*follower, followerName, c.dorazad);
    // Each side hears of the other's declarations through the relevance advisories.
    std::string const& out = leader.output();
    for (std::string const& line : {"rti QOR RTI 1516-2010", "names HLAobjectRoot.Vehicle speed HLAinteractionRoot.Fire true",
                                    "cb startRegistrationForObjectClass HLAobjectRoot.Vehicle", "destroyed"}) {
      EXPECT_NE(out.find(line + "\n"), std::string::npos) << "the leader lacks \"" << line << "\":\n" << out;
    }
    EXPECT_NE(follower->output().find("cb turnInteractionsOn HLAinteractionRoot.Fire\n"), std::string::npos)
        << follower->output();
    for (std::string const& refusal : {"refused join: hla.rti1516e.exceptions.FederateAlreadyExecutionMember: ",
                                       "refused disconnect: hla.rti1516e.exceptions.FederateIsExecutionMember: "}) {
      EXPECT_NE(out.find(refusal), std::string::npos) << "the leader lacks \"" << refusal << "\":\n" << out;
    }
    if (c.dorazad) {
      // What only the leader sees: the list, the save status, its own restore request; only the follower
      // registered the ready point and hears of its success.
      for (std::string const& line :
           {std::string("cb federationSaveStatusResponse 2 NO_SAVE_IN_PROGRESS NO_SAVE_IN_PROGRESS"),
            "cb requestFederationRestoreSucceeded " + theSave}) {
        EXPECT_NE(out.find(line + "\n"), std::string::npos) << "the leader lacks \"" << line << "\":\n" << out;
      }
      EXPECT_NE(out.find("cb reportFederationExecutions JavaFed/"), std::string::npos) << out;
      EXPECT_EQ(out.find("cb synchronizationPointRegistrationSucceeded " + theReady), std::string::npos) << out;
      EXPECT_NE(follower->output().find("cb synchronizationPointRegistrationSucceeded " + theReady + "\n"),
                std::string::npos)
          << follower->output();
    } else {
      // Without the dorazad the services that need it are refused with the RTI's text, and nothing reached the
      // federates.
      std::string const refusal = "hla.rti1516e.exceptions.RTIinternalError: RTIinternalError  ";
      for (std::string const& line :
           {"refused registerFederationSynchronizationPoint: " + refusal +
                "QOR RTI: registerFederationSynchronizationPoint can only be called when using the dorazad.",
            "refused requestFederationSave: " + refusal + "requestFederationSave disabled"}) {
        EXPECT_NE(out.find(line), std::string::npos) << "the leader lacks \"" << line << "\":\n" << out;
      }
      EXPECT_EQ(out.find("cb announceSynchronizationPoint"), std::string::npos) << out;
    }
    // The checked machines saw no JNI misuse.
    for (QorTest::ProgramRun* run : {&leader, follower.get()}) {
      for (char const* complaint : {"WARNING in native method", "JNI local refs:", "FATAL ERROR in native method"}) {
        EXPECT_EQ(run->output().find(complaint), std::string::npos) << run->output();
        EXPECT_EQ(run->errors().find(complaint), std::string::npos) << run->errors();
      }
    }
  });
}

INSTANTIATE_TEST_SUITE_P(
    Federations, JavaFederation2010,
    ::testing::Values(Case{Peer::Java, false, "HLA_EVOKED"}, Case{Peer::Java, false, "HLA_IMMEDIATE"},
                      Case{Peer::Java, true, "HLA_EVOKED"}, Case{Peer::Java, true, "HLA_IMMEDIATE"},
                      Case{Peer::Cpp, false, "HLA_EVOKED"}, Case{Peer::Cpp, true, "HLA_IMMEDIATE"}),
    testName);

}  // namespace
