// The regions a received update or interaction reports as sent with: the realizations of the sender's
// publication set, only while the object model conveys region designator sets, and for an interaction
// delivered as a base class with fewer dimensions, conveyed regions narrowed to the class's dimensions.
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/NullFederateAmbassador.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "captureNotify.h"
#include "ddmManagers.h"
#include "ddmTestUtil.h"
#include "distributedDdmMgr.h"
#include "fakeFederateMgr.h"
#include "fomClassMgr.h"
#include "funnelConnectionMgr.h"
#include "handleHelper.h"
#include "interDdmMgr1516e.h"
#include "interactionClassInfo.h"
#include "objDdmMgr1516e.h"
#include "objectModelTestUtil.h"
#include "parsedFomCache.h"
#include "rtiHandMsgs.h"
#include "rtiMsgs.h"
#include "valueMsgs.h"

namespace {

using ddmtest::whatOf;
using omtest::setOf;
using Regions = std::set<rti1516e::RegionHandle>;

// Only wraps a number and creates nothing, so the tests can also name handles that no manager
// knows.
rti1516e::RegionHandle rh(unsigned long h) { return rti1516e::makeRegionHandle(h); }

// Messages given to sendStamped are dropped and reported as 1, so these tests look only at the
// receiving side: what was processed and what came back to the federate ambassador.
class Sink : public QuietConnectionMgr {
 public:
  using QuietConnectionMgr::QuietConnectionMgr;
  int sendStamped(DtRtiMsg&, QORRti::DtTransportType, QORRti::DtInetAddr const&) override { return 1; }
  void activateTransmitDelay() override {}
  // A federation execution handle that shows in a producing federate's full handle.
  unsigned long fedExHandle() override { return 3; }
};

// Each reflection: its attributes and what it says of the sent regions.
class Reflections : public rti1516e::NullFederateAmbassador {
 public:
  // One entry per callback, in the order of arrival. Handles are unwrapped to plain numbers so
  // that they compare directly with the model's attribute handles.
  struct Seen {
    std::set<unsigned long> attributes;
    bool hasSentRegions;
    Regions sent;
    bool hasProducingFederate;
    rti1516e::FederateHandle producer;
  };
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle, rti1516e::ObjectClassHandle,
                              std::wstring const&) override {}
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle, rti1516e::ObjectClassHandle, std::wstring const&,
                              rti1516e::FederateHandle) override {}
  // This overload takes updates without a logical time. Reflections that carry a time arrive
  // through other overloads and would not be recorded here, so the helper update() must go on
  // sending without one.
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandleValueMap const& values,
                              rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                              rti1516e::SupplementalReflectInfo info) override {
    // The producing federate is copied even when its flag is false, which lets a test check that
    // the handle is then left at its default value.
    Seen s{{}, info.hasSentRegions, info.sentRegions, info.hasProducingFederate, info.producingFederate};
    for (auto const& v : values) s.attributes.insert(rti1516e::makeAttributeHandleImpl(v.first));
    seen.push_back(s);
  }
  std::vector<Seen> seen;
};

// The received-side calculation is the manager's own; the test reaches it directly.
class Interactions : public DtInterDataDistMgr1516e {
 public:
  using DtInterDataDistMgr::calculateRegionSet;
  using DtInterDataDistMgr1516e::DtInterDataDistMgr1516e;
};

// The local federate is the receiver, and federate 5 exists only as the messages that the helpers
// build in its name. Object updates run the whole way from connection to callback, while sent
// regions of interactions are computed by calling the manager directly.
class SentRegions : public ddmtest::DistributedObjects<Sink> {
 protected:
  static constexpr unsigned long theOther = 5;
  // The owner's handle sits above the low 23 bits: 5 << 23 is 41943040, and adding 42 gives
  // 41943082.
  static constexpr std::uint64_t theObject = (theOther << 23) | 42;

