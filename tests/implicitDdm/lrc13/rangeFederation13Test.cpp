// Two federate processes written to the HLA 1.3 API with no DDM call, each with the implicit-DDM plug-in loaded
// from plugins.xml, through a real dorazad in a private network namespace: the sensor federate receives nothing
// of the other's entity while it has no entity of its own, discovers it and reflects its updates once its own
// entity comes within sensor range, and stops receiving them when it moves away; a detonation fired by the
// other's named entity reaches it only while it is near. Its subscribe extents are recycled as entities come and
// go, its records go with deletion and resign, and a plug-in that cannot prepare itself leaves no federate joined.
#include <QOR/qzutil/qzPrint.h>
#include <gtest/gtest.h>

#include <RTI.hh>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "ambassador13.h"
#include "captureNotify.h"
#include "dorazadProcess.h"
#include "federation13.h"
#include "partnerProgram.h"
#include "pluginFixture.h"
#include "privateNetns.h"
#include "region.h"
#include "rtiPrivateData13.h"
#include "tempDir.h"
#include "valueSets13.h"

namespace {

using namespace fed13;

char const* const theFederation = "Implicit13";
std::string const theRprLike = QOR_IMPLICIT_DDM_DATA "/rprLike13.fed";

// The sensor's entity, and points near it (within the default sensor range of 100 m) and far from it.
double const theBx = 1000000.0, theBy = 2000000.0, theBz = 3000000.0;
std::string const theSensorPlace = ddmtest::worldLocation(theBx, theBy, theBz);
std::string const theNear = ddmtest::worldLocation(theBx + 50.0, theBy, theBz);
std::string const theFar = ddmtest::worldLocation(theBx + 500000.0, theBy, theBz);
std::string const theNearFar = ddmtest::worldLocation(theBx + 500050.0, theBy, theBz);

std::string settingsOf(daztest::Network const& net, int model, std::string const& extra = std::string()) {
  std::wstring const wide = daztest::federateSettings(
      false,
      "(setqb RTI_dataDistMgmt 1)\n(setqb RTI_addressDelay 0.2)\n(setqb RTI_fomDataTransportTypeControl 2)\n"
      "(setqb RTI_minChannelAddr \"239.18.3.1\")\n(setqb RTI_maxChannelAddr \"239.18.3.9\")\n"
      "(setqb RTI_extend13and1516interop 1)\n(setqb RTI_enableFomBackwardsCompatibility 0)\n"
      "(setqb RTI_processingModel " +
          std::to_string(model) + ")\n" + extra,
      net);
  return std::string(wide.begin(), wide.end());
}

struct Rpr {
  explicit Rpr(RTI::RTIambassador& rti)
      : entity(rti.getObjectClassHandle("BaseEntity")),
        location(rti.getAttributeHandle("WorldLocation", entity)),
        identifier(rti.getAttributeHandle("EntityIdentifier", entity)),
        detonation(rti.getInteractionClassHandle("MunitionDetonation")),
        detonationLocation(rti.getParameterHandle("DetonationLocation", detonation)),
        firing(rti.getParameterHandle("FiringObjectIdentifier", detonation)) {}
  RTI::ObjectClassHandle entity;
  RTI::AttributeHandle location, identifier;
  RTI::InteractionClassHandle detonation;
  RTI::ParameterHandle detonationLocation, firing;

