// The fixed-grid interaction manager on a capturing connection manager: interactions sent with a region go to
// every cell the region overlaps, once per cell and within the channel range, and a subscriber that hears a copy
// through several cells keeps one; subscriptions with regions join the cells' groups and change only local state.
#include <QOR/qzutil/qzFilename.h>
#include <QOR/rtisupport/RIDparams.h>
#include <QOR/rtisupport/fixedGridConfiguration.h>
#include <RTI/Exception.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "captureNotify.h"
#include "ddmInteractionTestUtil.h"
#include "fixedGrid.h"
#include "fixedGridCopies.h"
#include "fixedGridDdmMgr.h"
#include "fixedGridInterDdmMgr.h"
#include "fomClassMgr.h"
#include "handleHelper.h"
#include "interactionClassInfo.h"
#include "pHandValSet.h"

namespace {

using ddmtest::whatOf;

// Wires a fixed-grid data distribution manager and its interaction manager to an in-memory
// federate, then checks where interactions go and which received copies are kept. Tests create
// regions through ddm, commit them, and then send, subscribe or hand received messages to inter;
// whatever goes out is read back from the capturing connection. Range has 4 cells and Height 2, so
// the grid has 8 addresses counted from 224.0.1.0. The channel value ties both directions
// together: a sent copy carries its number and cell in it, and acceptInteraction judges a received
// message by it. A region has cells only once notifyAboutRegionModification has committed its
// bounds.
rti1516e::RegionHandle rh(unsigned long h) { return rti1516e::makeRegionHandle(h); }

class GridInteractions : public ::testing::Test {
 protected:
  // Built from the bottom up: parameters and object model first, then the federate that points at
  // them, then ddm, and inter last. federate.ddm is set before inter is constructed and
  // federate.inter after it, so each pointer names a finished object.
  void SetUp() override {
    rid.setDataDistMgmt(1);
    rid.setDdmFixedGrid(1);
    rid.setMinChannelAddr("224.0.1.0");
    rid.setMaxChannelAddr("224.0.1.255");
    connection.rid = &rid;
    fom.setFomType(QORRti::DtFomType1516e);
    // 4 cells of 25 over Range, 2 of 25 over Height.
    fom.addDimension("Range", 100, 0, 10, false, "");
    fom.addDimension("Height", 50, 0, 5, false, "");
    range = fom.dimHandle("Range", 1);
    height = fom.dimHandle("Height", 1);
    fom.addObjClass("HLAobjectRoot", nullptr);
    fom.addInterClass("HLAinteractionRoot", nullptr, QORRti::DtReliable, QORRti::DtReceive, nullptr);
    fom.addInterClass("HLAinteractionRoot.Alert", "HLAinteractionRoot", QORRti::DtReliable, QORRti::DtReceive, nullptr);
    alert = fom.interactionHandle("HLAinteractionRoot.Alert");
    federate.manager = &connection;
    federate.theFom = &fom;
    federate.setParams(&rid);
    // Without the configuration there is no grid to build. The fatal assertion returns from SetUp,
    // and GoogleTest then skips the test body but still runs TearDown.
    ASSERT_TRUE(configuration.processFile(QORRti::DtFilename(QOR_TEST_DATA_DIR "/regionsGrid.wix")));
    ddm = std::make_unique<DtFixedGridDataDistMgr>(
        &federate,
        std::make_unique<DtFixedGrid>(&configuration, fom.spaceByHandle(1), QORRti::DtInetAddr("224.0.1.0")));
    federate.ddm = ddm.get();
    inter = std::make_unique<DtFixedGridInterDataDistMgr1516e>(&federate);
    federate.inter = inter.get();
  }
  // inter goes first, while ddm, fom and connection still exist. After an early return from SetUp
  // it is null and the reset does nothing.
  void TearDown() override {
    inter.reset();
    federate.inter = nullptr;
  }
  // The default Height bounds, 0 to 10, stay inside the lower row (0 to 25), so a caller who gives
  // only Range bounds moves along one row. With commit false the bounds are set but never take
  // effect, which leaves the region without a cell.
  unsigned long region(unsigned long r0, unsigned long r1, unsigned long h0 = 0, unsigned long h1 = 10,
                       bool commit = true) {
    unsigned long const r = ddm->createRegion({});
    ddm->setRangeBounds(r, 0, range, r0, r1);
    ddm->setRangeBounds(r, 0, height, h0, h1);
    if (commit) ddm->notifyAboutRegionModification(r);
    return r;
  }
  // The expected cells come from ddm itself, so comparing them with destinations() shows that
  // sending and region overlap agree. Fixed addresses are checked only where a test lists them.
  std::set<std::string> cellsOf(unsigned long r) const {
    std::set<QORRti::DtInetAddr> cells;
    ddm->getOverlapAddressSet(*ddm->localFixedGridRegion(r), cells);
    std::set<std::string> out;
    for (auto const& c : cells) out.insert(c.toDtString(false).c_str());
    return out;
  }
  // The map is a local of its own because DtPhvps is built on a pointer to it and needs it for the
  // whole call. The result is 0 when the region set is empty.
  unsigned long sendWith(std::set<rti1516e::RegionHandle> const& regions) {
    DtPhvps::Map map;
    DtPhvps values(&map);
    return inter->send(alert, values, regions, nullptr, rti1516e::VariableLengthData(), false);
  }
  std::vector<ddmtest::Capture::Msg> interactions() const { return connection.of(DtInteractionRoMsg::kindNow()); }
  // A set tells which addresses were reached, not how often; use interactions() to count messages.
  std::set<std::string> destinations() const {
    std::set<std::string> out;
    for (auto const& m : interactions()) out.insert(m.destination);
    return out;
  }

