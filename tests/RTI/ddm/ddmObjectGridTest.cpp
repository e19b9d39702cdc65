// The fixed-grid object manager on a connection manager that captures what it sends: an object whose region
// spans several grid cells has its updates and its registration sent to every one of them, within the channel
// range, the copies of one update sharing one number and each naming its cell; a receiver that hears the
// copies through several cells discovers and reflects once, keeps only copies of cells its regions overlap
// (reliable ones reach it whatever their cell), and has the object in scope while it listens to one of them.
#include <QOR/qzutil/qzFilename.h>
#include <QOR/rtisupport/RIDparams.h>
#include <QOR/rtisupport/fixedGridConfiguration.h>
#include <RTI/NullFederateAmbassador.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ahvps.h"
#include "captureNotify.h"
#include "ddmManagers.h"
#include "fakeFederateMgr.h"
#include "fixedGrid.h"
#include "fixedGridCopies.h"
#include "fixedGridDdmMgr.h"
#include "fixedGridInterDdmMgr.h"
#include "fixedGridObjDdmMgr.h"
#include "fomClassMgr.h"
#include "funnelConnectionMgr.h"
#include "handleHelper.h"
#include "objectClassInfo.h"
#include "objectModelTestUtil.h"
#include "parsedFomCache.h"
#include "rtiMsgs.h"
#include "valueMsgs.h"

namespace {

using omtest::setOf;
using Cells = std::set<std::string>;

// Where each message went, with the fields the tests read.
class SendCapture : public FunnelConnectionMgr {
 public:
  using FunnelConnectionMgr::FunnelConnectionMgr;
  struct Sent {
    int kind;
    std::string destination;
    unsigned long channel;
    std::uint64_t object;
  };
  int sendStamped(DtRtiMsg& m, QORRti::DtTransportType, QORRti::DtInetAddr const& a) override { return keep(m, a); }
  int sendStampedAnonymous(DtRtiMsg& m, QORRti::DtTransportType, QORRti::DtInetAddr const& a) override {
    return keep(m, a);
  }
  int sendStampedAndDelete(DtRtiMsg* m, QORRti::DtTransportType, QORRti::DtInetAddr const& a) override {
    keep(*m, a);
    delete m;
    return 1;
  }
  int sendStampedAnonymousAndDelete(DtRtiMsg* m, QORRti::DtTransportType t, QORRti::DtInetAddr const& a) override {
    return sendStampedAndDelete(m, t, a);
  }
  QORRti::DtTransportType internalTransportType() override { return internal; }
  void listenToMulticastGroup(QORRti::DtInetAddr const&, QORRti::DtInetAddr const&) override {}
  void dropMulticastGroup(QORRti::DtInetAddr const&, QORRti::DtInetAddr const&) override {}
  std::vector<Sent> of(int kind) const {
    std::vector<Sent> out;
    for (Sent const& s : sent)
      if (s.kind == kind) out.push_back(s);
    return out;
  }
  Cells destinations(int kind) const {
    Cells out;
    for (Sent const& s : of(kind)) out.insert(s.destination);
    return out;
  }
  std::vector<Sent> sent;
  QORRti::DtTransportType internal = QORRti::DtBestEffort;

 private:
  int taken(DtRtiMsg* m, QORRti::DtTransportType) override {
    keep(*m, QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4));
    delete m;
    return 1;
  }
  int keep(DtRtiMsg const& m, QORRti::DtInetAddr const& a) {
    Sent s{static_cast<int>(m.msgKind()), a.toDtString(false).c_str(), 0, 0};
    if (auto const* u = dynamic_cast<DtUpdateMsg const*>(&m)) {
      s.channel = u->channel();
      s.object = u->objHandle();
    } else if (m.msgKind() == DtRegObjMsgKind) {
      s.object = static_cast<DtRegObjMsg const&>(m).objHandle();
    }
    sent.push_back(s);
    return 1;
  }
};

class Seen : public rti1516e::NullFederateAmbassador {
 public:
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle, rti1516e::ObjectClassHandle,
                              std::wstring const&) override {
    ++discovered;
  }
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle o, rti1516e::ObjectClassHandle c, std::wstring const& name,
                              rti1516e::FederateHandle) override {
    discoverObjectInstance(o, c, name);
  }
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandleValueMap const&,
                              rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                              rti1516e::SupplementalReflectInfo) override {
    ++reflected;
  }
  void attributesInScope(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandleSet const&) override { ++inScope; }
  void attributesOutOfScope(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandleSet const&) override {
    ++outOfScope;
  }
  int discovered = 0, reflected = 0, inScope = 0, outOfScope = 0;
};