  void publish(RTI::RTIambassador& rti) const {
    rti.publishObjectClass(entity, *attributes({location, identifier}));
    rti.publishInteractionClass(detonation);
  }
  void subscribe(RTI::RTIambassador& rti) const {
    rti.subscribeObjectClassAttributes(entity, *attributes({location, identifier}));
    rti.subscribeInteractionClass(detonation);
  }
  void declare(RTI::RTIambassador& rti) const {
    publish(rti);
    subscribe(rti);
  }
  void place(RTI::RTIambassador& rti, RTI::ObjectHandle object, std::string const& where, char const* tag) const {
    rti.updateAttributeValues(object, *values({{location, where}}), tag);
  }
};

std::size_t arrivalsTagged(Recorder const& federate, std::string const& tag) {
  std::size_t n = 0;
  for (auto const& line : federate.arrivals)
    if (line.compare(0, tag.size() + 1, tag + ":") == 0) ++n;
  return n;
}

DtImplicitDdmRtiAmbassador* implicitOf(RTI::RTIambassador& rti) {
  auto* cell = static_cast<DtRtiPrivateData13*>(rti.privateData);
  return cell ? dynamic_cast<DtImplicitDdmRtiAmbassador*>(cell->implementor) : nullptr;
}

// A decoder of the joined plug-in takes BaseEntity updates and weapon interactions only, and its messages name the
// classes it refuses; its buffer starts at the default size.
void expectDecoderNamesClasses(RTI::RTIambassador& rti, DtImplicitDdmRtiAmbassador& implicit) {
  ASSERT_NE(nullptr, implicit.decoder());
  DtUpdateInteractionDecoder const& joined = *implicit.decoder();
  EXPECT_EQ(DtDecoderCore::theDefaultBufferSize, joined.decodeBufferCapacity());
  DtRprFomUpdateInteractionDecoder probe(&implicit, nullptr, joined.fomFormat(), joined.objectLocationHandle(),
                                         joined.detonationLocationHandle(), joined.fireLocationHandle(),
                                         joined.mdFiringObjectIdHandle(), joined.wfFiringObjectIdHandle());
  RTI::ObjectClassHandle const weather = rti.getObjectClassHandle("EnvironmentObject");
  RTI::InteractionClassHandle const radio = rti.getInteractionClassHandle("RadioSignal");
  EXPECT_FALSE(probe.objectClassCanBeDecoded(weather));
  EXPECT_TRUE(probe.objectClassCanBeDecoded(rti.getObjectClassHandle("BaseEntity")));
  EXPECT_FALSE(probe.interactionClassCanBeDecoded(radio));
  EXPECT_TRUE(probe.interactionClassCanBeDecoded(rti.getInteractionClassHandle("MunitionDetonation")));
  std::unique_ptr<RTI::AttributeHandleValuePairSet> const attributes(RTI::AttributeSetFactory::create(0));
  std::unique_ptr<RTI::ParameterHandleValuePairSet> const parameters(RTI::ParameterSetFactory::create(0));
  std::string said;
  {
    CaptureNotify capture({&QORRti::DtDebug}, 4);
    EXPECT_FALSE(probe.decodeUpdate(weather, *attributes));
    EXPECT_FALSE(probe.decodeInteraction(radio, *parameters));
    said = capture.text();
  }
  QORRti::DtStoreNotifyLevel(1);
  auto const nameOf = [](char* text) {
    std::string const name = text ? text : "";
    delete[] text;
    return name;
  };
  for (std::string const& line :
       {"DtRprFomUpdateInteractionDecoder:: Update is not for BaseEntity. Type: " +
            nameOf(rti.getObjectClassName(weather)) + "\n",
        "DtRprFomUpdateInteractionDecoder:: Interaction is not MunitionDetonation or WeaponFire. Type: " +
            nameOf(rti.getInteractionClassName(radio)) + "\n"})
    EXPECT_NE(std::string::npos, said.find(line)) << line << "in:\n" << said;
}

// The committed bounds of the instance's update region and subscribe extent hold the box its last decoded position
// needs, grown by the region margin on each side; gives the subscribe extent's. Before a subscription uses the
// subscribe region its commits wait, so then its extent is not checked.
DtImplicitDdmBox expectCentred(DtImplicitDdmRtiAmbassador& implicit, RTI::RTIambassador& rti, RTI::ObjectHandle object,
                               std::string const& when, bool subscribed) {
  DtImplicitDdmBox committed{DtNormalizedPoint(std::uint64_t(0)), DtNormalizedPoint(std::uint64_t(0))};
  DtImplicitDdmRegionInfo const* record = implicit.regionInfo(object);
  if (!record || !record->myObjectDecoder || !record->myUpdateRegion || record->mySubscribeExtentIndex < 0) {
    ADD_FAILURE() << when << ": the instance has no decoded regions";
    return committed;
  }
  DtImplicitDdmRangeParams const& p = *implicit.rangeParams();
  DtDdmNormalization n;
  n.setXBounds(p.minExtentLimitX(), p.maxExtentLimitX());
  n.setYBounds(p.minExtentLimitY(), p.maxExtentLimitY());
  n.setZBounds(p.minExtentLimitZ(), p.maxExtentLimitZ());
  DtUpdateInteractionDecoder const& d = *record->myObjectDecoder;
  Dt3dVectorDbl const at = d.location();
  struct {
    char const* name;
    DtRegion const* region;
    unsigned long extent;
    Dt3dVectorDbl radius;
  } const regions[] = {{"update", record->myUpdateRegion->regionImpl(), 0, d.updateRegionRadius()},
                       {"subscribe", implicit.subscribeRegion(),
                        static_cast<unsigned long>(record->mySubscribeExtentIndex), d.subscriptionRegionRadius()}};
  RTI::SpaceHandle const space = rti.getRoutingSpaceHandle("ImplicitDdmSpace");
  char const* const names[] = {"HLA_X", "HLA_Y", "HLA_Z"};
  for (auto const& r : regions) {
    DtImplicitDdmBox const want = DtImplicitDdmGrownBox(n, p.regionMargin(), at - r.radius, at + r.radius);
    for (int i = 0; i < 3; ++i) {
      RTI::DimensionHandle const dimension = rti.getDimensionHandle(names[i], space);
      std::uint64_t const lower = r.region->getRangeLowerBound(r.extent, dimension);
      std::uint64_t const upper = r.region->getRangeUpperBound(r.extent, dimension);
      if (subscribed || r.region != implicit.subscribeRegion()) {
        EXPECT_EQ(want.lo[i], lower) << when << ": " << r.name << " " << names[i];
        EXPECT_EQ(want.hi[i], upper) << when << ": " << r.name << " " << names[i];
      }
      if (r.region == implicit.subscribeRegion()) {
        committed.lo[i] = lower;
        committed.hi[i] = upper;
      }
    }
  }
  return committed;
}

bool sameBox(DtImplicitDdmBox const& a, DtImplicitDdmBox const& b) {
  for (int i = 0; i < 3; ++i)
    if (a.lo[i] != b.lo[i] || a.hi[i] != b.hi[i]) return false;
  return true;
}

// Opens the plug-in's region maker to the test; called on the real ambassador of a joined federate.
struct RegionMaker : DtImplicitDdmRtiAmbassador {
  using DtImplicitDdmRtiAmbassador::createPointRegion;
};

// A point region made at a geocentric position sits, on each dimension of the plug-in's space, where the
// normalization of the joined plug-in's space puts that position.
void expectGeocentricPointRegion(RTI::RTIambassador& rti, DtImplicitDdmRtiAmbassador& implicit) {
  DtImplicitDdmRangeParams const& p = *implicit.rangeParams();
  DtDdmNormalization n;
  n.setXBounds(p.minExtentLimitX(), p.maxExtentLimitX());
  n.setYBounds(p.minExtentLimitY(), p.maxExtentLimitY());
  n.setZBounds(p.minExtentLimitZ(), p.maxExtentLimitZ());
  Dt3dVectorDbl position;
  position[0] = theBx;
  position[1] = -theBy;
  position[2] = theBz;
  DtNormalizedPoint const expected = n.normalize(position);
  DtRegion13* (DtImplicitDdmRtiAmbassador::*const make)(Dt3dVectorDbl const&) = &RegionMaker::createPointRegion;
  DtRegion13* const region = (implicit.*make)(position);
  ASSERT_NE(nullptr, region);
  RTI::SpaceHandle const space = rti.getRoutingSpaceHandle("ImplicitDdmSpace");
  char const* const names[] = {"HLA_X", "HLA_Y", "HLA_Z"};
  for (int i = 0; i < 3; ++i) {
    RTI::DimensionHandle const d = rti.getDimensionHandle(names[i], space);
    EXPECT_EQ(expected[i], region->getRangeLowerBound(0, d)) << names[i];
    EXPECT_EQ(expected[i], region->getRangeUpperBound(0, d)) << names[i];
  }
  EXPECT_FALSE(DtNormalizedPoint(std::uint64_t(0)) == expected) << "the position fell on the corner of the space";
  rti.deleteRegion(region);
}

// The entity's federate, in the child: updates its tank every 50 ms, far from the sensor's entity until told
// 'n' (near) or 'f' (far); on 'd' fires a detonation named by the tank, on 'x' one named by an instance nobody
// registered; ends on 'q'. Each word is answered once it took effect.
std::string runShooter(QorTest::TempDir const& dir, std::string const& settings, int toParent, int fromParent) {
  std::string failures;
  auto const check = checkInto(failures);
  useSettings(dir, "shooter.rid", settings);
  if (hear(fromParent, 30000) != 'c') return "the federation was never created";
  Recorder federate;
  std::unique_ptr<RTI::RTIambassador> rti = joinedTo(theFederation, "Shooter", federate, theRprLike);
  QORRti::DtStoreNotifyLevel(1);
  Rpr const m(*rti);
  m.declare(*rti);
  RTI::ObjectHandle const tank = rti->registerObjectInstance(m.entity, "TankA");
  std::string here = theFar;
  say(toParent, 'r');
  for (int round = 0; round < 2000; ++round) {
    rti->updateAttributeValues(tank, *values({{m.location, here}, {m.identifier, "A"}}), "upd");
    char const word = hear(fromParent, 0);
    if (word == 'n' || word == 'f') here = word == 'n' ? theNear : theFar;
    if (word == 'd' || word == 'x')
      rti->sendInteraction(m.detonation,
                           *parameters({{m.detonationLocation, here}, {m.firing, word == 'd' ? "TankA" : "Nobody"}}),
                           word == 'd' ? "boom" : "stray");
    if (word != 0) say(toParent, word);
    if (word == 'q') break;
    tickFor(*rti, 0.05);
  }
  rti->resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
  check(true, "");
  return failures;
}

// Ticks until the word arrives on the descriptor; 0 when it does not within the seconds.
char heard(RTI::RTIambassador& rti, int fd, double seconds = 15.0) {
  char got = 0;
  tickUntil(
      rti, [&] { return (got = hear(fd, 0)) != 0; }, seconds);
  return got;
}

struct Case {
  char const* name;
  int model;
  // The sensor's own entity moves to the other one and back, else the other one comes and goes.
  bool sensorMoves;
  // The sensor places its entity before it subscribes, and does not move it afterwards.
  bool subscribesLate = false;
  // Settings of both federates beyond the common ones.
  char const* extra = "";
};

std::ostream& operator<<(std::ostream& out, Case const& c) { return out << c.name; }

class RangeFederation13 : public testing::TestWithParam<Case> {};

void runSensor(Case const& c) {
  QorTest::TempDir dir("implicit13");
  ddmtest::PluginScope const plugin(dir, QOR_AUTODDM13_LIBRARY);
  daztest::Network const net;
  std::string const settings = settingsOf(net, c.model, std::string(c.extra) + "(setqb RTI_notifyLevel 3)\n");
  daztest::DorazadRun dorazad(dir, false, net);
  ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
  Forked shooter(90, [&](int up, int down) { return runShooter(dir, settingsOf(net, c.model, c.extra), up, down); });
  ASSERT_TRUE(shooter.started());

  useSettings(dir, "sensor.rid", settings);
  Recorder federate;
  std::unique_ptr<RTI::RTIambassador> rti;
  {
    CaptureNotify capture({&QORRti::DtWarn, &QORRti::DtVerbose}, 3);
    rti = joinedTo(theFederation, "Sensor", federate, theRprLike);
    std::string const text = capture.text();
    EXPECT_NE(std::string::npos, text.find("Loading range-based Implicit DDM Plugin\n"));
    EXPECT_EQ(std::string::npos, text.find("Loading range-based Implicit DDM Plugin (1516)"));
    EXPECT_NE(std::string::npos,
              text.find("Using default Implicit DDM configuration file plugins/implicitDdmParams.wix\n"));
  }
  // The verbose level was for the plug-in's start; the rest of the run speaks only of problems.
  QORRti::DtStoreNotifyLevel(1);
  DtImplicitDdmRtiAmbassador* implicit = implicitOf(*rti);
  ASSERT_NE(nullptr, implicit) << "the plug-in's implementor was not made";
  ASSERT_NE(nullptr, implicit->rangeParams());
  EXPECT_EQ(100.0, implicit->rangeParams()->defaultSensorRange());
  EXPECT_EQ(0.0, implicit->rangeParams()->defaultUpdateRange());
  EXPECT_EQ(5.0, implicit->rangeParams()->regionMargin());
  // The fixed-grid case names no grid file, so the LRC keeps the distributed form there too.
  expectGeocentricPointRegion(*rti, *implicit);
  // Every attribute and interaction class is bound to the plug-in's space, whatever the FED file names.
  Rpr const m(*rti);
  RTI::SpaceHandle const implicitSpace = rti->getRoutingSpaceHandle("ImplicitDdmSpace");
  EXPECT_EQ(implicitSpace, rti->getAttributeRoutingSpaceHandle(m.location, m.entity));
  EXPECT_EQ(implicitSpace, rti->getInteractionRoutingSpaceHandle(rti->getInteractionClassHandle("RadioSignal")));
  EXPECT_EQ(implicitSpace, rti->getInteractionRoutingSpaceHandle(m.detonation));
  if (c.model == 0 && !c.sensorMoves && !c.subscribesLate && c.extra[0] == 0)
    expectDecoderNamesClasses(*rti, *implicit);
  shooter.say('c');
  if (c.subscribesLate)
    m.publish(*rti);
  else
    m.declare(*rti);
  ASSERT_EQ('r', heard(*rti, shooter.fromChild(), 40)) << shooter.report(1000);

  // No entity of its own: its subscribe region overlaps nothing.
  tickFor(*rti, 1.5);
  EXPECT_EQ(0u, federate.discovered.count("TankA"));
  EXPECT_EQ(0u, arrivalsTagged(federate, "upd"));

  // Its own entity, with the other one far away: still nothing.
  RTI::ObjectHandle const tank = rti->registerObjectInstance(m.entity, "TankB");
  auto const subscribeExtent = [&] {
    DtImplicitDdmBox box = {DtNormalizedPoint(std::uint64_t(0)), DtNormalizedPoint(std::uint64_t(0))};
    DtImplicitDdmRegionInfo const* mine = implicit->regionInfo(tank);
    EXPECT_TRUE(mine != nullptr);
    if (!mine) return box;
    RTI::SpaceHandle const space = rti->getRoutingSpaceHandle("ImplicitDdmSpace");
    for (int i = 0; i < 3; ++i) {
      RTI::DimensionHandle const dimension = rti->getDimensionHandle(i == 0   ? "HLA_X"
                                                                     : i == 1 ? "HLA_Y"
                                                                              : "HLA_Z",
                                                                     space);
      box.lo[i] = implicit->subscribeRegion()->getRangeLowerBound(mine->mySubscribeExtentIndex, dimension);
      box.hi[i] = implicit->subscribeRegion()->getRangeUpperBound(mine->mySubscribeExtentIndex, dimension);
    }
    return box;
  };
  DtImplicitDdmBox const registered = subscribeExtent();
  m.place(*rti, tank, theSensorPlace, "mine");
  // The first update moves the regions to the entity at once (the subscribe region's commit waits for the first
  // subscription that uses it); a move of less than twice the margin times the sensor range keeps the subscribe
  // extent where it is.
  bool const subscribed = !c.subscribesLate;
  DtImplicitDdmBox const placed = expectCentred(*implicit, *rti, tank, "first update", subscribed);
  if (!subscribed)
    EXPECT_TRUE(sameBox(registered, placed)) << "the subscribe region was committed before a subscription used it";
  m.place(*rti, tank, ddmtest::worldLocation(theBx + 400.0, theBy, theBz), "mine");
  EXPECT_TRUE(sameBox(placed, subscribeExtent())) << "a small move re-centred the subscribe extent";
  m.place(*rti, tank, theSensorPlace, "mine");
  // A subscription made after the entity took its place commits the subscribe region where the entity is.
  if (c.subscribesLate) {
    m.subscribe(*rti);
    expectCentred(*implicit, *rti, tank, "late subscription", true);
  }
  tickFor(*rti, 1.0);
  EXPECT_EQ(0u, federate.discovered.count("TankA"));
  EXPECT_EQ(0u, arrivalsTagged(federate, "upd"));

  // The other entity within range: discovery, updates and its detonations.
  auto const tell = [&](char word) {
    shooter.say(word);
    ASSERT_EQ(word, heard(*rti, shooter.fromChild())) << shooter.report(1000);
  };
  if (c.sensorMoves)
    m.place(*rti, tank, theNearFar, "mine");
  else
    tell('n');
  EXPECT_TRUE(tickUntil(
      *rti, [&] { return federate.discovered.count("TankA") && arrivalsTagged(federate, "upd") >= 3; }, 15))
      << "the near entity was not discovered and reflected";
  tell('d');
  EXPECT_TRUE(tickUntil(
      *rti, [&] { return arrivalsTagged(federate, "boom") == 1; }, 10))
      << "the detonation of a near entity did not arrive";

  // Away again: its updates and detonations stop; an interaction naming nobody goes out without a region.
  if (c.sensorMoves)
    m.place(*rti, tank, theSensorPlace, "mine");
  else
    tell('f');
  tickFor(*rti, 1.0);
  std::size_t const settled = arrivalsTagged(federate, "upd");
  tickFor(*rti, 1.5);
  EXPECT_EQ(settled, arrivalsTagged(federate, "upd")) << "updates kept coming after the entity moved away";
  tell('d');
  tell('x');
  EXPECT_TRUE(tickUntil(
      *rti, [&] { return arrivalsTagged(federate, "stray") == 1; }, 10))
      << "a detonation without a known firing entity must go out without a region";
  EXPECT_EQ(1u, arrivalsTagged(federate, "boom")) << "the far entity's detonation arrived";

  // Extents: the tank holds 1; they are handed out and taken back last-freed-first.
  auto extentOf = [&](RTI::ObjectHandle h) {
    DtImplicitDdmRegionInfo const* r = implicit->regionInfo(h);
    return r ? r->mySubscribeExtentIndex : -2;
  };
  EXPECT_EQ(1, extentOf(tank));
  RTI::ObjectHandle const e1 = rti->registerObjectInstance(m.entity);
  RTI::ObjectHandle const e2 = rti->registerObjectInstance(m.entity);
  EXPECT_EQ(2, extentOf(e1));
  EXPECT_EQ(3, extentOf(e2));
  rti->deleteObjectInstance(e1, "");
  EXPECT_EQ(std::vector<std::uint64_t>{2}, implicit->freeExtentIndices());
  RTI::ObjectHandle const e3 = rti->registerObjectInstance(m.entity);
  EXPECT_EQ(2, extentOf(e3));
  rti->deleteObjectInstance(e2, "");
  rti->deleteObjectInstance(e3, "");
  RTI::ObjectHandle const e4 = rti->registerObjectInstance(m.entity);
  EXPECT_EQ(2, extentOf(e4));
  EXPECT_EQ(4u, implicit->subscribeRegion()->getNumberOfExtents());
  EXPECT_EQ(2u, implicit->recordCount());
  // A discovered entity has no record: its local deletion is the base service's alone.
  EXPECT_EQ("", failureOf([&] { rti->localDeleteObjectInstance(federate.discovered["TankA"]); }));
  EXPECT_EQ(2u, implicit->recordCount());
  // The name goes with its instance.
  EXPECT_EQ(1u, implicit->namedCount());
  rti->deleteObjectInstance(tank, "");
  EXPECT_EQ(0u, implicit->namedCount());
  EXPECT_EQ(1u, implicit->recordCount());

  // Declarations: a second publication warns and replaces the first; the implicit subscriptions are taken back
  // without complaint; a class no longer published registers nothing.
  rti->deleteObjectInstance(e4, "");
  {
    CaptureNotify capture(QORRti::DtWarn, 1);
    rti->publishObjectClass(m.entity, *attributes({m.location}));
    EXPECT_NE(
        std::string::npos,
        capture.text().find("publishObjectClass:: Object already published.  Implicit DDM may no longer work.\n"));
  }
  EXPECT_EQ("", failureOf([&] { rti->unsubscribeObjectClass(m.entity); }));
  EXPECT_EQ("", failureOf([&] { rti->unsubscribeInteractionClass(m.detonation); }));
  rti->unpublishObjectClass(m.entity);
  EXPECT_EQ("RTIinternalError Register object failed - unpublished",
            failureOf([&] { rti->registerObjectInstance(m.entity, "Late"); }));
  EXPECT_EQ(0u, implicit->recordCount());

  tell('q');
  EXPECT_EQ("", shooter.report());
  rti->resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
  EXPECT_EQ(0u, implicit->recordCount());
  for (int i = 0; i < 40 && !failureOf([&] { rti->destroyFederationExecution(theFederation); }).empty(); ++i)
    ::usleep(100000);
}

TEST_P(RangeFederation13, SensorFederateReceivesOnlyWhatIsInRange) {
  Case const c = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    try {
      runSensor(c);
    } catch (RTI::Exception const& e) {
      ADD_FAILURE() << "the sensor federate failed: " << exceptionText(e);
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Cases, RangeFederation13,
                         testing::Values(Case{"OtherComesModel0", 0, false}, Case{"SensorGoesModel0", 0, true},
                                         Case{"OtherComesModel2", 2, false}, Case{"SensorGoesModel3", 3, true},
                                         Case{"SubscribesLateModel0", 0, false, true},
                                         Case{"SubscribesLateModel2", 2, false, true},
                                         Case{"FixedGridModel0", 0, false, false, "(setqb RTI_ddmFixedGrid 1)\n"}),
                         [](testing::TestParamInfo<Case> const& info) { return std::string(info.param.name); });

// A plug-in that cannot prepare itself (an object model without BaseEntity, regions switched off) takes the join
// back and gives the federate one clear RTIinternalError, not a fatal stop or a half-prepared federate.
TEST(ImplicitDdm13Failure, APluginThatCannotPrepareLeavesNoFederateJoined) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("implicit13failure");
    ddmtest::PluginScope const plugin(dir, QOR_AUTODDM13_LIBRARY);
    daztest::Network const net;
    daztest::DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    struct Failing {
      char const* federation;
      std::string fed;
      std::string extra;
      char const* reason;
    };
    // A parameter file that mistypes a class: filtering its objects is not silently dropped.
    std::string const mistyped = dir.file("mistyped.wix",
                                          "(RTI-setObjectSensorRange \"BaseEntity.PhysicalEntity\" 500.0)\n"
                                          "(RTI-setObjectUpdateRange \"BaseEntity.PhysicalEntty\" 10.0)\n");
    for (Failing const& c :
         {Failing{"NoEntities13", QOR_VEHICLES_13, "", ""},
          Failing{"NoLocation13", QOR_IMPLICIT_DDM_DATA "/noLocation13.fed", "", ""},
          Failing{"NoRegions13", theRprLike,
                  "(setqb RTI_dataDistMgmt 0)\n(setqb RTI_throwExceptionForDisabledService 0)\n",
                  "Implicit DDM failed to create subscribe region.\n"},
          Failing{"DisabledRegions13", theRprLike,
                  "(setqb RTI_dataDistMgmt 0)\n(setqb RTI_throwExceptionForDisabledService 1)\n", ""},
          Failing{"MistypedClass13", theRprLike, "(setqb RTI_implicitDdmParamsFile \"" + mistyped + "\")\n", ""}}) {
      useSettings(dir, std::string(c.federation) + ".rid", settingsOf(net, 0, c.extra));
      Recorder federate;
      std::unique_ptr<RTI::RTIambassador> rti = createdAmbassador(c.federation, c.fed);
      std::string const failure = failureOf([&] { rti->joinFederationExecution("Sensor", c.federation, &federate); });
      EXPECT_NE(std::string::npos, failure.find("RTIinternalError Implicit DDM plugin initialization failed"))
          << c.federation << ": " << failure;
      EXPECT_NE(std::string::npos, failure.find(c.reason)) << c.federation << ": " << failure;
      EXPECT_NE(std::string::npos,
                failureOf([&] { rti->resignFederationExecution(RTI::NO_ACTION); }).find("FederateNotExecutionMember"))
          << c.federation;
      EXPECT_EQ("", failureOf([&] { rti->destroyFederationExecution(c.federation); })) << c.federation;
    }
    // A file with its classes named right joins.
    std::string const named = dir.file("named.wix",
                                       "(RTI-setObjectSensorRange \"BaseEntity.PhysicalEntity\" 500.0)\n"
                                       "(RTI-setObjectUpdateRange \"BaseEntity\" 10.0)\n");
    useSettings(dir, "NamedClass13.rid", settingsOf(net, 0, "(setqb RTI_implicitDdmParamsFile \"" + named + "\")\n"));
    Recorder federate;
    std::unique_ptr<RTI::RTIambassador> rti = createdAmbassador("NamedClass13", theRprLike);
    EXPECT_EQ("", failureOf([&] { rti->joinFederationExecution("Sensor", "NamedClass13", &federate); }));
    EXPECT_EQ("", failureOf([&] { rti->resignFederationExecution(RTI::NO_ACTION); }));
    EXPECT_EQ("", failureOf([&] { rti->destroyFederationExecution("NamedClass13"); }));
  });
}

