// The fixed grid: cells of a routing space, the addresses a region overlaps and the one it sends to.
#include <QOR/qzutil/qzFilename.h>
#include <QOR/rtisupport/fixedGridConfiguration.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "captureNotify.h"
#include "ddmTestUtil.h"
#include "fakeFederateMgr.h"
#include "fixedGrid.h"
#include "fixedGridDdmMgr.h"
#include "fixedGridRegion.h"
#include "fomClassMgr.h"
#include "spaceInfo.h"

using QORRti::DtInetAddr;

namespace {

// Fixture for tests that run real grid text through a configuration into a DtFixedGrid and then
// ask which addresses a region gets. SetUp builds one routing space; grid() writes the text to a
// file, parses it and builds the grid; region() builds a committed region, and texts() makes the
// resulting address sets comparable. Grids and regions take raw pointers to the space and the
// configuration, so both live in the fixture and outlast the locals of a test body.
class FixedGrid : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/qorFixedGridXXXXXX";
    // mkdtemp writes the created name over the X characters, so the pattern has to be a writable
    // array, and the path is copied from it only afterwards.
    ASSERT_NE(nullptr, ::mkdtemp(pattern));
    myDir = pattern;
    space = std::make_unique<DtSpaceInfo>("HlaGlobalSpace", 1);
    space->addDim("x", false, false, false, "", 1200, 0, 1200, false);
    space->addDim("y", false, false, false, "", 1200, 0, 1200, false);
    // Here d is 300 wide, so three subspaces over it are 100 each. The next dimension, flat, has
    // upper bound 0 for the tests of cells without width.
    space->addDim("d", false, false, false, "", 300, 0, 300, false);
    space->addDim("flat", false, false, false, "", 0, 0, 0, false);
  }
  void TearDown() override {
    // The files have to go first, because rmdir removes only an empty directory.
    for (std::string const& file : myFiles) std::remove(file.c_str());
    ::rmdir(myDir.c_str());
  }
  // Each call writes a file of its own (grid0.wix, grid1.wix and so on) and replaces the
  // configuration. An earlier grid was built on the configuration that goes away, so a test
  // finishes its queries on one grid before it asks for the next.
  std::unique_ptr<DtFixedGrid> grid(std::string const& text, char const* base = "224.0.1.0") {
    std::string const file = myDir + "/grid" + std::to_string(myFiles.size()) + ".wix";
    std::FILE* out = std::fopen(file.c_str(), "w");
    std::fputs(text.c_str(), out);
    std::fclose(out);
    myFiles.push_back(file);
    configuration = std::make_unique<DtFixedGridConfiguration>();
    // An ASSERT macro returns without a value and so does not compile in a function that returns a
    // pointer; a parse failure is therefore recorded and the helper goes on.
    EXPECT_TRUE(configuration->processFile(QORRti::DtFilename(file.c_str()))) << text;
    return std::make_unique<DtFixedGrid>(configuration.get(), space.get(), DtInetAddr(base));
  }
  // A committed one-extent region with the given ranges, dimension handle to [lower, upper).
  std::unique_ptr<DtFixedGridRegion> region(DtFixedGrid const& g,
                                            std::vector<std::vector<std::uint64_t>> const& ranges) {
    auto r = std::make_unique<DtFixedGridRegion>(1, space.get(), &g, 1);
    for (auto const& range : ranges) {
      // Each entry is {dimension handle, lower, upper}, applied to extent 0. A dimension that is
      // not listed keeps its default range.
      r->setRangeLowerBound(0, range[0], range[1]);
      r->setRangeUpperBound(0, range[0], range[2]);
    }
    // Bounds that are set stay pending until this call; without it the grid queries would work on
    // the default ranges.
    r->commitModifications();
    return r;
  }
  static std::vector<std::string> texts(std::set<DtInetAddr> const& addresses) {
    std::vector<std::string> out;
    for (DtInetAddr const& a : addresses) out.push_back(a.toDtString(false).c_str());
    return out;
  }
  unsigned long dim(char const* name) const { return space->dimHandle(name); }

  std::unique_ptr<DtSpaceInfo> space;
  std::unique_ptr<DtFixedGridConfiguration> configuration;
  std::string myDir;
  std::vector<std::string> myFiles;
};

}  // namespace