using Pairs = rti1516e::AttributeHandleSetRegionHandleSetPairVector;

// Range has four cells of 25 and Height two of 25; a cell's group is 239.19.0.0 + 2 * range cell + height cell.
class GridObjects : public ::testing::Test {
 protected:
  static constexpr unsigned long theSelf = 3, theOther = 5;

  void SetUp() override { build("239.19.0.0", "239.19.0.255"); }
  void TearDown() override { tearDown(); }

  // A federate whose channel range is [low, high], with the grid based at 239.19.0.0 whatever the range.
  void build(char const* low, char const* high) {
    tearDown();
    rid = omtest::standaloneRid(dir, true);
    rid->setDdmFixedGrid(1);
    rid->setMinChannelAddr(QORRti::DtString(low));
    rid->setMaxChannelAddr(QORRti::DtString(high));
    if (!cache) {
      cache = ddmtest::mergedModel(rid.get(), "regionObjects.xml");
      ASSERT_TRUE(configuration.processFile(QORRti::DtFilename(QOR_TEST_DATA_DIR "/regionsGrid.wix")));
    }
    fom = cache->fom();
    connection = ddmtest::connectionOf<SendCapture>(rid.get(), theSelf, &seen, fom, federate);
    ASSERT_TRUE(connection);
    ddm = std::make_unique<DtFixedGridDataDistMgr>(
        &federate,
        std::make_unique<DtFixedGrid>(&configuration, fom->spaceByHandle(1), QORRti::DtInetAddr("239.19.0.0")));
    federate.ddm = ddm.get();
    objects = std::make_unique<DtFixedGridObjectDataDistMgr1516e>(&federate);
    federate.objects = objects.get();
    vehicle = fom->classByName("Vehicle")->handle();
    speed = fom->attrHandle("speed", vehicle);
    range = fom->dimHandle("Range", 1);
    height = fom->dimHandle("Height", 1);
  }
  void tearDown() {
    federate.objects = nullptr;
    objects.reset();
    federate.ddm = nullptr;
    ddm.reset();
    connection.reset();
  }

  unsigned long region(std::uint64_t r0, std::uint64_t r1, std::uint64_t h0, std::uint64_t h1) {
    unsigned long const r = ddm->createRegion({});
    ddm->setRangeBounds(r, 0, range, r0, r1);
    ddm->setRangeBounds(r, 0, height, h0, h1);
    ddm->notifyAboutRegionModification(r);
    return r;
  }
  Pairs pairs(unsigned long r) const {
    return Pairs{{{rti1516e::makeAttributeHandle(speed)}, {rti1516e::makeRegionHandle(r)}}};
  }
  // Publishes speed and registers an object whose updates go through the region.
  std::uint64_t registered(unsigned long r) {
    objects->publish(vehicle, setOf({0, speed}));
    return objects->registerObjectInstanceWithRegions(vehicle, pairs(r), nullptr);
  }
  void update(std::uint64_t object) {
    rti1516e::AttributeHandleValueMap map;
    map[rti1516e::makeAttributeHandle(speed)] = rti1516e::VariableLengthData("12", 2);
    DtAhvps values(&map);
    objects->sendUpdate(object, values, nullptr, rti1516e::VariableLengthData());
  }
  std::vector<SendCapture::Sent> updates() const { return connection->of(DtUpdateRoMsg::kindNow()); }

  QorTest::TempDir dir;
  std::unique_ptr<DtRIDParameters> rid;
  std::unique_ptr<DtParsedFomCache> cache;
  DtFixedGridConfiguration configuration;
  DtFomClassMgr* fom = nullptr;
  std::unique_ptr<SendCapture> connection;
  Seen seen;
  WiredFederateMgr federate;
  std::unique_ptr<DtFixedGridDataDistMgr> ddm;
  std::unique_ptr<DtFixedGridObjectDataDistMgr1516e> objects;
  unsigned long vehicle = 0, speed = 0, range = 0, height = 0;
};

Cells const theSquare{"239.19.0.0", "239.19.0.1", "239.19.0.2", "239.19.0.3"};

}  // namespace