  void SetUp() override {
    build("sentRegions.xml", 3, &reflections);
    // A fatal assertion inside build() returns only from build(), so without this check the lines
    // below would go on with a half-built fixture.
    if (HasFatalFailure()) return;
    // Each test starts with designators conveyed, and those that need the switch off turn it off
    // themselves.
    convey(true);
    inter = std::make_unique<Interactions>(&federate);
    // The federate gets a plain pointer while inter keeps ownership, so TearDown has to clear the
    // pointer before the manager is destroyed.
    federate.interactions = inter.get();
    signal = fom->interactionHandle("HLAinteractionRoot.Signal");
    flare = fom->interactionHandle("HLAinteractionRoot.Signal.Flare");
  }
  void TearDown() override {
    // The order matters: first the federate forgets the manager, then the manager goes, and the
    // base class comes last because the manager was built on the federate that the base provides.
    federate.interactions = nullptr;
    inter.reset();
    DistributedObjects::TearDown();
  }
  // The object model's own switch, whatever the RID says.
  void convey(bool on) { fom->QORRti::DtFedTarget::setConveyRegionDesignatorSets(on); }

  // Federate 5's region r over Range [lower, upper) (and Height [hl, hu) when asked) with realization r.
  void receiveRegion(unsigned long r, std::uint64_t lower, std::uint64_t upper, bool withHeight = true,
                     std::uint64_t hl = 0, std::uint64_t hu = 50) {
    // Without Height the extent has one range only. Such a region does not hold Height at all,
    // which is not the same as holding it over its full range: asking for its Height bounds
    // throws.
    if (withHeight)
      ddmtest::receiveRegion(*connection, theOther, r, {DtMsgExtent{{range, lower, upper}, {height, hl, hu}}});
    else
      ddmtest::receiveRegion(*connection, theOther, r, {DtMsgExtent{{range, lower, upper}}});
  }
  // The message goes through the connection, so its dispatch to the object side is tested too. The
  // regions are realization handles, which equal the region handles here because receiveRegion
  // uses r for both.
  void receiveObjectSet(std::uint64_t set, std::vector<unsigned long> const& regions) {
    DtObjRegSetMsg message;
    ddmtest::fillRegionSet(message, theOther, 0, set,
                           QORRti::DtInetAddr(QORRti::DtString("239.1.2.3"), QORRti::DtString()), regions);
    connection->processMsg(message);
  }
  // Unlike an object set, this one belongs to an interaction class and is handed to the
  // interaction manager directly, not through the connection.
  void receiveInteractionSet(std::uint64_t set, unsigned long cls, std::vector<unsigned long> const& regions) {
    DtInterRegSetMsg message;
    ddmtest::fillRegionSet(message, theOther, 0, set,
                           QORRti::DtInetAddr(QORRti::DtString("239.1.2.4"), QORRti::DtString()), regions);
    message.setClassHandle(cls);
    inter->processPubRegionSet(message);
  }
  Regions objectRegions(std::uint64_t set) {
    // The result starts with the unrelated handle 77. No test expects it back, so a calculation
    // that adds to the caller's set without emptying it first fails, even where it has nothing to
    // report.
    Regions out{rh(77)};
    objects->calculateRegionSet(set, out);
    return out;
  }
  // The first argument is the class the interaction was sent as and the second the class it is
  // delivered as. Narrowing depends on the difference between them, so swapping the two changes
  // what is tested.
  Regions interactionRegions(unsigned long sent, unsigned long received, unsigned long channel) {
    Regions out{rh(77)};
    inter->calculateRegionSet(fom->interactionByHandle(sent), fom->interactionByHandle(received), channel, out);
    return out;
  }
  std::set<unsigned long> dimensionsOf(unsigned long handle) {
    std::set<rti1516e::DimensionHandle> out;
    // An unknown region is reported by a false return, not by an exception. The value 999 keeps
    // that case apart from a known region with no dimensions.
    if (!ddm->getDimensionHandleSet(handle, out)) return {999};
    std::set<unsigned long> dims;
    for (auto const& d : out) dims.insert(rti1516e::makeDimensionHandleImpl(d));
    return dims;
  }
  std::pair<std::uint64_t, std::uint64_t> boundsOf(unsigned long handle, unsigned long dimension) {
    // Reads the first extent only, which is enough because each region here has a single one. An
    // unknown handle or a dimension the region lacks throws, so tests of those cases call the
    // manager themselves.
    DtDimBounds const b = ddm->getRangeBounds(handle, 0, dimension);
    return {b.getLowerBound(), b.getUpperBound()};
  }
  // Object 42 of federate 5, discovered through a plain subscription to both attributes.
  void discoverTheObject() {
    // The subscription has to be in place before the registration arrives, since discovery follows
    // from the match between the two.
    objects->subscribe(vehicle, setOf({speed, position}), true, "");
    DtRegObjMsg registration;
    registration.setFederateHandle(theOther);
    registration.setObjHandle(theObject);
    registration.setObjName("far42");
    registration.setClassHandle(vehicle);
    registration.setAttrHandles(setOf({0, speed, position}));
    connection->processMsg(registration);
  }
  // The channel is the handle of the sender's publication set, or 0 when the update names none.
  // Each attribute gets the same five bytes, as only the attribute handles are checked afterwards.
  void update(std::vector<unsigned long> const& attributes, unsigned long channel) {
    DtMsgValueList values;
    for (unsigned long a : attributes) values.add(a, "value", 5);
    auto message =
        std::unique_ptr<DtUpdateRoMsg>(static_cast<DtUpdateRoMsg*>(connection->create(DtUpdateRoMsg::kindNow())));
    message->set(theObject, "far42", vehicle, values, rti1516e::VariableLengthData());
    message->setFederateHandle(theOther);
    message->setChannel(channel);
    connection->processMsg(*message);
  }

