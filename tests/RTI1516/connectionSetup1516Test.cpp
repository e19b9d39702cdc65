// The 1516-2000 ambassador's connection set-up as the federate's settings steer it.
#include <QOR/assistant/assistantConnectionAssocData.h>
#include <QOR/assistant/assistantConnectionConfigurationInfo.h>
#include <QOR/assistant/assistantConnectionInfo.h>
#include <QOR/assistant/assistantMsgs.h>
#include <QOR/assistant/stewardServer.h>
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/RTI1516.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "RTIambassadorImpl1516.h"
#include "ambImp1516.h"
#include "assistantHost.h"
#include "captureNotify.h"
#include "federation1516.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace fed1516;

// The 1516-2000 engine has no backwards-compatible FOM reading: a setting that asks for it is said to be
// turned off, and reads 0 in the parameters the connection is built with.
TEST(ConnectionSetup1516, FomBackwardsCompatibilityIsTurnedOffWithItsReason) {
  QOR_RUN_IN_PRIVATE_NETNS({
    CaptureNotify info(QORRti::DtInfo, 2);
    auto rti =
        ambassador(QorTest::steps::withoutDorazad(L"239.17.0.49", 27449) +
                   L" (setqb RTI_enableFomBackwardsCompatibility 1) (setqb RTI_dumpRid 1) (setqb RTI_notifyLevel 2)");
    std::string const text = info.text();
    EXPECT_NE(std::string::npos,
              text.find("Setting RTI_enableFomBackwardsCompatibility to zero.\nIt is not implemented in 1516.\n"))
        << text;
    std::string::size_type const shown = text.find("enableFomBackwardsCompatibility: ");
    ASSERT_NE(std::string::npos, shown) << text;
    EXPECT_EQ('0', text[text.find(": ", shown) + 2]) << text.substr(shown, 60);
  });
}

// A federate that leaves its connection to the assistant, whose settings ask for full compliance when the
// assistant's answer does not: compliance is forced over the RID file the answer names, and the federate's own
// settings are applied once more, so that they still win over the forced values.
TEST(ConnectionSetup1516, SettingsThatAskForFullComplianceForceItAndStillWin) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("compliance1516");
    // The RID file the assistant names: the check flag off, which full compliance turns on.
    std::string const rid = dir.path() + "/answered.rid";
    std::ofstream(rid) << "(setqb RTI_checkFlag 0)\n(setqb RTI_notifyLevel 1)\n";
    QorTest::AssistantHost host;
    ASSERT_TRUE(host.isOk());
    host.answer([&rid](DtStewardServer& server, DtAssistantMsg const& msg, int id) {
      if (msg.msgKind() != DtAssistantConnQueryMsgKind) return;
      QORRti::DtInetAddr const group("239.17.0.52", nullptr), local("127.0.0.1", nullptr);
      DtRtiConnectionInfo info(local, group, 27452, local);
      DtRtiConnectionConfigurationInfo configuration(false);
      configuration.setRidFilePath(QORRti::DtFilename(rid.c_str()));
      server.sendConnRespMsg(id, {info, DtRtiAssociatedConnectionData()}, configuration, true);
    });
    auto rti = ambassador(QorTest::steps::withoutDorazad(L"239.17.0.51", 27451) +
                          L" (setqb RTI_configureConnectionWithRid 0) (setqb RTI_forceFullCompliance 1)"
                          L" (setqb RTI_strictFomChecking 0)");
    bool asked = false;
    for (std::string const& line : host.received()) asked = asked || line == "4";
    EXPECT_TRUE(asked) << "the federate did not ask the assistant for its connection";
    auto* own = dynamic_cast<DtRTIambassador*>(rti.get());
    ASSERT_NE(nullptr, own);
    DtRIDParameters const* params = own->getImplementation()->params();
    ASSERT_NE(nullptr, params);
    EXPECT_EQ(QORRti::DtString(rid.c_str()), QORRti::DtString(params->getFullPathToRidFile()))
        << "the RID file of the answer";
    EXPECT_NE(0, params->forceFullCompliance());
    EXPECT_NE(0, static_cast<int>(params->errorChecking())) << "compliance was not forced over the answered RID file";
    EXPECT_EQ(0, static_cast<int>(params->strictFomChecking()))
        << "the federate's own setting lost to the forced value";
    EXPECT_EQ(0, static_cast<int>(params->useDorAzad())) << "the federate's own setting lost to the forced value";
    EXPECT_EQ(0, static_cast<int>(params->timeMgmt())) << "the federate's own setting lost to the forced value";
  });
}

}  // namespace