// ---- sending -------------------------------------------------------------------------------------------------

TEST_F(GridObjects, AnUpdateThroughARegionOverTwoByTwoCellsGoesToEachOfTheirGroupsWithOneNumber) {
  std::uint64_t const object = registered(region(20, 30, 20, 30));
  EXPECT_EQ(theSquare, connection->destinations(DtRegObjMsgKind)) << "the registration reaches every cell";
  EXPECT_EQ(4u, connection->of(DtRegObjMsgKind).size());
  update(object);
  update(object);
  std::vector<SendCapture::Sent> const sent = updates();
  ASSERT_EQ(8u, sent.size());
  std::set<unsigned long> numbers;
  for (std::size_t first : {0u, 4u}) {
    Cells cells;
    for (std::size_t i = first; i < first + 4; ++i) {
      cells.insert(sent[i].destination);
      auto const channel = static_cast<std::uint32_t>(sent[i].channel);
      EXPECT_EQ(DtFixedGridCopies::numberOf(static_cast<std::uint32_t>(sent[first].channel)),
                DtFixedGridCopies::numberOf(channel))
          << "the copies of one update share its number";
      EXPECT_EQ(ddm->cellNumber(QORRti::DtInetAddr(sent[i].destination.c_str())), DtFixedGridCopies::cellOf(channel))
          << "each copy names its cell";
    }
    EXPECT_EQ(theSquare, cells);
    EXPECT_NE(0u, DtFixedGridCopies::numberOf(static_cast<std::uint32_t>(sent[first].channel)));
    numbers.insert(DtFixedGridCopies::numberOf(static_cast<std::uint32_t>(sent[first].channel)));
  }
  EXPECT_EQ(2u, numbers.size()) << "each update has a number of its own";
}

TEST_F(GridObjects, AnObjectWithoutARegionSendsOnceToItsClassWithoutANumber) {
  objects->publish(vehicle, setOf({0, speed}));
  std::uint64_t const object = objects->registerObjectInstanceWithRegions(vehicle, Pairs{}, nullptr);
  ASSERT_EQ(1u, connection->of(DtRegObjMsgKind).size());
  update(object);
  ASSERT_EQ(1u, updates().size());
  EXPECT_EQ(std::string(fom->classByHandle(vehicle)->destinationAddress().toDtString(false).c_str()),
            updates()[0].destination);
  EXPECT_EQ(0u, updates()[0].channel);
}

// A reliable registration would reach every federate whatever its cell and names none: with a best-effort
// transport at hand it goes best effort to each cell, so that only subscribers overlapping the region discover.
TEST_F(GridObjects, AReliableRegistrationGoesToEachCellSoThatOnlyOverlappingSubscribersDiscover) {
  connection->internal = QORRti::DtReliable;
  ASSERT_TRUE(connection->hasTransport(QORRti::DtBestEffort));
  registered(region(20, 30, 20, 30));
  EXPECT_EQ(theSquare, connection->destinations(DtRegObjMsgKind));
  EXPECT_EQ(4u, connection->of(DtRegObjMsgKind).size());
}

// The cells come from the grid alone: a channel range that ends (or starts) inside the grid cuts none off.
TEST_F(GridObjects, ARegionReachingBeyondTheChannelRangeSendsToEveryCellItOverlaps) {
  struct Case {
    char const* low;
    char const* high;
    Cells cells;
  };
  for (Case const& c :
       {Case{"239.19.0.0", "239.19.0.255", theSquare}, Case{"239.19.0.0", "239.19.0.2", theSquare},
        Case{"239.19.0.2", "239.19.0.255", theSquare}, Case{"239.19.0.5", "239.19.0.9", theSquare}}) {
    CaptureNotify warnings(QORRti::DtWarn, 2);
    build(c.low, c.high);
    std::uint64_t const object = registered(region(20, 30, 20, 30));
    update(object);
    EXPECT_EQ(c.cells, connection->destinations(DtUpdateRoMsg::kindNow())) << c.low << " to " << c.high;
    EXPECT_EQ(c.cells, connection->destinations(DtRegObjMsgKind)) << c.low << " to " << c.high;
  }
}

TEST_F(GridObjects, ARegionNeverCommittedSendsNothing) {
  unsigned long const raw = ddm->createRegion({});
  std::uint64_t const object = registered(raw);
  update(object);
  EXPECT_TRUE(connection->of(DtRegObjMsgKind).empty());
  EXPECT_TRUE(updates().empty());
}