// The plug-in asks the federate for the first update of each entity it registered in the next tick, in
// registration order, with the attributes published for its class; an entity deleted before that tick is skipped.
// Later ticks ask nothing.
TEST(ImplicitDdm13Tick, NewEntitiesAreAskedForTheirFirstUpdateAtTheNextTick) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("implicit13tick");
    ddmtest::PluginScope const plugin(dir, QOR_AUTODDM13_LIBRARY);
    daztest::Network const net;
    daztest::DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    struct Asked : Recorder {
      std::vector<RTI::ObjectHandle> asked;
      std::vector<RTI::ULong> sizes;
      void provideAttributeValueUpdate(RTI::ObjectHandle object, RTI::AttributeHandleSet const& attributes) override {
        asked.push_back(object);
        sizes.push_back(attributes.size());
      }
    } federate;
    // One pass of the plug-in's tick per tick() call.
    useSettings(dir, "tick13.rid", settingsOf(net, 0, "(setqb RTI_singleCallbackPerTick 1)\n"));
    std::unique_ptr<RTI::RTIambassador> rti = joinedTo("Tick13", "Owner", federate, theRprLike);
    Rpr const m(*rti);
    m.publish(*rti);
    RTI::ObjectHandle const a = rti->registerObjectInstance(m.entity);
    RTI::ObjectHandle const b = rti->registerObjectInstance(m.entity, "B");
    RTI::ObjectHandle const c = rti->registerObjectInstance(m.entity);
    rti->deleteObjectInstance(b, "gone");
    EXPECT_TRUE(federate.asked.empty()) << "asked before a tick";
    rti->tick();
    EXPECT_EQ((std::vector<RTI::ObjectHandle>{a, c}), federate.asked);
    EXPECT_EQ((std::vector<RTI::ULong>{2, 2}), federate.sizes);
    federate.asked.clear();
    rti->tick();
    EXPECT_TRUE(federate.asked.empty()) << "an entity was asked for twice";
    rti->resignFederationExecution(RTI::DELETE_OBJECTS);
    EXPECT_EQ("", failureOf([&] { rti->destroyFederationExecution("Tick13"); }));
  });
}