  // Members are destroyed in reverse order of declaration, so inter and ddm go before the
  // federate, connection, model, configuration and parameters whose addresses were handed out in
  // SetUp. A new member has to fit into that order.
  DtRIDParameters rid;
  DtFixedGridConfiguration configuration;
  DtFomClassMgr fom;
  ddmtest::Capture connection;
  ddmtest::Federate federate;
  std::unique_ptr<DtFixedGridDataDistMgr> ddm;
  std::unique_ptr<DtFixedGridInterDataDistMgr1516e> inter;
  unsigned long range = 0, height = 0, alert = 0;
};

}  // namespace

TEST_F(GridInteractions, ASendWithARegionReachesEveryCellItOverlapsOnce) {
  inter->publish(alert);
  EXPECT_TRUE(connection.all.empty()) << "no declaration messages in the fixed grid";
  unsigned long const wide = region(10, 60);  // three Range cells of the lower Height row
  // With cells of 25, the bounds 10 to 60 touch 0-25, 25-50 and 50-75, and Height 0 to 10 touches
  // one row: 3 x 1 = 3 cells.
  ASSERT_EQ(3u, cellsOf(wide).size());
  sendWith({rh(wide)});
  EXPECT_EQ(cellsOf(wide), destinations());
  std::set<unsigned long> ids;
  for (auto const& m : interactions()) {
    // One value carries both parts: cellOf must give the cell whose address the copy went to, and
    // numberOf the number that all copies of this send have in common.
    auto const channel = static_cast<std::uint32_t>(m.channel);
    ids.insert(DtFixedGridCopies::numberOf(channel));
    EXPECT_EQ(ddm->cellNumber(QORRti::DtInetAddr(m.destination.c_str())), DtFixedGridCopies::cellOf(channel))
        << "each copy names its cell";
  }
  EXPECT_EQ(1u, ids.size()) << "the copies share one number";
  // Channel 0 marks an interaction sent without regions, which receivers do not fold, so a send
  // with regions needs a number other than 0.
  EXPECT_NE(0u, *ids.begin());
  // Moved and committed, the region's next interaction goes to its new cells.
  connection.all.clear();
  // 80 to 90 lies within the last Range cell, 75 to 100, so three destinations shrink to one.
  ddm->setRangeBounds(wide, 0, range, 80, 90);
  ddm->notifyAboutRegionModification(wide);
  sendWith({rh(wide)});
  EXPECT_EQ(cellsOf(wide), destinations());
  EXPECT_EQ(1u, destinations().size());
}

