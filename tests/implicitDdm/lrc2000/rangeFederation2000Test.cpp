// Two federate processes written to the 1516-2000 API with no DDM call, each with the implicit-DDM plug-in
// loaded from plugins.xml, through a real dorazad in a private network namespace: the sensor federate receives
// nothing of the other's entity while it has no entity of its own, discovers it and reflects its updates once its
// own entity comes within sensor range, and stops receiving them when it moves away; a detonation fired by the
// other's named entity reaches it only while it is near. Its subscribe extents are recycled as entities come and
// go, its records go with deletion and resign, and a plug-in that cannot prepare itself leaves no federate joined.
#include <QOR/qzutil/qzPrint.h>
#include <RTI/RTI1516.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "RTIambassadorImpl1516.h"
#include "ambassador1516.h"
#include "captureNotify.h"
#include "childReport.h"
#include "dorazad1516.h"
#include "dorazadFederation.h"
#include "federateSteps.h"
#include "federation1516.h"
#include "handleHelper.h"
#include "partnerProgram.h"
#include "pluginFixture.h"
#include "privateNetns.h"
#include "region.h"
#include "tempDir.h"

namespace {

using namespace QorTest::steps;
using namespace fed1516;
using QorTest::readReport;

std::wstring const theFederation = L"Implicit2000";
std::wstring const theRprLike = L"" QOR_IMPLICIT_DDM_DATA "/rprLike2000.xml";
std::wstring const theNoEntities = L"" QOR_VEHICLES_2000;
// Each awaited event comes within this on a loaded machine; the shooter's life is bounded beyond all of them.
int const theEventSeconds = 60;
unsigned const theShooterLife = 250;

// The sensor's entity, and points near it (within the default sensor range of 100 m) and far from it.
double const theBx = 1000000.0, theBy = 2000000.0, theBz = 3000000.0;
std::string const theSensorPlace = ddmtest::worldLocation(theBx, theBy, theBz);
std::string const theNear = ddmtest::worldLocation(theBx + 50.0, theBy, theBz);
std::string const theFar = ddmtest::worldLocation(theBx + 500000.0, theBy, theBz);
std::string const theNearFar = ddmtest::worldLocation(theBx + 500050.0, theBy, theBz);

struct Case {
  char const* name;
  int model;
  // The sensor's own entity moves to the other one and back, else the other one comes and goes.
  bool sensorMoves;
  // The sensor places its entity before it subscribes, and does not move it afterwards.
  bool subscribesLate = false;
  // Once the other entity's updates arrive, the sensor unsubscribes the entity class.
  bool unsubscribes = false;
};

std::ostream& operator<<(std::ostream& out, Case const& c) { return out << c.name; }

std::wstring settingsOf(daztest::Network const& net, int model) {
  return daztest::federateSettings(false, std::string(), net) +
         L" (setqb RTI_dataDistMgmt 1) (setqb RTI_addressDelay 0.2) (setqb RTI_notifyLevel 3)"
         L" (setqb RTI_fomDataTransportTypeControl 2)"
         L" (setqb RTI_minChannelAddr \"239.18.2.1\") (setqb RTI_maxChannelAddr \"239.18.2.9\")"
         L" (setqb RTI_processingModel " +
         std::to_wstring(model) + L")";
}

struct Rpr {
  explicit Rpr(rti1516::RTIambassador& rti)
      : entity(rti.getObjectClassHandle(L"BaseEntity")),
        location(rti.getAttributeHandle(entity, L"WorldLocation")),
        identifier(rti.getAttributeHandle(entity, L"EntityIdentifier")),
        detonation(rti.getInteractionClassHandle(L"MunitionDetonation")),
        detonationLocation(rti.getParameterHandle(detonation, L"DetonationLocation")),
        firing(rti.getParameterHandle(detonation, L"FiringObjectIdentifier")) {}
  rti1516::ObjectClassHandle entity;
  rti1516::AttributeHandle location, identifier;
  rti1516::InteractionClassHandle detonation;
  rti1516::ParameterHandle detonationLocation, firing;