// Which RPR classes the HLA 1.3 plug-in takes: the 2.0 draft 17 position where the object model declares both; a
// weapon interaction the object model lacks, or whose location parameter it lacks, is subscribed without a region
// (and said so at join), while a complete one, and every entity class, gets the subscribe region.
TEST(ImplicitDdm13RprClasses, WeaponInteractionsWithoutTheirLocationAreSubscribedPlainly) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("implicit13classes");
    ddmtest::PluginScope const plugin(dir, QOR_AUTODDM13_LIBRARY);
    daztest::Network const net;
    daztest::DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    std::string const noDetonation =
        "ImplicitDdm:: MunitionDetonation missing parameter. No Implicit DDM processing will be applied\n";
    std::string const noFire =
        "ImplicitDdm:: WeaponFire missing parameter. No Implicit DDM processing will be applied\n";
    std::string const subscribing = "DtImplicitDdmRtiAmbassador:: Subscribing with Implicit Region to: ";
    std::string const unsubscribing = "DtImplicitDdmRtiAmbassador:: Unsubscribing with Implicit Region from: ";
    struct Case {
      char const* federation;
      char const* fed;
      DtRprFomFormat_e format;
      std::vector<std::string> said;
      std::vector<std::string> unsaid;
      bool hasWeapons, detonationImplicit, fireImplicit;
    };
    for (Case const& c : {Case{"NoWeapons13",
                               "rprNoWeapons13.fed",
                               DtRprFom1,
                               {"ImplicitDdm:: FOM missing MunitionDetonation interaction.\n",
                                "ImplicitDdm:: FOM missing WeaponFire interaction.\n",
                                "ImplicitDdm:: Detected RPR 1.0 format\n", noDetonation, noFire},
                               {},
                               false,
                               false,
                               false},
                          Case{"NoDetonationLocation13",
                               "rprPartial13.fed",
                               DtRprFom2d17,
                               {"ImplicitDdm:: Detected RPR 2.0d17 format\n", noDetonation},
                               {"FOM missing", noFire},
                               true,
                               false,
                               true},
                          Case{"Complete13",
                               "rprLike13.fed",
                               DtRprFom1,
                               {"ImplicitDdm:: Detected RPR 1.0 format\n"},
                               {"FOM missing", noDetonation, noFire},
                               true,
                               true,
                               true}}) {
      SCOPED_TRACE(c.federation);
      CaptureNotify capture({&QORRti::DtWarn, &QORRti::DtInfo, &QORRti::DtVerbose, &QORRti::DtDebug}, 4);
      useSettings(dir, std::string(c.federation) + ".rid", settingsOf(net, 0, "(setqb RTI_notifyLevel 4)\n"));
      Recorder federate;
      std::unique_ptr<RTI::RTIambassador> rti =
          joinedTo(c.federation, "Reader", federate, std::string(QOR_IMPLICIT_DDM_DATA "/") + c.fed);
      DtImplicitDdmRtiAmbassador* implicit = implicitOf(*rti);
      ASSERT_NE(nullptr, implicit);
      ASSERT_NE(nullptr, implicit->decoder());
      DtUpdateInteractionDecoder const& decoder = *implicit->decoder();
      EXPECT_EQ(c.format, decoder.fomFormat());
      std::string const joined = capture.text();
      for (std::string const& line : c.said) EXPECT_NE(std::string::npos, joined.find(line)) << line << joined;
      for (std::string const& line : c.unsaid) EXPECT_EQ(std::string::npos, joined.find(line)) << line << joined;
      EXPECT_EQ(c.detonationImplicit, decoder.detonationLocationHandle() != DtDecoderCore::theInvalidHandle);
      EXPECT_EQ(c.detonationImplicit, decoder.mdFiringObjectIdHandle() != DtDecoderCore::theInvalidHandle);
      EXPECT_EQ(c.fireImplicit, decoder.fireLocationHandle() != DtDecoderCore::theInvalidHandle);
      EXPECT_EQ(c.fireImplicit, decoder.wfFiringObjectIdHandle() != DtDecoderCore::theInvalidHandle);

      struct Subscription {
        char const* name;
        bool present, implicit;
      };
      for (Subscription const& s :
           {Subscription{"MunitionDetonation", c.hasWeapons, c.detonationImplicit},
            Subscription{"WeaponFire", c.hasWeapons, c.fireImplicit}, Subscription{"RadioSignal", true, false}}) {
        if (!s.present) {
          EXPECT_NE(std::string::npos, failureOf([&] { rti->getInteractionClassHandle(s.name); }).find("NameNotFound"))
              << s.name;
          continue;
        }
        RTI::InteractionClassHandle const h = rti->getInteractionClassHandle(s.name);
        EXPECT_EQ(s.implicit, implicit->isImplicitDdmInteractionClass(h)) << s.name;
        capture.clear();
        rti->subscribeInteractionClass(h);
        std::string const subscribed = capture.text();
        EXPECT_EQ(s.implicit, subscribed.find(subscribing) != std::string::npos) << s.name << subscribed;
        if (s.implicit) EXPECT_NE(std::string::npos, subscribed.find(std::string(s.name) + "\n")) << subscribed;
        capture.clear();
        rti->unsubscribeInteractionClass(h);
        EXPECT_EQ(s.implicit, capture.contains(unsubscribing)) << s.name << capture.text();
      }
      RTI::ObjectClassHandle const entity = rti->getObjectClassHandle("BaseEntity.PhysicalEntity");
      capture.clear();
      rti->subscribeObjectClassAttributes(entity, *attributes({rti->getAttributeHandle("DamageState", entity)}));
      EXPECT_TRUE(capture.contains(subscribing)) << capture.text();
      EXPECT_TRUE(capture.contains("PhysicalEntity\n")) << capture.text();
      rti->resignFederationExecution(RTI::NO_ACTION);
      EXPECT_EQ("", failureOf([&] { rti->destroyFederationExecution(c.federation); }));
    }
  });
}

