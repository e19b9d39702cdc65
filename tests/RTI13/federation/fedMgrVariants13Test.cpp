// The federate manager of an HLA 1.3 federate joined through a real dorazad and hubrelay in a private network
// namespace, read through the ambassador's implementor: an unknown federate name is an internal error (the API
// has no class for it), a resign directive from another federate leaves the federate's own directive alone, and
// a join makes every manager before it sets any up, so that each finds the others it works with.
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzHashKey.h>
#include <gtest/gtest.h>

#include <RTI.hh>
#include <RTI/Exception.h>
#include <memory>
#include <string>

#include "RTIexports13.h"
#include "ambImpBase.h"
#include "connectMgr.h"
#include "ddmMgr.h"
#include "dorazadProcess.h"
#include "fedMgr.h"
#include "federation13.h"
#include "objDdmMgr.h"
#include "privateNetns.h"
#include "rtiMsgs.h"
#include "tempDir.h"

namespace {

using namespace fed13;

char const* const theFederation = "FedMgrVariants13";

TEST(FedMgrVariants13, NamesAndResignDirectivesFollowTheHla13Build) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("fedmgr13");
    daztest::Network net;
    net.port = 27605;
    net.group = "239.17.0.205";
    daztest::DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    std::wstring const wide = daztest::federateSettings(false, "(setqb RTI_momServiceAvailable 0)\n", net);
    useSettings(dir, "federate.rid", std::string(wide.begin(), wide.end()));
    Recorder federate;
    RTI::FederateHandle handle = 0;
    auto rti = joinedTo(theFederation, "Named", federate, theVehicles, &handle);
    DtFederateMgr* fm = DtRtiPrivateDataImplementor(rti.get())->nakedFedMgr();
    ASSERT_NE(nullptr, fm);

    std::string refusal = "none";
    try {
      fm->getFederateHandleFromName("Nobody");
    } catch (rti1516e::RTIinternalError const& e) {
      refusal = QORRti::DtToString(e.what());
    } catch (rti1516e::Exception const& e) {
      refusal = "other: " + QORRti::DtToString(e.what());
    }
    EXPECT_NE(std::string::npos, refusal.find("Name Not Found.")) << refusal;
    EXPECT_EQ(std::string::npos, refusal.find("other")) << refusal;

    // A directive in proper form from another federate of this federation execution.
    rti1516e::ResignAction const before = fm->getAutomaticResignDirective();
    unsigned long const wanted = before == rti1516e::NO_ACTION ? 2 : 4;
    DtConnectionMgr* cm = fm->connectMgr();
    std::unique_ptr<DtRtiMsg> message(cm->create(DtResignDirectiveMsgKind));
    ASSERT_NE(nullptr, message);
    auto& directive = static_cast<DtResignDirectiveMsg&>(*message);
    directive.setFederateHandle(handle + 1);
    directive.setFedEx(static_cast<int>(fm->fedExHandle()));
    directive.setSendingFederate(handle + 1);
    directive.setResignDirective(wanted);
    try {
      cm->handleMsg(*message);
    } catch (rti1516e::Exception const& e) {
      ADD_FAILURE() << QORRti::DtToString(e.what());
    } catch (QORRti::DtException const& e) {
      ADD_FAILURE() << e.what().c_str();
    }
    EXPECT_EQ(before, fm->getAutomaticResignDirective());
    resignAndDestroy(*rti, theFederation);
  });
}

// The object DDM manager takes its default region sets from the DDM manager while it is set up at the join, not
// at the first region service; the federate manager still holds the ambassador and the connection manager the
// federate ambassador that came with the join.
TEST(FedMgrVariants13, AJoinMakesEveryManagerBeforeSettingAnyUp) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("fedmgr13setup");
    daztest::Network net;
    net.port = 27606;
    net.group = "239.17.0.206";
    daztest::DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    std::wstring const wide = daztest::federateSettings(
        false, "(setqb RTI_momServiceAvailable 0)\n(setqb RTI_dataDistMgmt 1)\n(setqb RTI_ddmFixedGrid 0)\n", net);
    useSettings(dir, "federate.rid", std::string(wide.begin(), wide.end()));
    Recorder federate;
    auto rti = joinedTo(theFederation, "SetUp", federate);
    DtFederateMgr* fm = DtRtiPrivateDataImplementor(rti.get())->nakedFedMgr();
    ASSERT_NE(nullptr, fm);
    EXPECT_EQ(rti.get(), fm->rtiAmb13());
    ASSERT_NE(nullptr, fm->ddmMgr());
    auto* objects = dynamic_cast<DtObjectDataDistMgr*>(fm->objMgr());
    ASSERT_NE(nullptr, objects) << "with data distribution the object manager carries the region sets";
    EXPECT_NE(nullptr, objects->defaultPubRegionSet());
    ASSERT_NE(nullptr, fm->connectMgr());
    EXPECT_NE(nullptr, fm->connectMgr()->fedAmb());
    resignAndDestroy(*rti, theFederation);
  });
}

}  // namespace