// With smart forwarding the ordinary manager sends only to the subscribers it heard of; in the fixed grid nobody
// announces a subscription, so a send carries no destination list, with regions or without.
TEST_F(GridInteractions, ASendIgnoresSmartForwarding) {
  rid.setSmartForwardingLevel(2);
  inter->publish(alert);
  unsigned long const a = region(0, 10);
  sendWith({rh(a)});
  EXPECT_EQ(cellsOf(a), destinations());
  connection.all.clear();
  DtPhvps::Map map;
  DtPhvps values(&map);
  inter->send(alert, values, nullptr, rti1516e::VariableLengthData(), 0, false);
  EXPECT_EQ(1u, interactions().size()) << "sent without regions too";
  for (auto const& m : interactions()) EXPECT_FALSE(m.destinations) << "no destination list";
}

TEST_F(GridInteractions, WhatASendWithRegionsDoesWithOddRegionSets) {
  CaptureNotify verbose(QORRti::DtVerbose, 3);
  inter->publish(alert);
  // a lies in the first Range cell of the lower row, b in the last one of the upper row, so the
  // destinations tell which of the two was used.
  unsigned long const a = region(0, 10), b = region(80, 90, 30, 40);
  unsigned long const raw = region(0, 10, 0, 10, false);
  sendWith({rh(a), rh(b)});
  EXPECT_EQ(cellsOf(a), destinations()) << "only the first region counts";
  EXPECT_TRUE(verbose.contains("Region set(s) not homogeneous\n"));
  connection.all.clear();
  // No exception here: a known region without a commit just overlaps nothing, whereas the unknown
  // handle 77 below is refused with InvalidRegion.
  sendWith({rh(raw)});
  EXPECT_TRUE(interactions().empty()) << "a region never committed has no cell";
  EXPECT_EQ(0u, sendWith({}));
  EXPECT_TRUE(verbose.contains("Send interaction with region aborted because region set is empty\n"));
  EXPECT_EQ(L"InvalidRegion  Region unknown.", whatOf([&] { sendWith({rh(77)}); }));
  DtPhvps::Map map;
  DtPhvps values(&map);
  inter->send(alert, values, nullptr, rti1516e::VariableLengthData(), 0, false);
  ASSERT_EQ(1u, interactions().size());
  EXPECT_EQ(std::string(fom.interactionByHandle(alert)->destinationAddress().toDtString(false).c_str()),
            interactions()[0].destination)
      << "without regions: the class's address";
  EXPECT_EQ(0u, interactions()[0].channel);
  // The region is still valid, so the refusal below can come only from the class no longer being
  // published.
  inter->unpublish(alert);
  EXPECT_EQ(L"InteractionClassNotPublished  ", whatOf([&] { sendWith({rh(a)}); }));
}

// The grid's cells follow from its base address alone: the end of the channel range cuts none off.
TEST_F(GridInteractions, CellsBeyondTheChannelRangeAreUsedAsTheGridGivesThem) {
  CaptureNotify warnings(QORRti::DtWarn, 2);
  // The range now ends after two addresses, while the region below covers all 4 x 2 = 8 cells.
  rid.setMaxChannelAddr("224.0.1.1");
  inter->publish(alert);
  unsigned long const all = region(0, 100, 0, 50);
  std::set<std::string> const grid{"224.0.1.0", "224.0.1.1", "224.0.1.2", "224.0.1.3",
                                   "224.0.1.4", "224.0.1.5", "224.0.1.6", "224.0.1.7"};
  EXPECT_EQ(grid, cellsOf(all));
  sendWith({rh(all)});
  EXPECT_EQ(grid, destinations());
  EXPECT_FALSE(warnings.contains("beyond RTI_maxChannelAddr"));
}

