#include <QOR/rtisupport/popupHelper.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "captureNotify.h"
#include "fomClassMgr.h"
#include "objectModelTestUtil.h"

using omtest::popups;
using QORRti::DtString;

namespace {

// Tank below Vehicle below the root, and an interaction Fire, in a 1516-2010 FOM.
void buildFom(DtFomClassMgr& fom) {
  fom.setFomType(QORRti::DtFomType1516e);
  fom.addObjClass("HLAobjectRoot", nullptr);
  fom.addObjClass("HLAobjectRoot.Vehicle", "HLAobjectRoot");
  fom.addAttribute("HLAobjectRoot.Vehicle", "speed", QORRti::DtBestEffort, QORRti::DtReceive, nullptr);
  fom.addObjClass("HLAobjectRoot.Vehicle.Tank", "HLAobjectRoot.Vehicle");
  fom.addObjClass("HLAobjectRoot.Plane", "HLAobjectRoot");
  fom.addInterClass("HLAinteractionRoot", nullptr, QORRti::DtReliable, QORRti::DtReceive, nullptr);
  fom.addInterClass("HLAinteractionRoot.Fire", "HLAinteractionRoot", QORRti::DtReliable, QORRti::DtReceive, nullptr);
}

class FomRates : public ::testing::Test {
 protected:
  omtest::PopupRecorder recorder;
  QorTest::TempDir dir;
};
}  // namespace

TEST_F(FomRates, RatesFromTheRidAreNumberedInNameOrder) {
  auto rid = omtest::ridFrom(dir,
                             "(setqb RTI_enableUpdateRateReduction 1) (RTI-addUpdateRate \"slow\" 1.0) "
                             "(RTI-addUpdateRate \"fast\" 10.0)\n");
  DtFomClassMgr fom;
  buildFom(fom);
  fom.initUpdateRates(rid.get());
  EXPECT_EQ(fom.numUpdateRates(), 2);
  EXPECT_EQ(fom.positionOfRate(10.0f), 1u);
  EXPECT_EQ(fom.positionOfRate(1.0f), 2u);
  EXPECT_EQ(fom.positionOfRate(3.0f), 0u);
  EXPECT_EQ(fom.updateRateByName("fast"), 10.0f);
  EXPECT_EQ(fom.updateRateByName("unknown"), 0.0f);
  EXPECT_TRUE(fom.knownUpdateRate(DtString("slow")));
}

TEST_F(FomRates, TheFomsOwnRateOfANameStays) {
  auto rid = omtest::ridFrom(dir, "(setqb RTI_enableUpdateRateReduction 1) (RTI-addUpdateRate \"fast\" 10.0)\n");
  DtFomClassMgr fom;
  buildFom(fom);
  auto* own = new QORRti::DtUpdateRateType;
  own->name = "fast";
  own->rate = 4.0f;
  fom.addUpdateRate(own);
  fom.initUpdateRates(rid.get());
  EXPECT_EQ(fom.updateRateByName("fast"), 4.0f);
}