  Reflections reflections;
  std::unique_ptr<Interactions> inter;
  unsigned long signal = 0, flare = 0;
};

}  // namespace

// ---- objects ----------------------------------------------------------------------------------------------------

TEST_F(SentRegions, AReflectionReportsTheRealizationsOfTheSendersPublicationSet) {
  // Here region and realization share a number, so the expected handles 7 and 9 are the
  // realizations listed in set 500002.
  receiveRegion(7, 0, 10);
  receiveRegion(9, 20, 30);
  receiveObjectSet(500002, {7, 9});
  // Handle 0 is the default region's realization. Listed next to 7 it must be left out, which
  // leaves {7}.
  receiveObjectSet(500003, {0, 7});
  EXPECT_EQ((Regions{rh(7), rh(9)}), objectRegions(500002));
  EXPECT_EQ((Regions{rh(7)}), objectRegions(500003)) << "the default region is never reported";
  struct Case {
    char const* what;
    std::uint64_t set;
    bool conveyed;
  } const cases[] = {
      {"the default set", 0, true},
      {"a set nobody announced", 500009, true},
      {"designators not conveyed", 500002, false},
  };
  // The last case asks again for set 500002, which gave two regions above, so its empty result can
  // come only from the switch. In all three cases the seeded 77 must be gone as well.
  for (Case const& c : cases) {
    convey(c.conveyed);
    EXPECT_EQ(Regions{}, objectRegions(c.set)) << c.what;
  }
}