TEST_F(GridInteractions, ACopyHeardThroughSeveralCellsIsDeliveredOnce) {
  // Every call makes a new message object, so a copy is recognised by its content, not its
  // identity. The vector holds pointers so that references already returned stay valid when it
  // grows.
  std::vector<std::unique_ptr<DtInteractionRoMsg>> made;
  auto message = [&](unsigned long federate, unsigned long id) -> DtInteractionRoMsg const& {
    made.push_back(std::make_unique<DtInteractionRoMsg>());
    made.back()->setFederateHandle(federate);
    made.back()->setRefs(5, std::vector<DtMsgValueRef>{}, rti1516e::VariableLengthData(), id);
    return *made.back();
  };
  // Sender and number decide together: (4, 7) is kept once, while (5, 7) and (4, 8) count as new.
  EXPECT_TRUE(inter->acceptInteraction(message(4, 7)));
  EXPECT_FALSE(inter->acceptInteraction(message(4, 7)));
  EXPECT_TRUE(inter->acceptInteraction(message(5, 7))) << "numbers are the sender's";
  EXPECT_TRUE(inter->acceptInteraction(message(4, 8)));
  EXPECT_TRUE(inter->acceptInteraction(message(4, 0)));
  EXPECT_TRUE(inter->acceptInteraction(message(4, 0))) << "interactions sent without regions are never folded";
  // 3 is this federate's handle. Its message is refused although number 9 has not been heard
  // before.
  EXPECT_FALSE(inter->acceptInteraction(message(3, 9))) << "this federate's own";
}

TEST_F(GridInteractions, SubscribingWithRegionsJoinsTheirCellsAndChangesOnlyLocalState) {
  // a lies in the cell 0-25, b in 25-50 and 50-75. As they share no cell, the group of a can be
  // left further down while b stays subscribed.
  unsigned long const a = region(0, 10), b = region(30, 60);
  EXPECT_EQ(L"InteractionClassNotDefined  ",
            whatOf([&] { inter->subscribeInteractionClassWithRegions(99, {rh(a)}, true); }));
  EXPECT_TRUE(connection.listens.empty()) << "a refused subscription joins nothing";
  // The good region a stands beside the unknown 55: the whole set is checked before a single group
  // is joined, so a refusal leaves nothing to undo.
  EXPECT_EQ(L"InvalidRegion  Region unknown.", whatOf([&] {
              inter->subscribeInteractionClassWithRegions(alert, {rh(a), rh(55)}, true);
            }));
  EXPECT_TRUE(connection.listens.empty());
  inter->subscribeInteractionClassWithRegions(alert, {rh(a), rh(b)}, true);
  for (std::string const& cell : cellsOf(a)) EXPECT_EQ(1, connection.joined(cell)) << cell;
  for (std::string const& cell : cellsOf(b)) EXPECT_EQ(1, connection.joined(cell)) << cell;
  DtInteractionClassInfo* record = fom.interactionByHandle(alert);
  // 1 stands for an active subscription, 2 for a passive one and 0 for none.
  EXPECT_EQ(1u, record->subscribed());
  EXPECT_EQ(L"RegionInUseForUpdateOrSubscription  ", whatOf([&] { ddm->deleteRegion(a); }));
  EXPECT_EQ(L"InvalidRegion  Region unknown.",
            whatOf([&] { inter->unsubscribeInteractionClassWithRegions(99, {rh(a), rh(55)}); }))
      << "the regions are checked before the class";
  EXPECT_EQ(L"InteractionClassNotDefined  ",
            whatOf([&] { inter->unsubscribeInteractionClassWithRegions(99, {rh(a)}); }));
  inter->unsubscribeInteractionClassWithRegions(alert, {rh(a)});
  EXPECT_EQ(1u, record->subscribed()) << "b is still subscribed";
  for (std::string const& cell : cellsOf(a)) EXPECT_EQ(0, connection.joined(cell)) << cell;
  inter->unsubscribeInteractionClassWithRegions(alert, {rh(b)});
  EXPECT_EQ(0u, record->subscribed());
  for (auto const& joined : connection.listens) EXPECT_EQ(0, connection.joined(joined.first)) << joined.first;
  EXPECT_TRUE(connection.all.empty()) << "no subscription messages";
  // The same call was refused while a was subscribed; it goes through now that no subscription
  // holds the region.
  ddm->deleteRegion(a);
  EXPECT_EQ(nullptr, inter->classRegions(alert));
}

