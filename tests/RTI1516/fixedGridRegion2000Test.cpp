// A 1516-2000 federate with the fixed grid, in-process through a real dorazad: it gets the 1516-2000 object
// manager of the grid, whose region services find the federate's regions by their API handles through the grid
// manager; the invalid handle names no region there and the services report it as an unknown region.
#include <RTI/RTI1516.h>
#include <gtest/gtest.h>

#include <string>

#include "RTIambassadorImpl1516.h"
#include "ambImp1516.h"
#include "dorazad1516.h"
#include "dorazadFederation.h"
#include "fedMgr.h"
#include "federation1516.h"
#include "fixedGridDdmMgr.h"
#include "fixedGridObjDdmMgr1516.h"
#include "handleHelper.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace fed1516;

// Create, join and the closing destroy all take this one name, so they act on the same federation.
std::wstring const theFederation = L"Grid2000";

// The region is made, bounded and committed through the API, then looked up in the engine's grid
// manager by the same handle. The lookup must give a region whose own handle equals the API one,
// and must give null again after deleteRegion. The subscription that uses the region is withdrawn
// before the delete, since the standard refuses to delete a region still in use.
TEST(FixedGridRegion2000, RegionsAreFoundByTheirApiHandles) {
  // Locals are destroyed in reverse order: the ambassador goes before the recorder it calls back,
  // and both go before the dorazad, the network and the directory holding the grid file. Keep the
  // declarations in this order.
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir;
    daztest::Network const net;
    daztest::DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    ASSERT_TRUE(dorazad.ready()) << dorazad.log();
    std::string const grid = dir.file("grid.wix", "(HlaGlobalSpace ((Range 4)))\n");
    std::wstring const settings = daztest::federateSettings(
        false,
        "(setqb RTI_dataDistMgmt 1)\n(setqb RTI_ddmFixedGrid 1)\n(setqb RTI_ddmFixedGridFilename \"" + grid + "\")\n",
        net);
    Recorder federate;
    auto rti = ambassador(settings, 20);
    rti->createFederationExecution(theFederation, theVehicles);
    rti->joinFederationExecution(L"Gridded", theFederation, federate);
    auto* amb = dynamic_cast<DtRTIambassador*>(rti.get());
    ASSERT_NE(nullptr, amb);
    DtFederateMgr* engine = amb->getImplementation()->nakedFedMgr();
    EXPECT_NE(nullptr, dynamic_cast<DtFixedGridObjectDataDistMgr1516*>(engine->objMgr()));
    auto* ddm = dynamic_cast<DtFixedGridDataDistMgr*>(engine->ddmMgr());
    ASSERT_NE(nullptr, ddm);

    rti1516::ObjectClassHandle const vehicle = rti->getObjectClassHandle(L"Vehicle");
    rti1516::AttributeHandle const position = rti->getAttributeHandle(vehicle, L"position");
    rti1516::DimensionHandle const range = rti->getDimensionHandle(L"Range");
    rti1516::RegionHandle const near = rti->createRegion({range});
    rti->setRangeBounds(near, range, rti1516::RangeBounds(0, 10));
    rti->commitRegionModifications({near});
    DtFixedGridRegion* found = ddm->localFixedGridRegion(near);
    ASSERT_NE(nullptr, found);
    EXPECT_EQ(rti1516::makeRegionHandleImpl(near), found->handle());
    EXPECT_EQ(nullptr, ddm->localFixedGridRegion(rti1516::RegionHandle()));

    rti->subscribeObjectClassAttributesWithRegions(vehicle, {{{position}, {near}}});
    std::string refused;
    try {
      // Same class and attribute as the accepted call above, so only the default-constructed
      // handle can cause the refusal.
      rti->subscribeObjectClassAttributesWithRegions(vehicle, {{{position}, {rti1516::RegionHandle()}}});
    } catch (rti1516::InvalidRegion const& e) {
      // The text is kept for a comparison after the handler, so a call that throws nothing leaves
      // it empty and fails too. The whole message must match, including its two spaces after
      // InvalidRegion.
      refused = narrow(e.what());
    }
    EXPECT_EQ("InvalidRegion  Region unknown.", refused);
    rti->unsubscribeObjectClassAttributesWithRegions(vehicle, {{{position}, {near}}});
    rti->deleteRegion(near);
    EXPECT_EQ(nullptr, ddm->localFixedGridRegion(near));

    rti->resignFederationExecution(rti1516::NO_ACTION);
    destroyOnceResigned(*rti, theFederation);
  });
}

}  // namespace