TEST_F(SentRegions, WithoutKnownSendersRegionsOnlyAttributesWithDimensionsReportAnEmptySet) {
  discoverTheObject();
  // One update becomes two reflections because its attributes differ in what can be said of
  // regions: speed has no dimensions and position has. With channel 0 no publication set is named.
  update({speed, position}, 0);
  ASSERT_EQ(2u, reflections.seen.size());
  EXPECT_EQ((std::set<unsigned long>{speed}), reflections.seen[0].attributes);
  EXPECT_FALSE(reflections.seen[0].hasSentRegions);
  EXPECT_EQ((std::set<unsigned long>{position}), reflections.seen[1].attributes);
  // A true flag with an empty set means that regions are conveyed but none are known, while a
  // false flag means that nothing is said about regions. A federate can tell the two apart, so
  // both parts are checked.
  EXPECT_TRUE(reflections.seen[1].hasSentRegions);
  EXPECT_TRUE(reflections.seen[1].sent.empty());

  // Not conveyed: one reflection with everything and nothing about regions.
  convey(false);
  // Emptied so that the count below covers the second update alone.
  reflections.seen.clear();
  update({speed, position}, 0);
  ASSERT_EQ(1u, reflections.seen.size());
  EXPECT_EQ((std::set<unsigned long>{speed, position}), reflections.seen[0].attributes);
  EXPECT_FALSE(reflections.seen[0].hasSentRegions);
}

TEST_F(SentRegions, EveryReflectionOfAnUpdateNamesTheProducingFederateOnlyWhileTheModelConveysIt) {
  discoverTheObject();
  // The full handle has the federation execution handle 3 from Sink above the low 16 bits: 3 << 16
  // is 196608, and with federate 5 it becomes 196613.
  rti1516e::FederateHandle const sender =
      rti1516e::makeFederateHandle((std::uint64_t(3) << 16) | theOther);
  struct Case {
    char const* what;
    bool producer;
    bool regions;
    // The length of this list is also the expected number of reflections: {false, true} stands for
    // speed followed by position, and {false} for one undivided reflection.
    std::vector<bool> sentRegions;  // hasSentRegions of each reflection, in order
  } const cases[] = {
      {"producer and designators conveyed", true, true, {false, true}},
      {"producer conveyed alone", true, false, {false}},
      {"designators conveyed alone", false, true, {false, true}},
      {"neither conveyed", false, false, {false}},
  };
  for (Case const& c : cases) {
    fom->QORRti::DtFedTarget::setConveyProducingFederate(c.producer);
    convey(c.regions);
    reflections.seen.clear();
    update({speed, position}, 0);
    ASSERT_EQ(c.sentRegions.size(), reflections.seen.size()) << c.what;
    // When the update is split, both parts must name the producer, so the check runs over each
    // reflection and not just the first.
    for (std::size_t i = 0; i < reflections.seen.size(); ++i) {
      Reflections::Seen const& seen = reflections.seen[i];
      EXPECT_EQ(c.sentRegions[i], seen.hasSentRegions) << c.what << ", reflection " << i;
      EXPECT_TRUE(seen.sent.empty()) << c.what << ", reflection " << i;
      EXPECT_EQ(c.producer, seen.hasProducingFederate) << c.what << ", reflection " << i;
      EXPECT_EQ(c.producer ? sender : rti1516e::FederateHandle(), seen.producer) << c.what << ", reflection " << i;
    }
  }
}