TEST_F(FomRates, SubscriptionsReachTheClassesAndProblemsShareOnePopup) {
  auto rid = omtest::ridFrom(dir,
                             "(setqb RTI_enableUpdateRateReduction 1) (RTI-addUpdateRate \"fast\" 10.0)\n"
                             "(RTI-addUpdateRateSubscription \"Vehicle\" \"fast\" \"inclusive\")\n"
                             "(RTI-addUpdateRateSubscription \"Plane\" \"fast\" \"exclusive\")\n"
                             "(RTI-addUpdateRateSubscription \"Ghost\" \"fast\" \"exclusive\")\n");
  DtFomClassMgr fom;
  buildFom(fom);
  // A rate the FOM does not have yet when the subscription is applied: the RID added it, so all are known.
  CaptureNotify verbose(QORRti::DtVerbose, 3);
  fom.initUpdateRates(rid.get());
  EXPECT_EQ(fom.classByName("Vehicle.Tank")->maxSubscribedRate(), 10.0f);
  EXPECT_EQ(fom.classByName("Vehicle.Tank")->maxSubscribedRateName(), "fast");
  EXPECT_EQ(fom.classByName("Plane")->maxSubscribedRate(), 10.0f);
  EXPECT_EQ(fom.objectRootClass()->maxSubscribedRate(), 0.0f);
  EXPECT_NE(verbose.text().find("Invalid update rate subscription: object class Ghost not found in FOM.\n"),
            std::string::npos);
  EXPECT_EQ(popups(), (std::vector<std::string>{"Problem occurred initializing update rates.\nSubscription class not "
                                                "found in FOM.\n"}));

  auto off = omtest::ridFrom(dir, "(RTI-addUpdateRateSubscription \"Ghost\" \"fast\" \"exclusive\")\n");
  popups().clear();
  DtFomClassMgr quiet;
  buildFom(quiet);
  quiet.initUpdateRates(off.get());
  EXPECT_TRUE(popups().empty());
}

TEST_F(FomRates, MulticastFilteringAssignsClassesAndTheirSubclasses) {
  auto rid = omtest::ridFrom(dir,
                             "(setqb RTI_destAddrString \"127.0.0.1\")\n"
                             "(RTI-addDMObjectMulticastAddr \"Vehicle\" \"229.1.1.1\" \"inclusive\" nil)\n"
                             "(RTI-addDMObjectMulticastAddr \"Plane\" \"229.1.1.2\" \"exclusive\" nil)\n"
                             "(RTI-addDMObjectMulticastAddr \"Ghost\" \"229.1.1.3\" \"exclusive\" nil)\n"
                             "(RTI-addDMInteractionMulticastAddr \"Fire\" \"229.1.1.4\" \"exclusive\" nil)\n");
  DtFomClassMgr fom;
  buildFom(fom);
  CaptureNotify warn(QORRti::DtWarn, 1);
  CaptureNotify verbose(QORRti::DtVerbose, 3);
  fom.initDMFilteringParameters(rid.get());
  EXPECT_EQ(fom.classByName("Vehicle.Tank")->destinationAddress().toDtString(), "229.1.1.1");
  EXPECT_EQ(fom.classByName("Plane")->destinationAddress().toDtString(), "229.1.1.2");
  EXPECT_TRUE(fom.objectRootClass()->destinationAddress().isAnyAddr());
  EXPECT_EQ(fom.interactionByName("Fire")->destinationAddress().toDtString(), "229.1.1.4");
  EXPECT_NE(warn.text().find("Ghost Not Found in the fom!\n"), std::string::npos);
  std::string listing = verbose.text();
  EXPECT_NE(listing.find("DM Object class multicast assignments:\n  HLAobjectRoot is assigned to default\n"),
            std::string::npos);
  EXPECT_NE(listing.find("  HLAobjectRoot.Vehicle.Tank is assigned to 229.1.1.1\n"), std::string::npos);
  EXPECT_NE(listing.find("DM Interaction class multicast assignments:\n"), std::string::npos);
}

TEST_F(FomRates, WithoutFilterListsOnlyTheDefaultIsGiven) {
  auto rid = omtest::ridFrom(dir, "(setqb RTI_destAddrString \"229.9.9.9\")\n");
  DtFomClassMgr fom;
  buildFom(fom);
  CaptureNotify verbose(QORRti::DtVerbose, 3);
  fom.initDMFilteringParameters(rid.get());
  EXPECT_EQ(fom.classByName("Vehicle.Tank")->destinationAddress().toDtString(), "229.9.9.9");
  EXPECT_EQ(fom.interactionByName("Fire")->destinationAddress().toDtString(), "229.9.9.9");
  EXPECT_EQ(verbose.text().find("DM Object class multicast assignments"), std::string::npos);
}
