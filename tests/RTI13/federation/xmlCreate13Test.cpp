// An HLA 1.3 federate that creates its federation through the dorazad from an XML object model written for
// 1516-2010 (the example watcher with the example FOM, started before anyone else): the federation is made as a
// 1516-2010 creator makes it, the standard MIM beneath the module, so the transportations the module names are
// known. The 1516-2010 example receiver and sender join it afterwards and the watcher reflects the sender's car.
// With the module handed out by the dorazad and with each process reading it from its own disk.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dorazadProcess.h"
#include "privateNetns.h"
#include "programRun.h"
#include "tempDir.h"

namespace {

struct CreateCase {
  char const* name;
  bool distribute;
};

class XmlCreate13 : public testing::TestWithParam<CreateCase> {};

TEST_P(XmlCreate13, TheHla13CreatorOfAnXmlFederationIsJoinedBy2010Federates) {
  bool const distribute = GetParam().distribute;
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("xmlcreate13");
    daztest::Network const net = daztest::patientNetwork();
    daztest::DorazadRun dorazad(dir, distribute, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    std::wstring const settings = daztest::federateSettings(distribute, "(setqb RTI_momServiceAvailable 0)\n", net);
    std::string const rid = dir.file("federate.rid", std::string(settings.begin(), settings.end()));
    QorTest::ProgramRun::Environment const env{{"RTI_ASSISTANT_DISABLE", "1"}, {"RTI_PID_PATH", dir.path()}};
    std::vector<std::string> const common{"--federation", "XmlCreate13", "--rid", rid, "--timeout", "60"};
    auto const with = [&](std::vector<std::string> args) {
      args.insert(args.end(), common.begin(), common.end());
      return args;
    };
    // The watcher alone creates the federation: no other federate runs yet.
    QorTest::ProgramRun watcher("example-car13", with({"watch"}), env);
    ASSERT_TRUE(watcher.started());
    ASSERT_TRUE(watcher.waitForOutput("car13: joined XmlCreate13 as an HLA 1.3 federate", 60))
        << watcher.output() << watcher.errors() << dorazad.log();
    QorTest::ProgramRun receiver("example-receiver", with({}), env);
    ASSERT_TRUE(receiver.waitForOutput("receiver: waiting", 60)) << receiver.output() << receiver.errors();
    QorTest::ProgramRun sender("example-sender", with({"--updates", "5", "--interactions", "3"}), env);
    EXPECT_EQ(0, sender.waitForExit(90)) << sender.output() << sender.errors();
    EXPECT_EQ(0, receiver.waitForExit(90)) << receiver.output() << receiver.errors();
    EXPECT_EQ(0, watcher.waitForExit(90)) << watcher.output() << watcher.errors();
    EXPECT_NE(std::string::npos, watcher.output().find("position updates of the car reflected, then it was deleted"))
        << watcher.output();
    std::string const log = dorazad.stop();
    EXPECT_EQ(std::string::npos, log.find("missing Transport")) << log;
  });
}

INSTANTIATE_TEST_SUITE_P(Modules, XmlCreate13,
                         testing::Values(CreateCase{"HandedOut", true}, CreateCase{"EachFromItsDisk", false}),
                         [](testing::TestParamInfo<CreateCase> const& info) { return info.param.name; });

}  // namespace