// The MOM manager has its say on every subscription, with regions or without, before the class is subscribed.
TEST_F(GridInteractions, ASubscriptionTheMomRefusesIsNotMade) {
  // Only prepareForSubscribe matters here; it vetoes by throwing, so the subscription must not
  // have changed anything before the call.
  struct Gate : DtInteractionGate {
    bool interactionAllowedDuringSave(unsigned long) const override { return true; }
    bool interactionAllowedDuringRestore(unsigned long) const override { return true; }
    bool isMomPublishedInteraction(unsigned long) const override { return false; }
    void prepareForSubscribe(DtInteractionClassInfo* record) const override {
      if (record && record->handle() == refused) throw rti1516e::FederateServiceInvocationsAreBeingReportedViaMOM(L"");
    }
    unsigned long refused = 0;
  } gate;
  gate.refused = alert;
  // The federate keeps a bare pointer to this local object, so the test clears it at the end:
  // TearDown runs after gate is gone.
  federate.gate = &gate;
  DtInteractionClassInfo const* record = fom.interactionByHandle(alert);
  EXPECT_THROW(inter->subscribe(alert, true), rti1516e::FederateServiceInvocationsAreBeingReportedViaMOM);
  EXPECT_EQ(0u, record->subscribed());
  unsigned long const a = region(0, 10);
  EXPECT_THROW(inter->subscribeInteractionClassWithRegions(alert, {rh(a)}, true),
               rti1516e::FederateServiceInvocationsAreBeingReportedViaMOM);
  EXPECT_EQ(0u, record->subscribed());
  gate.refused = 0;
  inter->subscribe(alert, false);
  EXPECT_EQ(2u, record->subscribed()) << "passive";
  federate.gate = nullptr;
}

// A copy naming its cell (a reliable one reaches every federate whatever its cell) is kept only where a region
// subscribed with an interaction class overlaps that cell.
TEST_F(GridInteractions, ACopyNamingACellNoSubscribedRegionOverlapsIsNotAccepted) {
  unsigned long const mine = region(0, 10), other = region(80, 90, 30, 40);
  inter->subscribeInteractionClassWithRegions(alert, {rh(mine)}, true);
  std::vector<std::unique_ptr<DtInteractionRoMsg>> made;
  auto message = [&](std::uint32_t number, unsigned long region) -> DtInteractionRoMsg const& {
    made.push_back(std::make_unique<DtInteractionRoMsg>());
    made.back()->setFederateHandle(4);
    // begin() is enough because each region used here lies within a single cell.
    std::uint32_t const cell = ddm->cellNumber(QORRti::DtInetAddr(cellsOf(region).begin()->c_str()));
    made.back()->setRefs(alert, std::vector<DtMsgValueRef>{}, rti1516e::VariableLengthData(),
                         DtFixedGridCopies::channelOf(number, cell));
    return *made.back();
  };
  // All three messages have the same sender and number. The first is refused for its cell and must
  // not use up number 7, or the copy through the right cell would be dropped as a duplicate: the
  // cell has to be checked before the number is remembered.
  EXPECT_FALSE(inter->acceptInteraction(message(7, other))) << "a cell this federate does not listen to";
  EXPECT_TRUE(inter->acceptInteraction(message(7, mine))) << "its own region's cell";
  EXPECT_FALSE(inter->acceptInteraction(message(7, mine))) << "a second copy";
}