// The x cells are 1200 / 4 = 300 wide and the y cells 1200 / 3 = 400. The last dimension runs
// fastest, so a cell's offset is xCell * 3 + yCell. For x in [350, 700) and y in [0, 400) the x
// cells are 1 and 2 and the y cell is 0, which gives offsets 3 and 6; the send address is the
// first of them.
TEST_F(FixedGrid, CellsARegionOverlapsAndTheOneItSendsTo) {
  auto g = grid("(HlaGlobalSpace ((x 4) (y 3)))");
  EXPECT_FALSE(g->usingSubspacePartition());
  EXPECT_EQ(12u, g->cellCount(0));
  // A dimension of the space that the grid text does not name has no index.
  EXPECT_EQ(-1, g->dimensionIndex(dim("d")));
  struct Case {
    std::uint64_t x0, x1, y0, y1;
    std::vector<std::string> overlap;
    char const* send;
  } const cases[] = {
      {350, 700, 0, 400, {"224.0.1.3", "224.0.1.6"}, "224.0.1.3"},
      {0, 300, 0, 400, {"224.0.1.0"}, "224.0.1.0"},    // an upper bound on a boundary covers no further cell
      {1200, 5000, 0, 1, {"224.0.1.9"}, "224.0.1.9"},  // at or beyond the maximum: the last cell
      {0,
       1200,
       0,
       1200,
       {"224.0.1.0", "224.0.1.1", "224.0.1.2", "224.0.1.3", "224.0.1.4", "224.0.1.5", "224.0.1.6", "224.0.1.7",
        "224.0.1.8", "224.0.1.9", "224.0.1.10", "224.0.1.11"},
       "224.0.1.0"},
      {500, 500, 0, 400, {}, "224.0.1.0"},  // empty in x: no cell, and the send address stops there
  };
  for (Case const& c : cases) {
    auto r = region(*g, {{dim("x"), c.x0, c.x1}, {dim("y"), c.y0, c.y1}});
    std::set<DtInetAddr> overlap;
    g->getOverlapAddressSet(*r, overlap);
    EXPECT_EQ(c.overlap, texts(overlap)) << c.x0 << "," << c.x1;
    EXPECT_EQ(c.send, std::string(g->getOverlapAddress(*r).toDtString(false).c_str())) << c.x0 << "," << c.x1;
  }
}

TEST_F(FixedGrid, RegionsShowTheSpaceDefaultsUntilCommitted) {
  auto g = grid("(HlaGlobalSpace ((x 4) (y 3)))");
  DtFixedGridRegion r(7, space.get(), g.get(), 1);
  r.setRangeLowerBound(0, dim("x"), 350);
  // The new lower bound is still pending, so the default is read. After the commit below the same
  // call gives 350.
  EXPECT_EQ(0u, r.getRangeLowerBound(0, dim("x")));
  EXPECT_EQ(1200u, r.getRangeUpperBound(0, dim("x")));
  r.setRangeLowerBound(0, dim("d"), 9);  // not a grid dimension: ignored
  // Reading a dimension outside the grid gives the largest 64-bit value instead of an error.
  EXPECT_EQ(~std::uint64_t(0), r.getRangeUpperBound(0, dim("d")));
  r.commitModifications();
  EXPECT_EQ(350u, r.getRangeLowerBound(0, dim("x")));
  // The return value is the index of the new extent. It starts from the default ranges and not
  // from those of extent 0, hence the lower bound 0 on the next line.
  EXPECT_EQ(1u, r.addExtent());
  EXPECT_EQ(0u, r.getRangeLowerBound(1, dim("x")));
  EXPECT_FALSE(r.inUse());
  r.associateWithObject(4);
  EXPECT_TRUE(r.inUse());
  // The object association is taken back first, so that the last check rests on the interaction
  // subscription.
  r.unassociateFromObject(4);
  r.subscribeInteractionClass(2);
  EXPECT_TRUE(r.inUse());
}