  void publish(rti1516::RTIambassador& rti) const {
    rti.publishObjectClassAttributes(entity, {location, identifier});
    rti.publishInteractionClass(detonation);
  }
  void subscribe(rti1516::RTIambassador& rti) const {
    rti.subscribeObjectClassAttributes(entity, {location, identifier});
    rti.subscribeInteractionClass(detonation);
  }
  void declare(rti1516::RTIambassador& rti) const {
    publish(rti);
    subscribe(rti);
  }
  rti1516::ObjectInstanceHandle registerNamed(rti1516::RTIambassador& rti, Recorder& federate,
                                              std::wstring const& name) const {
    rti.reserveObjectInstanceName(name);
    evokeUntil(rti, [&] { return federate.has("reserved " + narrow(name)); });
    return rti.registerObjectInstance(entity, name);
  }
};

DtImplicitDdmRtiAmbassador* implicitOf(rti1516::RTIambassador& rti);

// The entity's federate, in the child: updates its tank every 50 ms, far from the sensor's entity until told
// 'n' (near) or 'f' (far); on 'd' fires a detonation named by the tank, on 'x' one named by an instance nobody
// registered; ends on 'q'. Each word is answered once it took effect.
std::string runShooter(std::wstring const& settings, int toParent, int fromParent) {
  std::string failures;
  auto const check = QorTest::checkInto(failures);
  Recorder federate;
  auto rti = ambassador(settings, 20);
  if (hear(fromParent, theEventSeconds * 1000) != 'c') return "the federation was never created";
  rti->joinFederationExecution(L"Shooter", theFederation, federate);
  QORRti::DtStoreNotifyLevel(1);
  Rpr const m(*rti);
  m.declare(*rti);
  rti1516::ObjectInstanceHandle const tank = m.registerNamed(*rti, federate, L"TankA");
  std::string here = theFar;
  say(toParent, 'r');
  for (int round = 0; round < 4000; ++round) {
    rti->updateAttributeValues(tank, {{m.location, QorTest::steps::data(here)}, {m.identifier, data("A")}},
                               data("upd"));
    char const word = hear(fromParent, 0);
    if (word == 'n' || word == 'f') here = word == 'n' ? theNear : theFar;
    if (word == 'd' || word == 'x')
      rti->sendInteraction(
          m.detonation,
          {{m.detonationLocation, QorTest::steps::data(here)}, {m.firing, data(word == 'd' ? "TankA" : "Nobody")}},
          data(word == 'd' ? "boom" : "stray"));
    if (word != 0) say(toParent, word);
    if (word == 'q') break;
    evokeFor(*rti, 0.05);
  }
  rti->resignFederationExecution(rti1516::DELETE_OBJECTS);
  check(true, "");
  return failures;
}

std::size_t arrivalsTagged(Recorder const& federate, std::string const& tag) {
  std::size_t n = 0;
  for (auto const& line : federate.arrivalsNow())
    if (line.compare(0, tag.size() + 1, tag + ":") == 0) ++n;
  return n;
}

DtImplicitDdmRtiAmbassador* implicitOf(rti1516::RTIambassador& rti) {
  auto* outer = dynamic_cast<DtRTIambassador*>(&rti);
  return outer ? dynamic_cast<DtImplicitDdmRtiAmbassador*>(outer->getImplementation()) : nullptr;
}

// Opens the plug-in's region maker to the test; called on the real ambassador of a joined federate.
struct RegionMaker : DtImplicitDdmRtiAmbassador {
  using DtImplicitDdmRtiAmbassador::createPointRegion;
};

// A point region made at a geocentric position sits, on each implicit dimension, where the normalization of the
// joined plug-in's space puts that position.
void expectGeocentricPointRegion(rti1516::RTIambassador& rti, DtImplicitDdmRtiAmbassador& implicit) {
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
  rti1516::RegionHandle (DtImplicitDdmRtiAmbassador::*const make)(Dt3dVectorDbl const&) =
      &RegionMaker::createPointRegion;
  rti1516::RegionHandle const region = (implicit.*make)(position);
  wchar_t const* const names[] = {L"HLA_X", L"HLA_Y", L"HLA_Z"};
  for (int i = 0; i < 3; ++i) {
    rti1516::RangeBounds const b = rti.getRangeBounds(region, rti.getDimensionHandle(names[i]));
    EXPECT_EQ(expected[i], b.getLowerBound()) << narrow(names[i]);
    EXPECT_EQ(expected[i] + 1, b.getUpperBound()) << narrow(names[i]);
  }
  EXPECT_FALSE(DtNormalizedPoint(std::uint64_t(0)) == expected) << "the position fell on the corner of the space";
  rti.deleteRegion(region);
}

wchar_t const* const theDimensions[] = {L"HLA_X", L"HLA_Y", L"HLA_Z"};

// The committed bounds of each of the instance's regions hold the box its last decoded position needs, grown by
// the region margin on each side (a point, update range 0, is the one cell at it); gives the subscribe extent's.
// Before a subscription uses the subscribe region its commits wait, so then its extent is not checked.
DtImplicitDdmBox expectCentred(DtImplicitDdmRtiAmbassador& implicit, rti1516::RTIambassador& rti,
                               rti1516::ObjectInstanceHandle object, std::string const& when, bool subscribed) {
  DtImplicitDdmBox committed{DtNormalizedPoint(std::uint64_t(0)), DtNormalizedPoint(std::uint64_t(0))};
  DtImplicitDdmRegionInfo const* record = implicit.regionInfo(rti1516::makeObjectInstanceHandleImpl(object));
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
  } const regions[] = {{"update", record->myUpdateRegion, 0, d.updateRegionRadius()},
                       {"interaction", record->myInteractionRegion, 0, d.interactionRegionRadius()},
                       {"subscribe", implicit.subscribeRegion(),
                        static_cast<unsigned long>(record->mySubscribeExtentIndex), d.subscriptionRegionRadius()}};
  for (auto const& r : regions) {
    DtImplicitDdmBox const want = DtImplicitDdmGrownBox(n, p.regionMargin(), at - r.radius, at + r.radius);
    for (int i = 0; i < 3; ++i) {
      unsigned long const dimension = rti1516::makeDimensionHandleImpl(rti.getDimensionHandle(theDimensions[i]));
      std::uint64_t const lower = r.region->getRangeLowerBound(r.extent, dimension);
      std::uint64_t const upper = r.region->getRangeUpperBound(r.extent, dimension);
      if (subscribed || r.region != implicit.subscribeRegion()) {
        EXPECT_EQ(want.lo[i], lower) << when << ": " << r.name << " " << narrow(theDimensions[i]);
        EXPECT_EQ(want.hi[i] > want.lo[i] ? want.hi[i] : want.lo[i] + 1, upper)
            << when << ": " << r.name << " " << narrow(theDimensions[i]);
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

// The committed bounds of the instance's subscribe extent.
DtImplicitDdmBox subscribeExtent(DtImplicitDdmRtiAmbassador& implicit, rti1516::RTIambassador& rti,
                                 rti1516::ObjectInstanceHandle object) {
  DtImplicitDdmBox box{DtNormalizedPoint(std::uint64_t(0)), DtNormalizedPoint(std::uint64_t(0))};
  DtImplicitDdmRegionInfo const* record = implicit.regionInfo(rti1516::makeObjectInstanceHandleImpl(object));
  if (!record || record->mySubscribeExtentIndex < 0) {
    ADD_FAILURE() << "the instance has no subscribe extent";
    return box;
  }
  for (int i = 0; i < 3; ++i) {
    unsigned long const dimension = rti1516::makeDimensionHandleImpl(rti.getDimensionHandle(theDimensions[i]));
    box.lo[i] = implicit.subscribeRegion()->getRangeLowerBound(record->mySubscribeExtentIndex, dimension);
    box.hi[i] = implicit.subscribeRegion()->getRangeUpperBound(record->mySubscribeExtentIndex, dimension);
  }
  return box;
}

class RangeFederation2000 : public testing::TestWithParam<Case> {};

void runSensor(Case const& c);

TEST_P(RangeFederation2000, SensorFederateReceivesOnlyWhatIsInRange) {
  Case const c = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    try {
      runSensor(c);
    } catch (rti1516::Exception const& e) {
      ADD_FAILURE() << "the sensor federate failed: " << narrow(e.what());
    }
  });
}

void runSensor(Case const& c) {
  {
    // Each federate reads the object model itself, found by its name under RTI_CONFIG.
    ::setenv("RTI_CONFIG", QOR_IMPLICIT_DDM_DATA, 1);
    QorTest::TempDir dir;
    ddmtest::PluginScope const plugin(dir, QOR_AUTODDM2000_LIBRARY);
    daztest::Network const net = daztest::patientNetwork();
    std::wstring const settings = settingsOf(net, c.model);
    daztest::DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.startedWithin(theEventSeconds)) << dorazad.log();
    QorTest::ForkedFederate forked;
    ASSERT_TRUE(
        QorTest::startForked(forked, theShooterLife, [&](int up, int down) { return runShooter(settings, up, down); }));
    QorTest::ForkedReaper reaper{forked, forked};
    auto const shooter = [&] { return readReport(forked.result[0], "shooter", theEventSeconds * 1000); };

    Recorder federate;
    std::unique_ptr<rti1516::RTIambassador> rti;
    {
      CaptureNotify capture({&QORRti::DtWarn, &QORRti::DtVerbose}, 3);
      rti = ambassador(settings, 20);
      rti->createFederationExecution(theFederation, theRprLike, L"HLAfloat64Time");
      rti->joinFederationExecution(L"Sensor", theFederation, federate);
      std::string const text = capture.text();
      EXPECT_NE(std::string::npos, text.find("Loading range-based Implicit DDM Plugin (1516)\n"));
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
    expectGeocentricPointRegion(*rti, *implicit);
    say(forked.down[1], 'c');
    Rpr const m(*rti);
    if (c.subscribesLate)
      m.publish(*rti);
    else
      m.declare(*rti);
    ASSERT_EQ('r', heard(*rti, forked.up[0], theEventSeconds)) << shooter();

    // No entity of its own: its subscribe region overlaps nothing.
    evokeFor(*rti, 1.5);
    EXPECT_FALSE(federate.knows("TankA"));
    EXPECT_EQ(0u, arrivalsTagged(federate, "upd"));

    // Its own entity, with the other one far away: still nothing.
    rti1516::ObjectInstanceHandle const tank = m.registerNamed(*rti, federate, L"TankB");
    DtImplicitDdmBox const registered = subscribeExtent(*implicit, *rti, tank);
    rti->updateAttributeValues(tank, {{m.location, data(theSensorPlace)}}, data("mine"));
    // The first update moves every region to the entity at once; the subscribe region's commit waits for the
    // first subscription that uses it.
    bool const subscribed = !c.subscribesLate;
    DtImplicitDdmBox placed = expectCentred(*implicit, *rti, tank, "first update", subscribed);
    if (!subscribed)
      EXPECT_TRUE(sameBox(registered, placed)) << "the subscribe region was committed before a subscription used it";
    // A move of less than twice the margin times the sensor range keeps the extent where it is.
    rti->updateAttributeValues(tank, {{m.location, data(ddmtest::worldLocation(theBx + 400.0, theBy, theBz))}},
                               data("mine"));
    EXPECT_TRUE(sameBox(placed, subscribeExtent(*implicit, *rti, tank)))
        << "a small move re-centred the subscribe extent";
    rti->updateAttributeValues(tank, {{m.location, data(theSensorPlace)}}, data("mine"));
    // A subscription made after the entity took its place commits the subscribe region where the entity is.
    if (c.subscribesLate) {
      m.subscribe(*rti);
      placed = expectCentred(*implicit, *rti, tank, "late subscription", true);
    }
    evokeFor(*rti, 1.0);
    EXPECT_FALSE(federate.knows("TankA"));
    EXPECT_EQ(0u, arrivalsTagged(federate, "upd"));

    // The other entity within range: discovery, updates and its detonations.
    auto const come = [&] {
      if (c.sensorMoves) {
        rti->updateAttributeValues(tank, {{m.location, data(theNearFar)}}, data("mine"));
        return;
      }
      say(forked.down[1], 'n');
      ASSERT_EQ('n', heard(*rti, forked.up[0]));
    };
    auto const go = [&] {
      if (c.sensorMoves) {
        rti->updateAttributeValues(tank, {{m.location, data(theSensorPlace)}}, data("mine"));
        return;
      }
      say(forked.down[1], 'f');
      ASSERT_EQ('f', heard(*rti, forked.up[0]));
    };
    come();
    if (c.sensorMoves) {
      EXPECT_FALSE(sameBox(placed, expectCentred(*implicit, *rti, tank, "far move", true)));
    }
    EXPECT_TRUE(evokeUntil(
        *rti, [&] { return federate.knows("TankA") && arrivalsTagged(federate, "upd") >= 3; }, theEventSeconds))
        << shooter();
    say(forked.down[1], 'd');
    ASSERT_EQ('d', heard(*rti, forked.up[0]));
    EXPECT_TRUE(evokeUntil(
        *rti, [&] { return arrivalsTagged(federate, "boom") == 1; }, theEventSeconds))
        << "the detonation of a near entity did not arrive";

    if (c.unsubscribes) {
      // Unsubscribing the class takes it off the subscribe region too: no update of the near entity follows.
      rti->unsubscribeObjectClass(m.entity);
      evokeFor(*rti, 1.0);
      std::size_t const before = arrivalsTagged(federate, "upd");
      evokeFor(*rti, 1.5);
      EXPECT_EQ(before, arrivalsTagged(federate, "upd")) << "updates kept coming after the class was unsubscribed";
      // Subscribed again, the near entity's updates come back.
      m.subscribe(*rti);
      std::size_t const again = arrivalsTagged(federate, "upd");
      EXPECT_TRUE(evokeUntil(
          *rti, [&] { return arrivalsTagged(federate, "upd") >= again + 3; }, theEventSeconds))
          << "updates did not come back after the class was subscribed again";
    }

    // The decoder copies each value it reads into a buffer that grows to exactly the largest value and no further.
    if (c.model == 0 && !c.sensorMoves && !c.subscribesLate && !c.unsubscribes) {
      ASSERT_NE(nullptr, implicit->decoder());
      EXPECT_EQ(DtDecoderCore::theDefaultBufferSize, implicit->decoder()->decodeBufferCapacity());
      for (std::size_t const size : {std::size_t(2000), std::size_t(1500)})
        rti->sendInteraction(m.detonation,
                             {{m.detonationLocation, data(theSensorPlace)}, {m.firing, data(std::string(size, 'n'))}},
                             data("long"));
      EXPECT_EQ(2000u, implicit->decoder()->decodeBufferCapacity());

      // What the decoders say names the classes, attributes and parameters.
      // The plug-in hands its decoders only implicit classes; a decoder of the joined plug-in shows the others.
      rti1516::ObjectClassHandle const weather = rti->getObjectClassHandle(L"EnvironmentObject");
      rti1516::InteractionClassHandle const radio = rti->getInteractionClassHandle(L"RadioSignal");
      DtUpdateInteractionDecoder const& joined = *implicit->decoder();
      DtRprFomUpdateInteractionDecoder probe(implicit, nullptr, joined.fomFormat(), joined.objectLocationHandle(),
                                             joined.detonationLocationHandle(), joined.fireLocationHandle(),
                                             joined.mdFiringObjectIdHandle(), joined.wfFiringObjectIdHandle());
      EXPECT_FALSE(probe.objectClassCanBeDecoded(rti1516::makeObjectClassHandleImpl(weather)));
      EXPECT_TRUE(probe.objectClassCanBeDecoded(rti1516::makeObjectClassHandleImpl(m.entity)));
      EXPECT_FALSE(probe.interactionClassCanBeDecoded(rti1516::makeInteractionClassHandleImpl(radio)));
      EXPECT_TRUE(probe.interactionClassCanBeDecoded(rti1516::makeInteractionClassHandleImpl(m.detonation)));
      std::string said;
      {
        CaptureNotify capture({&QORRti::DtDebug}, 4);
        EXPECT_FALSE(probe.decodeUpdate(rti1516::makeObjectClassHandleImpl(weather), {}));
        EXPECT_FALSE(probe.decodeInteraction(rti1516::makeInteractionClassHandleImpl(radio), {}));
        rti->updateAttributeValues(tank, {{m.identifier, data("B")}}, data("mine"));
        rti->sendInteraction(m.detonation, {{m.detonationLocation, data(theSensorPlace)}, {m.firing, data("")}},
                             data("anonymous"));
        said = capture.text();
      }
      QORRti::DtStoreNotifyLevel(1);
      for (std::string const& line :
           {"DtRprFomUpdateInteractionDecoder:: Update is not for BaseEntity. Type: " +
                narrow(rti->getObjectClassName(weather)) + "\n",
            "DtRprFomUpdateInteractionDecoder:: Interaction is not MunitionDetonation or WeaponFire. Type: " +
                narrow(rti->getInteractionClassName(radio)) + "\n",
            std::string("DtRprFomUpdateInteractionDecoder:: Attribute handle WorldLocation not present; aborting "
                        "decode.\n"),
            std::string("DtRprFomUpdateInteractionDecoder:: Parameter handle FiringObjectIdentifier not present; "
                        "aborting decode.\n")})
        EXPECT_NE(std::string::npos, said.find(line)) << line << "in:\n" << said;
      DtImplicitDdmRegionInfo const* record = implicit->regionInfo(rti1516::makeObjectInstanceHandleImpl(tank));
      ASSERT_TRUE(record && record->myObjectDecoder);
      {
        CaptureNotify capture({&QORRti::DtInfo}, 2);
        record->myObjectDecoder->print();
        said = capture.text();
      }
      QORRti::DtStoreNotifyLevel(1);
      std::string const head = "Decoded Update:\nClass: " + narrow(rti->getObjectClassName(m.entity)) + "\nPosition: ";
      EXPECT_EQ(0u, said.find(head)) << said;
      EXPECT_EQ(3, std::count(said.begin() + std::min(head.size(), said.size()), said.end(), ' ')) << said;
      EXPECT_EQ('\n', said.empty() ? 0 : said.back()) << said;
    }

    // Away again: its updates and detonations stop; an interaction naming nobody goes out without a region.
    go();
    evokeFor(*rti, 1.0);
    std::size_t const settled = arrivalsTagged(federate, "upd");
    evokeFor(*rti, 1.5);
    EXPECT_EQ(settled, arrivalsTagged(federate, "upd")) << "updates kept coming after the entity moved away";
    say(forked.down[1], 'd');
    ASSERT_EQ('d', heard(*rti, forked.up[0]));
    say(forked.down[1], 'x');
    ASSERT_EQ('x', heard(*rti, forked.up[0]));
    EXPECT_TRUE(evokeUntil(
        *rti, [&] { return arrivalsTagged(federate, "stray") == 1; }, theEventSeconds))
        << "a detonation without a known firing entity must go out without a region";
    EXPECT_EQ(1u, arrivalsTagged(federate, "boom")) << "the far entity's detonation arrived";

    // Extents: the tank holds 1; they are handed out and taken back last-freed-first.
    DtImplicitDdmRegionInfo const* own = implicit->regionInfo(rti1516::makeObjectInstanceHandleImpl(tank));
    ASSERT_NE(nullptr, own);
    EXPECT_EQ(1, own->mySubscribeExtentIndex);
    auto extentOf = [&](rti1516::ObjectInstanceHandle h) {
      DtImplicitDdmRegionInfo const* r = implicit->regionInfo(rti1516::makeObjectInstanceHandleImpl(h));
      return r ? r->mySubscribeExtentIndex : -2;
    };
    rti1516::ObjectInstanceHandle const e1 = rti->registerObjectInstance(m.entity);
    rti1516::ObjectInstanceHandle const e2 = rti->registerObjectInstance(m.entity);
    EXPECT_EQ(2, extentOf(e1));
    EXPECT_EQ(3, extentOf(e2));
    rti->deleteObjectInstance(e1, data(""));
    EXPECT_EQ(std::vector<std::uint64_t>{2}, implicit->freeExtentIndices());
    rti1516::ObjectInstanceHandle const e3 = rti->registerObjectInstance(m.entity);
    EXPECT_EQ(2, extentOf(e3));
    rti->deleteObjectInstance(e2, data(""));
    rti->deleteObjectInstance(e3, data(""));
    rti1516::ObjectInstanceHandle const e4 = rti->registerObjectInstance(m.entity);
    EXPECT_EQ(2, extentOf(e4));
    EXPECT_EQ(4u, implicit->subscribeRegion()->getNumberOfExtents());
    EXPECT_EQ(2u, implicit->recordCount());
    // The name goes with its instance.
    EXPECT_EQ(1u, implicit->namedCount());
    rti->deleteObjectInstance(tank, data(""));
    EXPECT_EQ(0u, implicit->namedCount());
    EXPECT_EQ(1u, implicit->recordCount());

    say(forked.down[1], 'q');
    ASSERT_EQ('q', heard(*rti, forked.up[0]));
    EXPECT_EQ("", shooter());
    rti->resignFederationExecution(rti1516::DELETE_OBJECTS);
    EXPECT_EQ(0u, implicit->recordCount());
    destroyOnceResigned(*rti, theFederation);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, RangeFederation2000,
                         testing::Values(Case{"OtherComesModel0", 0, false}, Case{"SensorGoesModel0", 0, true},
                                         Case{"OtherComesModel2", 2, false}, Case{"SensorGoesModel3", 3, true},
                                         Case{"SubscribesLateModel0", 0, false, true},
                                         Case{"SubscribesLateModel3", 3, false, true},
                                         Case{"UnsubscribesModel0", 0, false, false, true}),
                         [](testing::TestParamInfo<Case> const& info) { return std::string(info.param.name); });

// A federate of the 1516-2010 API in the same federation has no plug-in: its subscriptions without regions
// still see the entity wherever it is and the detonations it fires.
TEST(ImplicitDdm2000Mixed, A1516e2010FederateSeesWhatItsSubscriptionsAsk) {
  QOR_RUN_IN_PRIVATE_NETNS({
    ::setenv("RTI_CONFIG", QOR_IMPLICIT_DDM_DATA, 1);
    QorTest::TempDir dir;
    ddmtest::PluginScope const plugin(dir, QOR_AUTODDM2000_LIBRARY);
    daztest::Network const net;
    std::wstring const settings = settingsOf(net, 0);
    daztest::DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    ASSERT_TRUE(dorazad.ready()) << dorazad.log();
    QorTest::ForkedFederate forked;
    ASSERT_TRUE(QorTest::startForked(forked, 90, [&](int up, int down) { return runShooter(settings, up, down); }));
    QorTest::ForkedReaper reaper{forked, forked};
    auto rti = ambassador(settings, 20);
    rti->createFederationExecution(theFederation, theRprLike, L"HLAfloat64Time");
    say(forked.down[1], 'c');
    ASSERT_EQ('r', hear(forked.up[0], 30000)) << readReport(forked.result[0], "shooter", 1000);
    QorTest::PartnerProgram partner("implicitddm_partner2010", {narrow(settings), narrow(theFederation)});
    auto const saidWithin = [&](char w, double seconds) {
      for (int i = 0; i < static_cast<int>(seconds * 20); ++i) {
        if (partner.hasSaid(w)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
      return partner.hasSaid(w);
    };
    ASSERT_TRUE(saidWithin('j', 30)) << partner.run->errors();
    EXPECT_TRUE(saidWithin('u', 30)) << partner.run->errors();
    say(forked.down[1], 'd');
    ASSERT_EQ('d', hear(forked.up[0], 10000));
    EXPECT_TRUE(saidWithin('i', 30)) << partner.run->errors();
    partner.say('q');
    EXPECT_EQ(0, partner.run->waitForExit(30)) << partner.run->errors();
    say(forked.down[1], 'q');
    EXPECT_EQ('q', hear(forked.up[0], 10000));
    EXPECT_EQ("", readReport(forked.result[0], "shooter", 10000));
    destroyOnceResigned(*rti, theFederation);
  });
}

// A plug-in that cannot prepare itself (an object model without BaseEntity, regions switched off) takes the join
// back and gives the federate one clear error, not a fatal stop or a half-prepared federate.
TEST(ImplicitDdm2000Failure, APluginThatCannotPrepareLeavesNoFederateJoined) {
  QOR_RUN_IN_PRIVATE_NETNS({
    ::setenv("RTI_CONFIG", QOR_IMPLICIT_DDM_DATA, 1);
    QorTest::TempDir dir;
    ddmtest::PluginScope const plugin(dir, QOR_AUTODDM2000_LIBRARY);
    daztest::Network const net;
    daztest::DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    ASSERT_TRUE(dorazad.ready()) << dorazad.log();
    struct Case {
      wchar_t const* federation;
      std::wstring fdd;
      std::wstring extra;
      wchar_t const* reason;
    };
    // A parameter file that mistypes a class: filtering its objects is not silently dropped.
    auto paramsFile = [&](char const* name, char const* physical) {
      std::string const path = dir.file(name, std::string("(RTI-setObjectSensorRange \"BaseEntity\" 500.0)\n") +
                                                  "(RTI-setObjectUpdateRange \"" + physical + "\" 10.0)\n");
      return L" (setqb RTI_implicitDdmParamsFile \"" + std::wstring(path.begin(), path.end()) + L"\")";
    };
    for (Case const& c :
         {Case{L"NoEntities2000", theNoEntities, L"", L""},
          Case{L"NoRegions2000", theRprLike,
               L" (setqb RTI_dataDistMgmt 0) (setqb RTI_throwExceptionForDisabledService 0)",
               L"Implicit DDM failed to create subscribe region.\n"},
          // The LRC's own refusal of the region services, named after the plug-in's failure.
          Case{L"DisabledRegions2000", theRprLike,
               L" (setqb RTI_dataDistMgmt 0) (setqb RTI_throwExceptionForDisabledService 1)", L"createRegion disabled"},
          Case{L"MistypedClass2000", theRprLike, paramsFile("mistyped.wix", "BaseEntity.PhysicalEntty"),
               L"NameNotFound"}}) {
      Recorder federate;
      auto rti = ambassador(settingsOf(net, 0) + c.extra, 20);
      rti->createFederationExecution(c.federation, c.fdd, L"HLAfloat64Time");
      try {
        rti->joinFederationExecution(L"Sensor", c.federation, federate);
        ADD_FAILURE() << "the join succeeded in " << narrow(c.federation);
      } catch (rti1516::RTIinternalError const& e) {
        EXPECT_NE(std::wstring::npos, e.what().find(L"Implicit DDM plugin initialization failed")) << narrow(e.what());
        EXPECT_NE(std::wstring::npos, e.what().find(c.reason)) << narrow(e.what());
      }
      EXPECT_THROW(rti->resignFederationExecution(rti1516::NO_ACTION), rti1516::FederateNotExecutionMember);
      EXPECT_NO_THROW(rti->destroyFederationExecution(c.federation)) << narrow(c.federation);
    }
    // The same file with the class named right joins.
    Recorder federate;
    auto rti = ambassador(settingsOf(net, 0) + paramsFile("named.wix", "BaseEntity.PhysicalEntity"), 20);
    rti->createFederationExecution(L"NamedClass2000", theRprLike, L"HLAfloat64Time");
    EXPECT_NO_THROW(rti->joinFederationExecution(L"Sensor", L"NamedClass2000", federate));
    EXPECT_NO_THROW(rti->resignFederationExecution(rti1516::NO_ACTION));
    EXPECT_NO_THROW(rti->destroyFederationExecution(L"NamedClass2000"));
  });
}

// An object model that declares no dimension: with the plug-in every attribute of every object class and every
// interaction class, inside the entity and weapon classes or not, has exactly the three position dimensions.
TEST(ImplicitDdm2000ObjectModel, EveryClassHasExactlyThePositionDimensions) {
  QOR_RUN_IN_PRIVATE_NETNS({
    ::setenv("RTI_CONFIG", QOR_IMPLICIT_DDM_DATA, 1);
    QorTest::TempDir dir;
    ddmtest::PluginScope const plugin(dir, QOR_AUTODDM2000_LIBRARY);
    daztest::Network const net;
    daztest::DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    ASSERT_TRUE(dorazad.ready()) << dorazad.log();
    Recorder federate;
    auto rti = ambassador(settingsOf(net, 0), 20);
    rti->createFederationExecution(L"Dimensions2000", theRprLike, L"HLAfloat64Time");
    rti->joinFederationExecution(L"Reader", L"Dimensions2000", federate);
    rti1516::DimensionHandleSet position;
    for (wchar_t const* name : theDimensions) position.insert(rti->getDimensionHandle(name));
    EXPECT_EQ(3u, position.size());
    struct Attribute {
      wchar_t const* objectClass;
      wchar_t const* attribute;
    };
    for (Attribute const& a :
         {Attribute{L"HLAobjectRoot", L"HLAprivilegeToDeleteObject"}, Attribute{L"BaseEntity", L"WorldLocation"},
          Attribute{L"BaseEntity", L"EntityIdentifier"}, Attribute{L"BaseEntity.PhysicalEntity", L"DamageState"},
          Attribute{L"BaseEntity.PhysicalEntity", L"WorldLocation"}, Attribute{L"EnvironmentObject", L"Weather"}}) {
      rti1516::ObjectClassHandle const c = rti->getObjectClassHandle(a.objectClass);
      EXPECT_TRUE(position == rti->getAvailableDimensionsForClassAttribute(c, rti->getAttributeHandle(c, a.attribute)))
          << narrow(a.objectClass) << "." << narrow(a.attribute);
    }
    for (wchar_t const* name : {L"HLAinteractionRoot", L"MunitionDetonation", L"WeaponFire", L"RadioSignal"})
      EXPECT_TRUE(position == rti->getAvailableDimensionsForInteractionClass(rti->getInteractionClassHandle(name)))
          << narrow(name);
    rti->resignFederationExecution(rti1516::NO_ACTION);
    destroyOnceResigned(*rti, L"Dimensions2000");
  });
}

// Which RPR classes the plug-in takes: the 2.0 draft 17 position where the object model declares both; a weapon
// interaction the object model lacks, or whose location parameter it lacks, is subscribed without a region (and
// said so at join), while a complete one, and every entity class, gets the subscribe region.
TEST(ImplicitDdm2000RprClasses, WeaponInteractionsWithoutTheirLocationAreSubscribedPlainly) {
  QOR_RUN_IN_PRIVATE_NETNS({
    ::setenv("RTI_CONFIG", QOR_IMPLICIT_DDM_DATA, 1);
    QorTest::TempDir dir;
    ddmtest::PluginScope const plugin(dir, QOR_AUTODDM2000_LIBRARY);
    daztest::Network const net;
    daztest::DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    ASSERT_TRUE(dorazad.ready()) << dorazad.log();
    std::string const noDetonation =
        "ImplicitDdm:: MunitionDetonation missing parameter. "
        "No Implicit DDM processing will be applied\n";
    std::string const noFire =
        "ImplicitDdm:: WeaponFire missing parameter. No Implicit DDM processing will be applied\n";
    std::string const subscribing = "DtImplicitDdmRtiAmbassador:: Subscribing with Implicit Region to: ";
    std::string const unsubscribing = "DtImplicitDdmRtiAmbassador:: Unsubscribing with Implicit Region from: ";
    struct Case {
      wchar_t const* federation;
      wchar_t const* fdd;
      DtRprFomFormat_e format;
      std::vector<std::string> said;
      std::vector<std::string> unsaid;
      // Which of MunitionDetonation and WeaponFire the object model has, and which get the region.
      bool hasWeapons, detonationImplicit, fireImplicit;
    };
    for (Case const& c : {Case{L"NoWeapons2000",
                               L"rprNoWeapons2000.xml",
                               DtRprFom1,
                               {"ImplicitDdm:: FOM missing MunitionDetonation interaction.\n",
                                "ImplicitDdm:: FOM missing WeaponFire interaction.\n",
                                "ImplicitDdm:: Detected RPR 1.0 format\n", noDetonation, noFire},
                               {},
                               false,
                               false,
                               false},
                          Case{L"NoDetonationLocation2000",
                               L"rprPartial2000.xml",
                               DtRprFom2d17,
                               {"ImplicitDdm:: Detected RPR 2.0d17 format\n", noDetonation},
                               {"FOM missing", noFire},
                               true,
                               false,
                               true},
                          Case{L"Complete2000",
                               L"rprLike2000.xml",
                               DtRprFom1,
                               {"ImplicitDdm:: Detected RPR 1.0 format\n"},
                               {"FOM missing", noDetonation, noFire},
                               true,
                               true,
                               true}}) {
      SCOPED_TRACE(narrow(c.federation));
      CaptureNotify capture({&QORRti::DtWarn, &QORRti::DtInfo, &QORRti::DtVerbose, &QORRti::DtDebug}, 4);
      Recorder federate;
      auto rti = ambassador(settingsOf(net, 0) + L" (setqb RTI_notifyLevel 4)", 20);
      rti->createFederationExecution(c.federation, std::wstring(L"" QOR_IMPLICIT_DDM_DATA L"/") + c.fdd,
                                     L"HLAfloat64Time");
      rti->joinFederationExecution(L"Reader", c.federation, federate);
      DtImplicitDdmRtiAmbassador* implicit = implicitOf(*rti);
      ASSERT_NE(nullptr, implicit);
      ASSERT_NE(nullptr, implicit->decoder());
      EXPECT_EQ(c.format, implicit->decoder()->fomFormat());
      std::string const joined = capture.text();
      for (std::string const& line : c.said) EXPECT_NE(std::string::npos, joined.find(line)) << line << joined;
      for (std::string const& line : c.unsaid) EXPECT_EQ(std::string::npos, joined.find(line)) << line << joined;
      DtUpdateInteractionDecoder const& decoder = *implicit->decoder();
      EXPECT_EQ(c.detonationImplicit, decoder.detonationLocationHandle() != DtDecoderCore::theInvalidHandle);
      EXPECT_EQ(c.detonationImplicit, decoder.mdFiringObjectIdHandle() != DtDecoderCore::theInvalidHandle);
      EXPECT_EQ(c.fireImplicit, decoder.fireLocationHandle() != DtDecoderCore::theInvalidHandle);
      EXPECT_EQ(c.fireImplicit, decoder.wfFiringObjectIdHandle() != DtDecoderCore::theInvalidHandle);

      struct Subscription {
        wchar_t const* name;
        bool present, implicit;
      };
      for (Subscription const& s :
           {Subscription{L"MunitionDetonation", c.hasWeapons, c.detonationImplicit},
            Subscription{L"WeaponFire", c.hasWeapons, c.fireImplicit}, Subscription{L"RadioSignal", true, false}}) {
        if (!s.present) {
          EXPECT_THROW(rti->getInteractionClassHandle(s.name), rti1516::NameNotFound) << narrow(s.name);
          continue;
        }
        rti1516::InteractionClassHandle const h = rti->getInteractionClassHandle(s.name);
        EXPECT_EQ(s.implicit, implicit->isImplicitDdmInteractionClass(rti1516::makeInteractionClassHandleImpl(h)))
            << narrow(s.name);
        capture.clear();
        rti->subscribeInteractionClass(h);
        std::string const subscribed = capture.text();
        EXPECT_EQ(s.implicit, subscribed.find(subscribing) != std::string::npos) << narrow(s.name) << subscribed;
        if (s.implicit) EXPECT_NE(std::string::npos, subscribed.find(narrow(s.name) + "\n")) << subscribed;
        capture.clear();
        rti->unsubscribeInteractionClass(h);
        EXPECT_EQ(s.implicit, capture.contains(unsubscribing)) << narrow(s.name) << capture.text();
      }
      rti1516::ObjectClassHandle const entity = rti->getObjectClassHandle(L"BaseEntity.PhysicalEntity");
      capture.clear();
      rti->subscribeObjectClassAttributes(entity, {rti->getAttributeHandle(entity, L"DamageState")});
      EXPECT_TRUE(capture.contains(subscribing)) << capture.text();
      EXPECT_TRUE(capture.contains("PhysicalEntity\n")) << capture.text();

      // A decoder of the joined plug-in reads the position in the format's layout and keeps the class of the last
      // entity update it took; interactions need their location and a firing object, or change nothing.
      DtRprFomUpdateInteractionDecoder probe(implicit, nullptr, decoder.fomFormat(), decoder.objectLocationHandle(),
                                             decoder.detonationLocationHandle(), decoder.fireLocationHandle(),
                                             decoder.mdFiringObjectIdHandle(), decoder.wfFiringObjectIdHandle());
      auto const at = [&](double x, double y, double z) {
        Dt3dVectorDbl const l = probe.location();
        return l[0] == x && l[1] == y && l[2] == z;
      };
      rti1516::AttributeHandle const location = rti1516::makeAttributeHandle(decoder.objectLocationHandle());
      std::string const head = c.format == DtRprFom1 ? std::string() : std::string(8, '\x7F');
      std::string const value = head + ddmtest::worldLocation(1.0, 2.0, 3.0);
      std::uint64_t const physical = rti1516::makeObjectClassHandleImpl(entity);
      std::uint64_t const base = rti1516::makeObjectClassHandleImpl(rti->getObjectClassHandle(L"BaseEntity"));
      std::uint64_t const weather = rti1516::makeObjectClassHandleImpl(rti->getObjectClassHandle(L"EnvironmentObject"));
      EXPECT_FALSE(probe.decodeUpdate(physical, {{location, data(value.substr(0, value.size() - 1))}}));
      EXPECT_EQ(physical, probe.objectClass()) << "a refused value still names the class";
      EXPECT_TRUE(at(0.0, 0.0, 0.0));
      EXPECT_TRUE(probe.decodeUpdate(physical, {{location, data(value)}}));
      EXPECT_TRUE(at(1.0, 2.0, 3.0));
      EXPECT_FALSE(probe.decodeUpdate(weather, {{location, data(value)}}));
      EXPECT_EQ(physical, probe.objectClass()) << "an update outside the entity classes changed the class";
      rti1516::ObjectClassHandle const baseClass = rti1516::makeObjectClassHandle(base);
      EXPECT_FALSE(probe.decodeUpdate(base, {{rti->getAttributeHandle(baseClass, L"EntityIdentifier"), data("B")}}));
      EXPECT_EQ(base, probe.objectClass());
      EXPECT_TRUE(at(1.0, 2.0, 3.0)) << "an update without the position moved the decoder";

      struct Weapon {
        wchar_t const* name;
        wchar_t const* locationName;
        bool implicit;
        double x;
      };
      for (Weapon const& w : {Weapon{L"WeaponFire", L"FiringLocation", c.fireImplicit, 4.0},
                              Weapon{L"MunitionDetonation", L"DetonationLocation", c.detonationImplicit, 7.0}}) {
        if (!c.hasWeapons) break;
        SCOPED_TRACE(narrow(w.name));
        rti1516::InteractionClassHandle const h = rti->getInteractionClassHandle(w.name);
        std::uint64_t const interaction = rti1516::makeInteractionClassHandleImpl(h);
        rti1516::ParameterHandle const firing = rti->getParameterHandle(h, L"FiringObjectIdentifier");
        std::string const id = narrow(w.name) + "Shooter";
        if (!w.implicit) {
          EXPECT_FALSE(probe.interactionClassCanBeDecoded(interaction));
          EXPECT_FALSE(probe.decodeInteraction(interaction, {{firing, data(id)}}));
          continue;
        }
        rti1516::ParameterHandle const where = rti->getParameterHandle(h, w.locationName);
        std::string const place = ddmtest::worldLocation(w.x, 5.0, 6.0);
        std::string const before = probe.firingObjectId();
        Dt3dVectorDbl const was = probe.location();
        EXPECT_FALSE(probe.decodeInteraction(interaction, {{where, data(place)}, {firing, data("")}}));
        EXPECT_FALSE(probe.decodeInteraction(interaction, {{where, data(place.substr(1))}, {firing, data(id)}}));
        EXPECT_EQ(before, probe.firingObjectId());
        EXPECT_TRUE(at(was[0], was[1], was[2])) << "a refused interaction moved the decoder";
        EXPECT_TRUE(probe.decodeInteraction(interaction, {{where, data(place)}, {firing, data(id)}}));
        EXPECT_TRUE(at(w.x, 5.0, 6.0));
        EXPECT_EQ(id, probe.firingObjectId());
        EXPECT_EQ(base, probe.objectClass()) << "an interaction changed the class";
      }
      rti->resignFederationExecution(rti1516::NO_ACTION);
      destroyOnceResigned(*rti, c.federation);
    }
  });
}

// The plug-in asks the federate for the first update of each entity it registered at the start of the next tick,
// in registration order, with the attributes published for its class; an entity deleted before that tick is
// skipped, and one registered from such a request is asked for in the same walk. Later ticks ask nothing.
TEST(ImplicitDdm2000Tick, NewEntitiesAreAskedForTheirFirstUpdateAtTheNextTick) {
  QOR_RUN_IN_PRIVATE_NETNS({
    ::setenv("RTI_CONFIG", QOR_IMPLICIT_DDM_DATA, 1);
    QorTest::TempDir dir;
    ddmtest::PluginScope const plugin(dir, QOR_AUTODDM2000_LIBRARY);
    daztest::Network const net;
    daztest::DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    ASSERT_TRUE(dorazad.ready()) << dorazad.log();
    struct Asked : Recorder {
      rti1516::RTIambassador* rti = nullptr;
      rti1516::ObjectClassHandle entity;
      std::vector<rti1516::ObjectInstanceHandle> asked;
      std::vector<std::size_t> sizes;
      rti1516::ObjectInstanceHandle late;
      void provideAttributeValueUpdate(rti1516::ObjectInstanceHandle object,
                                       rti1516::AttributeHandleSet const& attributes,
                                       rti1516::VariableLengthData const&) override {
        asked.push_back(object);
        sizes.push_back(attributes.size());
        if (asked.size() == 1) late = rti->registerObjectInstance(entity);
      }
    } federate;
    auto rti = ambassador(settingsOf(net, 0), 20);
    rti->createFederationExecution(L"Tick2000", theRprLike, L"HLAfloat64Time");
    rti->joinFederationExecution(L"Owner", L"Tick2000", federate);
    Rpr const m(*rti);
    m.publish(*rti);
    federate.rti = rti.get();
    federate.entity = m.entity;
    rti1516::ObjectInstanceHandle const a = rti->registerObjectInstance(m.entity);
    rti1516::ObjectInstanceHandle const b = rti->registerObjectInstance(m.entity);
    rti1516::ObjectInstanceHandle const c = rti->registerObjectInstance(m.entity);
    rti->deleteObjectInstance(b, data("gone"));
    EXPECT_TRUE(federate.asked.empty()) << "asked before a tick";
    rti->evokeCallback(0.0);
    ASSERT_EQ(3u, federate.asked.size());
    EXPECT_TRUE(federate.asked[0] == a);
    EXPECT_TRUE(federate.asked[1] == c);
    EXPECT_TRUE(federate.asked[2] == federate.late) << "the entity registered from a request waits for a later tick";
    EXPECT_EQ((std::vector<std::size_t>{2, 2, 2}), federate.sizes);
    federate.asked.clear();
    rti->evokeCallback(0.0);
    EXPECT_TRUE(federate.asked.empty()) << "an entity was asked for twice";
    rti->resignFederationExecution(rti1516::DELETE_OBJECTS);
    destroyOnceResigned(*rti, L"Tick2000");
  });
}

// Explicit normalization extents outside what the routing space allows are the API's internal error with the
// plug-in's text, on whichever axis they fall; bounds at the limits construct.
TEST(ImplicitDdm2000Normalization, ExtentsOutsideTheSpaceAreAnInternalError) {
  struct Case {
    char const* name;
    DtNormalizedPoint lower, upper;
    bool refused;
  };
  std::uint64_t const top64 = 18446744073709551613ull, top32 = 4294967293ull;
  Dt3dVectorDbl const min(0.0), max(1.0);
  std::wstring const text = L"DtDdmNormalization:: Normalization Extents out of range.\n";
  auto check = [&](auto make, Case const& c) {
    SCOPED_TRACE(c.name);
    try {
      make(c);
      EXPECT_FALSE(c.refused);
    } catch (rti1516::RTIinternalError const& e) {
      EXPECT_TRUE(c.refused);
      EXPECT_NE(std::wstring::npos, e.what().find(text)) << narrow(e.what());
    }
  };
  for (Case const& c :
       {Case{"LowerOneOnX", {1, 2, 2}, {100, 100, 100}, true}, Case{"LowerOneOnZ", {2, 2, 1}, {100, 100, 100}, true},
        Case{"UpperAboveTheTopOnY", {2, 2, 2}, {top64, top64 + 1, top64}, true},
        Case{"AtTheLimits", {2, 2, 2}, {top64, top64, top64}, false}})
    check([&](Case const& k) { DtDdmNormalization1516(k.lower, k.upper, min, max, DtImplicitDdmDistributedRegion); },
          c);
  // The plug-in's own 32-bit space.
  for (Case const& c : {Case{"WireLowerZero", {0, 1, 1}, {100, 100, 100}, true},
                        Case{"WireUpperAboveTheTop", {1, 1, 1}, {top32, top32, top32 + 1}, true},
                        Case{"WireAtTheLimits", {1, 1, 1}, {top32, top32, top32}, false}})
    check([&](Case const& k) { DtDdmNormalizationWire(k.lower, k.upper, min, max, DtImplicitDdmFixedGridRegion); }, c);
}

}  // namespace