// ---- receiving -----------------------------------------------------------------------------------------------

TEST_F(GridObjects, CopiesHeardThroughSeveralCellsAreDiscoveredAndReflectedOnce) {
  unsigned long const mine = region(0, 100, 0, 50);
  objects->subscribeObjectClassAttributesWithRegions(vehicle, pairs(mine), true, "");
  std::uint64_t const far = (theOther << 23) | 42;
  DtRegObjMsg registration;
  registration.setFederateHandle(theOther);
  registration.setObjHandle(far);
  registration.setObjName("far");
  registration.setClassHandle(vehicle);
  registration.setAttrHandles(setOf({0, speed}));
  for (int copy = 0; copy < 4; ++copy) connection->processMsg(registration);
  EXPECT_EQ(1, seen.discovered);

  DtMsgValueList values;
  values.add(speed, "value", 5);
  auto receive = [&](std::uint64_t sender, unsigned long number) {
    std::unique_ptr<DtUpdateRoMsg> copy(static_cast<DtUpdateRoMsg*>(connection->create(DtUpdateRoMsg::kindNow())));
    copy->set(far, "far", vehicle, values, rti1516e::VariableLengthData());
    copy->setFederateHandle(sender);
    copy->setChannel(number);
    int const before = seen.reflected;
    connection->processMsg(*copy);
    return seen.reflected - before;
  };
  struct Case {
    std::uint64_t sender;
    unsigned long number;
    int reflections;
    char const* why;
  };
  for (Case const& c :
       {Case{theOther, 7, 1, "the first of four copies"}, Case{theOther, 7, 0, "the second"},
        Case{theOther, 7, 0, "the third"}, Case{theOther, 7, 0, "the fourth"}, Case{theOther, 8, 1, "the next update"},
        Case{6, 7, 1, "numbers are the sender's"}, Case{theOther, 0, 1, "an update sent without a region"},
        Case{theOther, 0, 1, "is never folded"}, Case{0, 9, 1, "an anonymous one"},
        Case{0, 9, 1, "has no sender to fold by"}})
    EXPECT_EQ(c.reflections, receive(c.sender, c.number)) << c.why;

  DtResignMsg resign;
  resign.setFederateHandle(theOther);
  objects->processResign(resign);
  EXPECT_EQ(1, receive(theOther, 7)) << "a sender that left takes its numbers with it";
}