// The subspaces have 2 * 2, 2 * 3 and 1 * 2 cells, so their blocks start at 0, 4 and 10. The value
// of d picks the subspace: 150 / 100 is 1, the second one.
TEST_F(FixedGrid, SubspacesTakeConsecutiveBlocksOfAddresses) {
  auto g = grid("(HlaGlobalSpace (sub d 3 (x y) ((0 (a (x 2) (y 2))) (1 (b (x 2) (y 3))) (2 (c (x 1) (y 2))))))");
  ASSERT_TRUE(g->usingSubspacePartition());
  ASSERT_EQ(3u, g->subspaceCount());
  EXPECT_EQ((std::vector<std::uint32_t>{0, 4, 10}),
            (std::vector<std::uint32_t>{g->baseOffset(0), g->baseOffset(1), g->baseOffset(2)}));
  // The subspace dimension takes index 0, ahead of x and y.
  EXPECT_EQ(0, g->dimensionIndex(dim("d")));
  // The second subspace (d in [100, 200)), its whole area: base + 4 to base + 9.
  auto second = region(*g, {{dim("d"), 150, 160}, {dim("x"), 0, 1200}, {dim("y"), 0, 1200}});
  std::set<DtInetAddr> overlap;
  g->getOverlapAddressSet(*second, overlap);
  EXPECT_EQ((std::vector<std::string>{"224.0.1.4", "224.0.1.5", "224.0.1.6", "224.0.1.7", "224.0.1.8", "224.0.1.9"}),
            texts(overlap));
  // Beyond the last subspace: the overlap set clamps, the send address is refused.
  auto beyond = region(*g, {{dim("d"), 300, 301}, {dim("x"), 0, 1}, {dim("y"), 0, 1}});
  // The set still holds the six addresses of the second subspace, so it is emptied before the next
  // query.
  overlap.clear();
  g->getOverlapAddressSet(*beyond, overlap);
  // With d at 300 the quotient is 3, one past the last subspace. The overlap query falls back to
  // subspace 2, whose block starts at 10, and x and y at 0 give its first cell.
  EXPECT_EQ((std::vector<std::string>{"224.0.1.10"}), texts(overlap));
  EXPECT_TRUE(g->getOverlapAddress(*beyond).isAnyAddr());
}

// At the debug level the start-up lists each configured dimension with its place in the configuration and its
// handle, before the partitions, also where a subspace dimension comes first among the ordered dimensions.
TEST_F(FixedGrid, StartupAtTheDebugLevelListsTheDimensions) {
  struct Case {
    char const* name;
    std::string text;
  };
  std::string const x = std::to_string(dim("x")), y = std::to_string(dim("y"));
  // Builds one expected line, with the index and the handle padded to three places: index 0 and
  // handle 7 for x give "  0(  7, x)".
  auto const line = [](int i, std::string const& handle, char const* name) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%3d(%3s, %s)\n", i, handle.c_str(), name);
    return std::string(buffer);
  };
  // The heading of the partitions is part of the expected text, so the search also fails if a
  // further dimension is listed after y or if the partitions come first.
  std::string const list = "DimensionIndex(DimensionHandle, DimensionName)\n" + line(0, x, "x") + line(1, y, "y") +
                           "\nIndex Name BaseAddress\n";
  for (Case const& c : {Case{"Plain", "(HlaGlobalSpace ((x 4) (y 3)))"},
                        Case{"Subspace", "(HlaGlobalSpace (sub d 2 (x y) ((0 (a (x 2) (y 2))) (1 (b (x 1) (y 1))))))"}}) {
    std::string printed;
    {
      // The list is printed while grid() runs, so the capture has to exist before that call, and
      // its text is copied out before the scope ends it.
      CaptureNotify debug(QORRti::DtDebug, 4);
      auto const g = grid(c.text);
      printed = debug.all();
    }
    EXPECT_NE(std::string::npos, printed.find(list)) << c.name << "\n" << printed;
  }
}