// Explicit normalization extents outside the 32-bit routing space are the API's internal error with the
// plug-in's text; bounds at the limits construct.
TEST(ImplicitDdm13Normalization, ExtentsOutsideTheSpaceAreAnInternalError) {
  struct Case {
    char const* name;
    DtNormalizedPoint lower, upper;
    bool refused;
  };
  std::uint64_t const top = 4294967294ull;
  Dt3dVectorDbl const min(0.0), max(1.0);
  for (Case const& c : {Case{"LowerZeroOnY", {1, 0, 1}, {100, 100, 100}, true},
                        Case{"UpperAboveTheTopOnX", {1, 1, 1}, {top + 1, top, top}, true},
                        Case{"AtTheLimits", {1, 1, 1}, {top, top, top}, false}}) {
    SCOPED_TRACE(c.name);
    try {
      DtDdmNormalization13(c.lower, c.upper, min, max, DtImplicitDdmDistributedRegion);
      EXPECT_FALSE(c.refused);
    } catch (RTI::RTIinternalError const& e) {
      EXPECT_TRUE(c.refused);
      EXPECT_STREQ("DtDdmNormalization:: Normalization Extents out of range.\n", e._reason);
    }
  }
}

}  // namespace

namespace {

// Waits, a bounded time, for a word of a partner program.
bool saidWithin(QorTest::PartnerProgram& partner, char word, double seconds) {
  for (int i = 0; i < static_cast<int>(seconds * 20) && !partner.hasSaid(word); ++i) ::usleep(50000);
  return partner.hasSaid(word);
}

// A federate of the 1516-2010 API in the same federation has no plug-in: its subscriptions without regions
// still see the entity wherever it is and the detonations it fires.
TEST(ImplicitDdm13Mixed, A1516e2010FederateSeesWhatItsSubscriptionsAsk) {
  QOR_RUN_IN_PRIVATE_NETNS({
    ::setenv("RTI_CONFIG", QOR_IMPLICIT_DDM_DATA, 1);
    QorTest::TempDir dir("implicit13mixed");
    ddmtest::PluginScope const plugin(dir, QOR_AUTODDM13_LIBRARY);
    daztest::Network const net;
    std::string const settings = settingsOf(net, 0);
    daztest::DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    Forked shooter(90, [&](int up, int down) { return runShooter(dir, settings, up, down); });
    ASSERT_TRUE(shooter.started());
    useSettings(dir, "creator.rid", settings);
    std::unique_ptr<RTI::RTIambassador> rti = createdAmbassador(theFederation, theRprLike);
    shooter.say('c');
    ASSERT_EQ('r', shooter.hear(40000)) << shooter.report(1000);
    QorTest::PartnerProgram partner("implicitddm_partner2010", {settings, theFederation});
    ASSERT_TRUE(saidWithin(partner, 'j', 30)) << partner.run->errors();
    EXPECT_TRUE(saidWithin(partner, 'u', 30)) << partner.run->errors();
    shooter.say('d');
    ASSERT_EQ('d', shooter.hear(10000));
    EXPECT_TRUE(saidWithin(partner, 'i', 30)) << partner.run->errors();
    partner.say('q');
    EXPECT_EQ(0, partner.run->waitForExit(30)) << partner.run->errors();
    shooter.say('q');
    EXPECT_EQ('q', shooter.hear(10000));
    EXPECT_EQ("", shooter.report());
    for (int i = 0; i < 40 && !failureOf([&] { rti->destroyFederationExecution(theFederation); }).empty(); ++i)
      ::usleep(100000);
  });
}

}  // namespace
