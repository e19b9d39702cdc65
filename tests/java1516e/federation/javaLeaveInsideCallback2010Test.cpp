// A Java federate that disconnects from inside a callback, resigned there first or still joined, under both callback
// models, through the dorazad in a private network namespace: the resignation takes effect at once, the disconnect
// is refused with CallNotAllowedFromWithinCallback, and the federate neither crashes nor hangs; afterwards it
// disconnects, connects and joins again under its name. Meanwhile a Java federate resigns and joins again in a loop
// and stays sound, and destroys the federation at the end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <string>

#include "dorazadFederation.h"
#include "privateNetns.h"
#include "programRun.h"
#include "tempDir.h"

namespace {

struct LeaveCase {
  char const* leaverModel;
  char const* looperModel;
  bool resignFirst;
};

std::string leaveName(testing::TestParamInfo<LeaveCase> const& info) {
  auto const model = [](char const* m) { return std::string(m) == "HLA_EVOKED" ? "Evoked" : "Immediate"; };
  return std::string(model(info.param.leaverModel)) + (info.param.resignFirst ? "ResignThenDisconnect" : "Joined") +
         "BesideAn" + model(info.param.looperModel) + "Looper";
}

class JavaLeaveInsideCallback2010 : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(JavaLeaveInsideCallback2010, DisconnectIsRefusedAndTheResignationTakesEffect) {
  LeaveCase const c = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("jleave2010");
    daztest::DorazadRun dorazad(dir, true);
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound\n" << dorazad.stop();
    std::wstring const settings = daztest::federateSettings(true);
    std::string const rid = dir.file("federate.rid", std::string(settings.begin(), settings.end()));
    QorTest::ProgramRun::Environment const env{{"RTI_PID_PATH", dir.file("pids")}};
    std::string const federation = "JavaLeaveInside";
    char const* const where = dir.path().c_str();
    auto const inDir = [where] { (void)!::chdir(where); };

    QorTest::ProgramRun looper("qortest_java2010",
                               {"leaving", c.looperModel, rid, QOR_VEHICLES_FDD, federation, "looper", "joined"}, env,
                               inDir, 180);
    ASSERT_TRUE(looper.waitForOutput("joined JavaLooper", 60)) << looper.output() << looper.errors();
    QorTest::ProgramRun leaver(
        "qortest_java2010",
        {"leaving", c.leaverModel, rid, QOR_VEHICLES_FDD, federation, "leaver", c.resignFirst ? "resign" : "joined"},
        env, inDir, 120);
    EXPECT_EQ(leaver.waitForExit(100), 0) << leaver.output() << leaver.errors();
    std::ofstream(dir.path() + "/stop") << "stop\n";
    EXPECT_EQ(looper.waitForExit(60), 0) << looper.output() << looper.errors();

    std::string const& out = leaver.output();
    std::vector<std::string> lines;
    if (c.resignFirst) lines.push_back("resigned inside the callback\n");
    for (char const* line :
         {"refused disconnect: CallNotAllowedFromWithinCallback  disconnect call not allowed from within a callback.\n",
          "disconnected after the callback\n", "joined again\n", "end JavaLeaver\n"})
      lines.push_back(line);
    std::size_t at = 0;
    for (std::string const& line : lines) {
      std::size_t const found = out.find(line, at);
      EXPECT_NE(found, std::string::npos) << "the leaver lacks \"" << line << "\" in its place:\n" << out;
      if (found != std::string::npos) at = found + line.size();
    }
    for (char const* line : {"rounds done\n", "destroyed\n", "end JavaLooper\n"})
      EXPECT_NE(looper.output().find(line), std::string::npos) << "the looper lacks \"" << line << "\":\n"
                                                               << looper.output();
    for (QorTest::ProgramRun* run : {&leaver, &looper})
      EXPECT_EQ(run->output().find("FAILED"), std::string::npos) << run->output() << run->errors();
  });
}

INSTANTIATE_TEST_SUITE_P(Models, JavaLeaveInsideCallback2010,
                         ::testing::Values(LeaveCase{"HLA_EVOKED", "HLA_IMMEDIATE", true},
                                           LeaveCase{"HLA_EVOKED", "HLA_EVOKED", false},
                                           LeaveCase{"HLA_IMMEDIATE", "HLA_IMMEDIATE", true},
                                           LeaveCase{"HLA_IMMEDIATE", "HLA_EVOKED", false}),
                         leaveName);

// A Java federate whose dorazad goes away while it evokes is told so by the evoke; the evoke declares only
// CallNotAllowedFromWithinCallback and RTIinternalError, so the lost connection is the unexpected RuntimeException.
TEST(JavaLostDorazad2010, AnEvokeAfterTheDorazadLeftRaisesTheUnexpectedException) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("jorphan2010");
    daztest::DorazadRun dorazad(dir, true);
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound\n" << dorazad.stop();
    std::wstring const settings = daztest::federateSettings(true);
    std::string const rid = dir.file("federate.rid", std::string(settings.begin(), settings.end()));
    QorTest::ProgramRun::Environment const env{{"RTI_PID_PATH", dir.file("pids")}};
    char const* const where = dir.path().c_str();
    auto const inDir = [where] { (void)!::chdir(where); };
    QorTest::ProgramRun orphan("qortest_java2010",
                               {"leaving", "HLA_EVOKED", rid, QOR_VEHICLES_FDD, "JavaOrphaned", "orphan", "joined"},
                               env, inDir, 120);
    ASSERT_TRUE(orphan.waitForOutput("joined JavaOrphan", 60)) << orphan.output() << orphan.errors();
    dorazad.stop();
    EXPECT_EQ(orphan.waitForExit(90), 0) << orphan.output() << orphan.errors();
    EXPECT_NE(orphan.output().find("evoke: java.lang.RuntimeException: unexpected exception thrown from C++ RTI"),
              std::string::npos)
        << orphan.output() << orphan.errors();
    EXPECT_EQ(orphan.output().find("NotConnected"), std::string::npos) << orphan.output();
  });
}

}  // namespace