// For the flat grid the last of three cells is 2, so with two y cells the offset is 2 * 2 + 0 = 4.
// For the grid with subspaces the last block starts at 2, after the two cells of the first.
TEST_F(FixedGrid, DegenerateGridsNeverDivideByZeroNorLeaveTheirCells) {
  // A dimension whose upper bound is 0 has cells of no width: every value is in its last cell.
  auto flat = grid("(HlaGlobalSpace ((flat 3) (y 2)))");
  auto r = region(*flat, {{dim("flat"), 0, 5}, {dim("y"), 0, 1}});
  std::set<DtInetAddr> overlap;
  flat->getOverlapAddressSet(*r, overlap);
  EXPECT_EQ((std::vector<std::string>{"224.0.1.4"}), texts(overlap));
  EXPECT_EQ("224.0.1.4", std::string(flat->getOverlapAddress(*r).toDtString(false).c_str()));
  // A subspace dimension of upper bound 0: the last subspace, no send address.
  auto zeroSub = grid("(HlaGlobalSpace (sub flat 2 (x) ((0 (a (x 2))) (1 (b (x 2))))))");
  auto s = region(*zeroSub, {{dim("flat"), 0, 1}, {dim("x"), 0, 1}});
  overlap.clear();
  zeroSub->getOverlapAddressSet(*s, overlap);
  EXPECT_EQ((std::vector<std::string>{"224.0.1.2"}), texts(overlap));
  EXPECT_TRUE(zeroSub->getOverlapAddress(*s).isAnyAddr());
  // A grid whose routing space is missing has no cells at all.
  DtFixedGrid none(configuration.get(), nullptr, DtInetAddr("224.0.1.0"));
  // The region itself is built over the real space; only the grid lacks one, so the empty results
  // below come from the grid.
  DtFixedGridRegion plain(2, space.get(), &none, 1);
  overlap.clear();
  none.getOverlapAddressSet(plain, overlap);
  EXPECT_TRUE(overlap.empty());
  EXPECT_TRUE(none.getOverlapAddress(plain).isAnyAddr());
}

TEST_F(FixedGrid, IPv4AddressesWrapWithin32Bits) {
  auto g = grid("(HlaGlobalSpace ((x 4) (y 3)))", "255.255.255.254");
  auto r = region(*g, {{dim("x"), 0, 1}, {dim("y"), 0, 1200}});
  std::set<DtInetAddr> overlap;
  g->getOverlapAddressSet(*r, overlap);
  EXPECT_EQ((std::vector<std::string>{"0.0.0.0", "255.255.255.254", "255.255.255.255"}), texts(overlap));
}

namespace {

// A fixed-grid DDM manager over x and y of 1200 each, 4 by 3 cells, on a capturing connection manager.
class FixedGridDdm : public FixedGrid {
 protected:
  void SetUp() override {
    // The base has to run first: grid() needs its directory and its space.
    FixedGrid::SetUp();
    fom.addDimension("x", 1200, 0, 300, false, "");
    fom.addDimension("y", 1200, 0, 400, false, "");
    // The federate gets its connection manager and its FOM before the DDM manager is built on it.
    federate.manager = &connection;
    federate.theFom = &fom;
    std::unique_ptr<DtFixedGrid> g = grid("(HlaGlobalSpace ((x 4) (y 3)))");
    // The grid reads the space of the test fixture: the manager's FOM holds the same dimensions.
    ddm = std::make_unique<DtFixedGridDataDistMgr>(&federate, std::move(g));
    // Calls on the manager use the handles of its own FOM, not those that dim() reads from the
    // fixture's space.
    x = fom.dimHandle("x", 1);
    y = fom.dimHandle("y", 1);
  }
  // Creates, places and commits a region through the manager, so it has its cells before a test
  // subscribes with it. The region is looked up from the manager, which is also the one to delete
  // it.
  DtFixedGridRegion* placed(std::uint64_t x0, std::uint64_t x1, std::uint64_t y0, std::uint64_t y1) {
    unsigned long const handle = ddm->createRegion({});
    ddm->setRangeBounds(handle, 0, x, x0, x1);
    ddm->setRangeBounds(handle, 0, y, y0, y1);
    ddm->notifyAboutRegionModification(handle);
    return ddm->localFixedGridRegion(handle);
  }
  DtFomClassMgr fom;
  ddmtest::CaptureConnectionMgr connection;
  ddmtest::FomFederateMgr federate;
  // Declared after the FOM, the connection and the federate, so it is destroyed before them; its
  // destruction still drops groups on the connection.
  std::unique_ptr<DtFixedGridDataDistMgr> ddm;
  unsigned long x = 0, y = 0;
};

}  // namespace