TEST_F(SentRegions, AnUpdateOnTheSendersSetCarriesItsRegionsWhoseBoundsTheFederateCanRead) {
  // The subscriber's own region needs its bounds set and committed before it is used. It covers
  // Range [0, 20) and Height [0, 50), which contains the sender's [5, 15) by [2, 8), so the two
  // overlap.
  unsigned long const mine = ddm->createRegion({range, height});
  ddm->setRangeBounds(mine, 0, range, 0, 20);
  ddm->setRangeBounds(mine, 0, height, 0, 50);
  ddm->notifyAboutRegionModification(mine);
  objects->subscribeObjectClassAttributesWithRegions(vehicle, {{{rti1516e::makeAttributeHandle(position)}, {rh(mine)}}},
                                                     true, "");
  receiveRegion(500001, 5, 15, true, 2, 8);
  receiveObjectSet(500002, {500001});
  // No registration message is sent in this test. The association has to supply the object's name,
  // class and attributes and also tie it to set 500002, whose region and set messages must have
  // come before.
  DtAssocPubRegMsg association;
  association.setFederateHandle(theOther);
  association.setRegionSetHandle(500002);
  association.setObjectHandle(theObject);
  association.setObjName("far42");
  association.setClassHandle(vehicle);
  association.setAttrHandles(setOf({position}));
  connection->processMsg(association);
  // Asserted before the update, so that a refused channel shows up here and not as a missing
  // reflection.
  ASSERT_TRUE(objects->acceptObjectChannel(500002));
  update({position}, 500002);
  ASSERT_EQ(1u, reflections.seen.size());
  EXPECT_TRUE(reflections.seen[0].hasSentRegions);
  ASSERT_EQ((Regions{rh(500001)}), reflections.seen[0].sent);
  EXPECT_EQ((std::set<unsigned long>{range, height}), dimensionsOf(500001));
  // These are the sender's bounds 5 to 15, not the 0 to 20 of the subscription. The reported
  // handle can be used in the ordinary region queries although this federate did not create the
  // region.
  EXPECT_EQ((std::pair<std::uint64_t, std::uint64_t>{5, 15}), boundsOf(500001, range));
  EXPECT_EQ((std::pair<std::uint64_t, std::uint64_t>{2, 8}), boundsOf(500001, height));
}

// ---- interactions -----------------------------------------------------------------------------------------------

TEST_F(SentRegions, AnInteractionReportsItsSendersRegionsOrNoneWhenNotConveyed) {
  receiveRegion(500001, 10, 15, true, 0, 10);
  receiveRegion(500003, 40, 45, true, 0, 10);
  // The set also lists the default realization 0, which is absent from the expected results below.
  receiveInteractionSet(500002, flare, {0, 500001, 500003});
  struct Case {
    char const* what;
    bool conveyed;
    unsigned long received;
    unsigned long channel;
    Regions expected;
  } const cases[] = {
      {"as its own class", true, flare, 500002, {rh(500001), rh(500003)}},
      {"narrowing off, as the base class", true, signal, 500002, {rh(500001), rh(500003)}},
      {"without a channel", true, flare, 0, {}},
      {"an unknown set", true, flare, 500009, {}},
      {"not conveyed", false, flare, 500002, {}},
  };
  // This test leaves narrowing as the fixture has it, so delivery as Signal still reports both
  // regions with their Height. The final case repeats the first with only the switch changed.
  for (Case const& c : cases) {
    convey(c.conveyed);
    EXPECT_EQ(c.expected, interactionRegions(flare, c.received, c.channel)) << c.what;
  }
}

TEST_F(SentRegions, DeliveredAsAClassWithFewerDimensionsTheRegionsAreNarrowedToThem) {
  rid->setConveyOnlyAvailableDimensions(1);
  // The two regions cover both branches: 500001 has Height, which Signal lacks, and must be
  // replaced, while 500003 has Range alone and needs no replacement.
  receiveRegion(500001, 10, 15, true, 0, 10);
  receiveRegion(500003, 40, 45, false);
  receiveInteractionSet(500002, flare, {500001, 500003});
  Regions const sent = interactionRegions(flare, signal, 500002);
  ASSERT_EQ(2u, sent.size());
  // The region over Range alone is reported as it is; the other becomes a conveyed region over Range.
  EXPECT_EQ(1u, sent.count(rh(500003)));
  // With exactly two handles in the set and 500003 one of them, the loop leaves the handle of the
  // narrowed region here.
  unsigned long conveyed = 0;
  for (auto const& r : sent)
    if (r != rh(500003)) conveyed = rti1516e::makeRegionHandleImpl(r);
  ASSERT_NE(nullptr, ddm->conveyedRegion(conveyed));
  // Conveyed handles stay below the first federate block. Federate 1 starts at 100001 and federate
  // 3 at 300001, so a narrowed region cannot be taken for a region that a federate created.
  EXPECT_LT(conveyed, DtDistributedDataDistMgr::theHandlesPerFederate);
  EXPECT_EQ((std::set<unsigned long>{range}), dimensionsOf(conveyed));
  EXPECT_EQ((std::pair<std::uint64_t, std::uint64_t>{10, 15}), boundsOf(conveyed, range));
  // Height is really gone from the narrowed region and not merely widened, so asking for it throws
  // as for any region without that dimension.
  EXPECT_EQ(L"RegionDoesNotContainSpecifiedDimension  Error accessing region",
            whatOf([&] { ddm->getRangeBounds(conveyed, 0, height); }));
  // Delivered as its own class nothing is narrowed.
  EXPECT_EQ((Regions{rh(500001), rh(500003)}), interactionRegions(flare, flare, 500002));
}