// Copies that name their cell (as reliable ones through the dorazad reach every federate): only those of cells
// a subscribed region overlaps are kept; the object is in scope while this federate listens to a cell its
// latest update was sent to, and the advisories say when that changes.
TEST_F(GridObjects, CopiesOfCellsNoSubscribedRegionOverlapsAreDroppedAndTheScopeFollowsTheCells) {
  unsigned long const mine = region(0, 25, 0, 25);  // the cell of 239.19.0.0 only
  objects->subscribeObjectClassAttributesWithRegions(vehicle, pairs(mine), true, "");
  objects->enableAttributeScopeSwitch();
  std::uint64_t const far = (theOther << 23) | 43;
  DtRegObjMsg registration;
  registration.setFederateHandle(theOther);
  registration.setObjHandle(far);
  registration.setObjName("far");
  registration.setClassHandle(vehicle);
  registration.setAttrHandles(setOf({0, speed}));
  connection->processMsg(registration);
  ASSERT_EQ(1, seen.discovered);
  EXPECT_EQ(1, seen.inScope) << "discovered in scope";

  DtMsgValueList values;
  values.add(speed, "value", 5);
  auto receive = [&](std::uint32_t number, char const* cell) {
    std::unique_ptr<DtUpdateRoMsg> copy(static_cast<DtUpdateRoMsg*>(connection->create(DtUpdateRoMsg::kindNow())));
    copy->set(far, "far", vehicle, values, rti1516e::VariableLengthData());
    copy->setFederateHandle(theOther);
    copy->setChannel(DtFixedGridCopies::channelOf(number, ddm->cellNumber(QORRti::DtInetAddr(cell))));
    int const before = seen.reflected;
    connection->processMsg(*copy);
    return seen.reflected - before;
  };
  struct Case {
    std::uint32_t number;
    char const* cell;
    int reflections;
    char const* why;
  };
  for (Case const& c : {Case{1, "239.19.0.3", 0, "a cell no region of this federate overlaps"},
                        Case{2, "239.19.0.1", 0, "another one"}, Case{2, "239.19.0.0", 1, "the cell of its region"},
                        Case{3, "239.19.0.0", 1, "the next update there"}, Case{3, "239.19.0.2", 0, "its other copy"}})
    EXPECT_EQ(c.reflections, receive(c.number, c.cell)) << c.why;
  EXPECT_EQ(0, seen.outOfScope);

  // The region moves away from the cells the latest update went to: out of scope; back onto one: in again.
  ddm->setRangeBounds(mine, 0, range, 75, 100);
  ddm->notifyAboutRegionModification(mine);
  EXPECT_EQ(1, seen.outOfScope);
  EXPECT_EQ(0, receive(4, "239.19.0.0")) << "a cell it no longer listens to";
  ddm->setRangeBounds(mine, 0, range, 0, 25);
  ddm->notifyAboutRegionModification(mine);
  EXPECT_EQ(2, seen.inScope) << "the region overlaps the update's cell again";
  EXPECT_EQ(1, receive(5, "239.19.0.0"));
  EXPECT_EQ(2, seen.inScope) << "already in scope";
  // An update sent without a region reaches every subscriber and is always in scope.
  ddm->setRangeBounds(mine, 0, range, 75, 100);
  ddm->notifyAboutRegionModification(mine);
  EXPECT_EQ(2, seen.outOfScope);
  std::unique_ptr<DtUpdateRoMsg> plain(static_cast<DtUpdateRoMsg*>(connection->create(DtUpdateRoMsg::kindNow())));
  plain->set(far, "far", vehicle, values, rti1516e::VariableLengthData());
  plain->setFederateHandle(theOther);
  plain->setChannel(0);
  connection->processMsg(*plain);
  EXPECT_EQ(3, seen.inScope);
}

// At the verbose level a commit tells the region's send address and its committed bounds by dimension name.
TEST_F(GridObjects, AtTheVerboseLevelACommitTellsTheSendAddressAndTheCommittedBounds) {
  {
    CaptureNotify verbose(QORRti::DtVerbose, 3);
    region(5, 15, 0, 10);
    std::string const text = verbose.text();
    std::size_t const head = text.find("notifyAboutRegionModification 1 sendAddr: 239.19.0.0\n");
    ASSERT_NE(std::string::npos, head) << text;
    EXPECT_NE(std::string::npos, text.find("\tRange lower: 5 upper: 15\n", head)) << text;
    EXPECT_NE(std::string::npos, text.find("\tHeight lower: 0 upper: 10\n", head)) << text;
  }
  CaptureNotify quieter(QORRti::DtVerbose, 2);
  region(30, 40, 0, 10);
  EXPECT_EQ("", quieter.text());
}

namespace {

// A fixed-grid manager that notes a region's deletion, under the name given, before it handles it.
template <class Manager>
class NotedGridDeletion : public Manager {
 public:
  NotedGridDeletion(DtFederateMgr* federate, std::vector<std::string>& log, char const* who)
      : Manager(federate), myLog(log), myWho(who) {}
  void deleteRegion(DtRegion& region) override {
    myLog.push_back(myWho + " " + std::to_string(region.handle()));
    Manager::deleteRegion(region);
  }

 private:
  std::vector<std::string>& myLog;
  std::string const myWho;
};

using NotedGridObjects = NotedGridDeletion<DtFixedGridObjectDataDistMgr1516e>;
using NotedGridInteractions = NotedGridDeletion<DtFixedGridInterDataDistMgr>;

}  // namespace

// A deleted region leaves the object manager first, then the interaction manager.
TEST_F(GridObjects, ADeletedRegionLeavesTheObjectManagerFirst) {
  std::vector<std::string> log;
  federate.objects = nullptr;
  objects = std::make_unique<NotedGridObjects>(&federate, log, "objects");
  federate.objects = objects.get();
  NotedGridInteractions interactions(&federate, log, "interactions");
  federate.interactions = &interactions;
  unsigned long const r = region(5, 15, 0, 10);
  ddm->deleteRegion(r);
  federate.interactions = nullptr;
  EXPECT_EQ((std::vector<std::string>{"objects " + std::to_string(r), "interactions " + std::to_string(r)}), log);
}