// Regions a and b share cell 0, and c starts at x = 300, which is x cell 1 and offset 3. Five
// subscriptions therefore need just two groups, and a group is dropped only with the last
// subscription that needs it, whatever its class, region or kind.
TEST_F(FixedGridDdm, GroupsAreJoinedOnceAndLeftWhenTheLastRegionGoes) {
  DtFixedGridRegion* a = placed(0, 300, 0, 400);   // cell 0
  DtFixedGridRegion* b = placed(100, 200, 0, 10);  // cell 0 too
  DtFixedGridRegion* c = placed(300, 600, 0, 10);  // cell 3
  ddm->subscribeObjectClass(5, a);
  ddm->subscribeObjectClass(6, a);
  ddm->subscribeObjectClass(5, b);
  ddm->subscribeInteractionClass(9, c);
  ddm->subscribeObjectClass(5, c);
  EXPECT_EQ((std::map<std::string, int>{{"224.0.1.0", 1}, {"224.0.1.3", 1}}), connection.listens);
  // Deleting a region that is still subscribed is refused, so the subscriptions made with a below
  // still stand. The same call succeeds once they are gone.
  EXPECT_EQ(ddmtest::whatOf([&] { ddm->deleteRegion(a->handle()); }), L"RegionInUseForUpdateOrSubscription  ");
  ddm->unsubscribeObjectClass(5, a);
  ddm->unsubscribeObjectClass(6, a);
  ddm->unsubscribeObjectClass(5, c);
  EXPECT_TRUE(connection.drops.empty()) << "b still needs cell 0, the interaction subscription cell 3";
  ddm->unsubscribeObjectClass(5, b);
  ddm->unsubscribeInteractionClass(9, c);
  EXPECT_EQ((std::map<std::string, int>{{"224.0.1.0", 1}, {"224.0.1.3", 1}}), connection.drops);
  ddm->deleteRegion(a->handle());
  EXPECT_TRUE(connection.sent.empty()) << "the fixed grid sends no region messages";
}

TEST_F(FixedGridDdm, MovingASubscribedRegionMovesItsGroupsAndLeavesNoneBehind) {
  unsigned long const handle = ddm->createRegion({x});
  DtFixedGridRegion* r = ddm->localFixedGridRegion(handle);
  ASSERT_NE(nullptr, r);
  EXPECT_EQ(1u, handle) << "fixed-grid handles count from 1";
  // The default ranges of the FOM, 0 to 300 in x and 0 to 400 in y, are just cell 0, unlike those
  // of the fixture's space, which cover the whole grid.
  ddm->subscribeObjectClass(5, r);  // before the first commit: the default ranges, cell 0
  EXPECT_EQ((std::map<std::string, int>{{"224.0.1.0", 1}}), connection.listens);
  ddm->setRangeBounds(handle, 0, x, 900, 1200);
  ddm->setRangeBounds(handle, 0, y, 800, 1200);
  EXPECT_EQ(0u, ddm->getRangeBounds(handle, 0, x).getLowerBound()) << "pending until committed";
  // The commit moves the groups: 900 / 300 = 3 and 800 / 400 = 2 give cell 3 * 3 + 2 = 11, which
  // is joined while cell 0 is left.
  ddm->notifyAboutRegionModification(handle);
  EXPECT_EQ((std::map<std::string, int>{{"224.0.1.0", 1}, {"224.0.1.11", 1}}), connection.listens);
  EXPECT_EQ((std::map<std::string, int>{{"224.0.1.0", 1}}), connection.drops) << "the default cell is left";
  EXPECT_EQ("224.0.1.11", std::string(r->sendAddress().toDtString(false).c_str()));
  // An empty range and one that ends past the dimension's upper bound of 1200 are refused; the
  // full range is accepted but stays pending, so the region keeps group 11.
  struct Case {
    std::uint64_t lower, upper;
    std::wstring expected;
  } const bounds[] = {{5, 5, L"InvalidRangeBound  "}, {0, 1201, L"InvalidRangeBound  "}, {0, 1200, L"no exception"}};
  for (Case const& c : bounds)
    EXPECT_EQ(c.expected, ddmtest::whatOf([&] { ddm->setRangeBounds(handle, 0, x, c.lower, c.upper); }));
  EXPECT_EQ(L"RegionNotCreatedByThisFederate  ", ddmtest::whatOf([&] { ddm->setRangeBounds(77, 0, x, 0, 1); }));
  // The region is still subscribed here, so its group has to be dropped by the manager's
  // destructor.
  ddm.reset();
  EXPECT_EQ(1, connection.drops["224.0.1.11"]) << "destruction leaves every group";
}
