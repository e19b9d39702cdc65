// The fixed grid's region services of an HLA 1.3 federate through a real dorazad and hubrelay in a private network
// namespace: an object registered with the regions R1, R1, R2 takes the first region only and says so once, a
// registration with only null regions has none, and associating and unassociating write what they did and did
// not change, on the verbose stream.
#include <QOR/qzutil/qzPrint.h>
#include <gtest/gtest.h>

#include <RTI.hh>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "captureNotify.h"
#include "dorazadProcess.h"
#include "federation13.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace fed13;

char const* const theFederation = "GridNotes13";

std::size_t count(std::string const& all, std::string const& line) {
  std::size_t n = 0;
  for (std::size_t at = all.find(line); at != std::string::npos; at = all.find(line, at + 1)) ++n;
  return n;
}

void gridNotes() {
  QorTest::TempDir dir("gridnotes13");
  daztest::Network net;
  net.port = 27529;
  net.group = "239.17.0.129";
  daztest::DorazadRun dorazad(dir, false, net);
  ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
  std::wstring const wide = daztest::federateSettings(
      false,
      "(setqb RTI_momServiceAvailable 0)\n(setqb RTI_timeMgmt 0)\n(setqb RTI_dataDistMgmt 1)\n"
      "(setqb RTI_ddmFixedGrid 1)\n(setqb RTI_ddmFixedGridFilename \"" +
          dir.file("road.wix", "(Road ((Distance 4)))\n") + "\")\n",
      net);
  useSettings(dir, "federate.rid", std::string(wide.begin(), wide.end()));
  Recorder federate;
  auto rti = joinedTo(theFederation, "Grid", federate);
  RTI::SpaceHandle const road = rti->getRoutingSpaceHandle("Road");
  RTI::DimensionHandle const distance = rti->getDimensionHandle("Distance", road);
  RTI::ObjectClassHandle const vehicle = rti->getObjectClassHandle("Vehicle");
  RTI::AttributeHandle const speed = rti->getAttributeHandle("speed", vehicle);
  RTI::AttributeHandle const position = rti->getAttributeHandle("position", vehicle);
  rti->publishObjectClass(vehicle, *attributes({speed, position}));
  auto const at = [&](RTI::ULong lower, RTI::ULong upper) {
    std::unique_ptr<RTI::Region> made(rti->createRegion(road, 1));
    made->setRangeLowerBound(0, distance, lower);
    made->setRangeUpperBound(0, distance, upper);
    rti->notifyAboutRegionModification(*made);
    return made;
  };
  std::unique_ptr<RTI::Region> r1 = at(0, 500), r2 = at(3500000000UL, 3500000500UL);

  CaptureNotify notes({&QORRti::DtVerbose}, 3);
  RTI::AttributeHandle entries[] = {position, speed, position};
  RTI::Region* mixed[] = {r1.get(), r1.get(), r2.get()};
  RTI::ObjectHandle const car = rti->registerObjectInstanceWithRegion(vehicle, entries, mixed, 3);
  std::string const registered = notes.text();
  EXPECT_EQ(1u, count(registered, "Register object with region using set with multiple regions\n")) << registered;
  EXPECT_EQ(1u, count(registered, "Only first region used\n")) << registered;
  // R2 was not taken: unassociating it changes nothing.
  notes.clear();
  rti->unassociateRegionForUpdates(*r2, car);
  std::string const other = notes.text();
  EXPECT_EQ(1u, count(other, "Unassociate region for update using set with different region\n")) << other;
  EXPECT_EQ(1u, count(other, "No change to associations made\n")) << other;

  notes.clear();
  RTI::AttributeHandle one[] = {position};
  RTI::Region* none[] = {nullptr};
  RTI::ObjectHandle const bare = rti->registerObjectInstanceWithRegion(vehicle, one, none, 1);
  EXPECT_EQ(1u, count(notes.text(), "No regions supplied; object not associated with a region\n")) << notes.text();

  // A second association replaces the first; the object then has no region after R2 leaves it.
  notes.clear();
  rti->associateRegionForUpdates(*r2, car, *attributes({position}));
  std::string const replaced = notes.text();
  EXPECT_EQ(1u, count(replaced, "Associate region for update with object already having region association\n"))
      << replaced;
  EXPECT_EQ(1u, count(replaced, "Association is replaced\n")) << replaced;
  rti->unassociateRegionForUpdates(*r2, car);
  notes.clear();
  rti->unassociateRegionForUpdates(*r2, car);
  std::string const unassociated = notes.text();
  EXPECT_EQ(1u, count(unassociated, "Unassociate region for update with object having no region association\n"))
      << unassociated;
  EXPECT_EQ(0u, count(unassociated, "Association is replaced\n")) << unassociated;

  // R1, which the car left for R2, no longer counts it: it can be deleted while the car lives.
  std::string const leftBehind = failureOf([&] { rti->deleteRegion(r1.get()); });
  EXPECT_EQ("", leftBehind);
  if (leftBehind.empty()) (void)r1.release();
  rti->deleteObjectInstance(car, "");
  rti->deleteObjectInstance(bare, "");
  rti->deleteRegion(r2.release());
  resignAndDestroy(*rti, theFederation);
}

}  // namespace

TEST(FixedGridNotes13, TheFirstRegionIsTakenAndEveryServiceSaysWhatItLeftUnchanged) {
  QOR_RUN_IN_PRIVATE_NETNS({
    try {
      gridNotes();
    } catch (RTI::Exception const& e) {
      FAIL() << exceptionText(e);
    }
  });
}