TEST_F(SentRegions, AConveyedHandleKeepsNamingItsRegionWhenLaterInteractionsAreNarrowed) {
  rid->setConveyOnlyAvailableDimensions(1);
  receiveRegion(500001, 10, 15);
  receiveRegion(500003, 40, 45);
  // Each set holds one region, so each narrowed result has a single handle that can be followed
  // through the later steps.
  receiveInteractionSet(500002, flare, {500001});
  receiveInteractionSet(500004, flare, {500003});
  Regions const first = interactionRegions(flare, signal, 500002);
  ASSERT_EQ(1u, first.size());
  unsigned long const a = rti1516e::makeRegionHandleImpl(*first.begin());
  Regions const second = interactionRegions(flare, signal, 500004);
  ASSERT_EQ(1u, second.size());
  // The federate may still hold the first handle while it handles the second interaction, so a new
  // source must get a new handle and leave the bounds behind the old one at [10, 15).
  EXPECT_NE(first, second);
  EXPECT_EQ((std::pair<std::uint64_t, std::uint64_t>{10, 15}), boundsOf(a, range)) << "the first handle was reused";
  // The same source again: the same handle, with the source's new bounds.
  receiveRegion(500001, 12, 18);
  // Narrowed handles are kept per source region. Calling with 500001 again gives the earlier
  // handle back, now with the bounds 12 to 18 of the newer notification, so repeated interactions
  // do not use up numbers.
  EXPECT_EQ(first, interactionRegions(flare, signal, 500002));
  EXPECT_EQ((std::pair<std::uint64_t, std::uint64_t>{12, 18}), boundsOf(a, range));
  ddm->destructConveyedRegions();
  EXPECT_EQ(nullptr, ddm->conveyedRegion(a));
  EXPECT_EQ(L"InvalidRegion  ", whatOf([&] { ddm->getRangeBounds(a, 0, range); }));
  // Clearing must also forget which handle belonged to which source. Narrowing 500001 again builds
  // a new region under the first number instead of returning a handle with nothing behind it.
  EXPECT_EQ((Regions{rh(5)}), interactionRegions(flare, signal, 500002)) << "numbering starts again at 5";
}

// ---- the federate's region queries ------------------------------------------------------------------------------

TEST_F(SentRegions, AnotherFederatesRealizationAnswersOnlyForItsDimensions) {
  // The region is known but has no Height, which separates two errors: a missing dimension on a
  // known handle, and a handle such as 12345 that names nothing.
  receiveRegion(500001, 10, 15, false);
  EXPECT_EQ((std::set<unsigned long>{range}), dimensionsOf(500001));
  EXPECT_EQ((std::pair<std::uint64_t, std::uint64_t>{10, 15}), boundsOf(500001, range));
  EXPECT_EQ(L"RegionDoesNotContainSpecifiedDimension  Error accessing region",
            whatOf([&] { ddm->getRangeBounds(500001, 0, height); }));
  EXPECT_EQ(L"InvalidRegion  ", whatOf([&] { ddm->getRangeBounds(12345, 0, range); }));
  // For the same unknown handle the dimension query returns false where the bounds query throws,
  // and the helper turns that false into {999}.
  EXPECT_EQ((std::set<unsigned long>{999}), dimensionsOf(12345));
}
