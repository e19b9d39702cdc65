// HLA 1.3 declarations through a real dorazad and hubrelay, in a private network namespace, with each object
// manager (plain, distributed regions, fixed grid): withdrawing a publication or subscription the class does not
// have, and a release response nobody asked for, are refused with this API's classes; the advisory switches set twice
// or cleared twice succeed silently; routing-space lookups of a space that is none raise SpaceNotDefined; under the
// fixed grid a class request in a region asks only for attributes of the region's space. Across two
// federate processes a subscription replaces the earlier one (what it leaves out is no longer reflected, an empty set
// unsubscribes), a region given bounds but never notified serves a subscription and a registration with those bounds,
// an association for updates replaces the earlier one, and the region services refuse in this API's order.
#include <gtest/gtest.h>

#include <RTI.hh>
#include <chrono>
#include <fedtime.hh>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "dorazadProcess.h"
#include "federation13.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace fed13;

char const* const theFederation = "Declarations13";

// Selects the object manager through the settings that federateRid() writes; the steps also use it
// to decide which region checks apply.
enum class Ddm { None, Distributed, FixedGrid };

// One run: the object manager, with the port and multicast group of its network.
struct Case {
  Ddm ddm;
  int port;
  char const* group;
  // The 1.3/1516 interoperability switch off: dimensions are looked up in the space named.
  bool ownSpaces = false;
};

// Used in the names of the test instances, so it has to stay free of spaces and punctuation.
std::string ddmName(Ddm ddm) {
  return ddm == Ddm::None ? "Plain" : ddm == Ddm::Distributed ? "Distributed" : "FixedGrid";
}

// Builds the settings by adding to a common base. For the fixed grid it also writes the grid file
// into dir, so dir has to live as long as the federates that read the file.
std::string federateRid(daztest::Network const& net, QorTest::TempDir const& dir, Case const& c) {
  std::string extra =
      "(setqb RTI_enableNameReservation 0)\n(setqb RTI_momServiceAvailable 0)\n(setqb RTI_timeMgmt 0)\n"
      "(setqb RTI_addressDelay 0.2)\n";
  // Holds for the fixed grid too, which is switched on in addition to data distribution and not in
  // place of it.
  if (c.ddm != Ddm::None) extra += "(setqb RTI_dataDistMgmt 1)\n";
  if (c.ownSpaces) extra += "(setqb RTI_extend13and1516interop 0)\n";
  // The call to dir.file() writes the grid description, and its result goes between the quotes as
  // the file name.
  if (c.ddm == Ddm::FixedGrid)
    extra += "(setqb RTI_ddmFixedGrid 1)\n(setqb RTI_ddmFixedGridFilename \"" +
             dir.file("road.wix", "(Road ((Distance 4)))\n") + "\")\n";
  std::wstring const settings = daztest::federateSettings(false, extra, net);
  return std::string(settings.begin(), settings.end());
}

// Handles that each object manager can look up. The routing space is left out, because the plain
// runs have data distribution off; code that needs the space asks for it itself.
struct Model {
  explicit Model(RTI::RTIambassador& rti)
      : vehicle(rti.getObjectClassHandle("Vehicle")),
        speed(rti.getAttributeHandle("speed", vehicle)),
        position(rti.getAttributeHandle("position", vehicle)),
        signal(rti.getInteractionClassHandle("Signal")) {}
  // Has to stay the first member: initialisation follows the order of declaration, and both
  // attribute lookups use this handle.
  RTI::ObjectClassHandle vehicle;
  RTI::AttributeHandle speed, position;
  RTI::InteractionClassHandle signal;
};

// ---- refusals and repeats of one federate ----------------------------------------------------------------------

std::string refusalsAndRepeats(Case const& c, RTI::RTIambassador& rti) {
  std::string failures;
  auto const check = checkInto(failures);
  Model const m(rti);
  // expected is compared with the whole text from failureOf(): the exception's name, a space and
  // its reason. "ObjectClassNotPublished " with nothing after the space thus demands an empty
  // reason too, and "" means that the call must succeed.
  struct Step {
    char const* what;
    std::function<void()> call;
    char const* expected;
  };
  // Filling the table calls nothing; the loop below makes the calls in this order. The order
  // matters, as the steps share the federate's declarations: "unpublish again" is refused only
  // because the step before it has already withdrawn the publication.
  std::vector<Step> const steps = {
      // Nothing declared yet.
      {"unpublish an object class never published", [&] { rti.unpublishObjectClass(m.vehicle); },
       "ObjectClassNotPublished "},
      {"unsubscribe an object class never subscribed", [&] { rti.unsubscribeObjectClass(m.vehicle); },
       "ObjectClassNotSubscribed "},
      {"unpublish an interaction class never published", [&] { rti.unpublishInteractionClass(m.signal); },
       "InteractionClassNotPublished "},
      // Declared, withdrawn, withdrawn again.
      {"publish", [&] { rti.publishObjectClass(m.vehicle, *attributes({m.speed})); }, ""},
      {"unpublish", [&] { rti.unpublishObjectClass(m.vehicle); }, ""},
      {"unpublish again", [&] { rti.unpublishObjectClass(m.vehicle); }, "ObjectClassNotPublished "},
      {"subscribe", [&] { rti.subscribeObjectClassAttributes(m.vehicle, *attributes({m.speed})); }, ""},
      {"unsubscribe", [&] { rti.unsubscribeObjectClass(m.vehicle); }, ""},
      {"unsubscribe again", [&] { rti.unsubscribeObjectClass(m.vehicle); }, "ObjectClassNotSubscribed "},
      {"publish an interaction", [&] { rti.publishInteractionClass(m.signal); }, ""},
      {"unpublish the interaction", [&] { rti.unpublishInteractionClass(m.signal); }, ""},
      {"unpublish the interaction again", [&] { rti.unpublishInteractionClass(m.signal); },
       "InteractionClassNotPublished "},
      // An empty subscription leaves the class unsubscribed.
      {"subscribe passively",
       [&] { rti.subscribeObjectClassAttributes(m.vehicle, *attributes({m.position}), RTI::RTI_FALSE); }, ""},
      {"subscribe an empty set", [&] { rti.subscribeObjectClassAttributes(m.vehicle, *attributes({})); }, ""},
      {"unsubscribe after the empty set", [&] { rti.unsubscribeObjectClass(m.vehicle); }, "ObjectClassNotSubscribed "},
      // Each switch set twice and cleared twice.
      {"class relevance on", [&] { rti.enableClassRelevanceAdvisorySwitch(); }, ""},
      {"class relevance on again", [&] { rti.enableClassRelevanceAdvisorySwitch(); }, ""},
      {"class relevance off", [&] { rti.disableClassRelevanceAdvisorySwitch(); }, ""},
      {"class relevance off again", [&] { rti.disableClassRelevanceAdvisorySwitch(); }, ""},
      {"attribute relevance on", [&] { rti.enableAttributeRelevanceAdvisorySwitch(); }, ""},
      {"attribute relevance on again", [&] { rti.enableAttributeRelevanceAdvisorySwitch(); }, ""},
      {"attribute relevance off", [&] { rti.disableAttributeRelevanceAdvisorySwitch(); }, ""},
      {"attribute relevance off again", [&] { rti.disableAttributeRelevanceAdvisorySwitch(); }, ""},
      {"attribute scope on", [&] { rti.enableAttributeScopeAdvisorySwitch(); }, ""},
      {"attribute scope on again", [&] { rti.enableAttributeScopeAdvisorySwitch(); }, ""},
      {"attribute scope off", [&] { rti.disableAttributeScopeAdvisorySwitch(); }, ""},
      {"attribute scope off again", [&] { rti.disableAttributeScopeAdvisorySwitch(); }, ""},
      {"interaction relevance on", [&] { rti.enableInteractionRelevanceAdvisorySwitch(); }, ""},
      {"interaction relevance on again", [&] { rti.enableInteractionRelevanceAdvisorySwitch(); }, ""},
      {"interaction relevance off", [&] { rti.disableInteractionRelevanceAdvisorySwitch(); }, ""},
      {"interaction relevance off again", [&] { rti.disableInteractionRelevanceAdvisorySwitch(); }, ""},
  };
  for (Step const& s : steps) {
    // An exception comes back as text, so an unexpected refusal is noted with the step's name and
    // the loop carries on.
    std::string const got = failureOf(s.call);
    check(got == s.expected, std::string(s.what) + ": \"" + got + "\"");
  }
  // A release nobody asked for.
  rti.publishObjectClass(m.vehicle, *attributes({m.speed}));
  // The speed was published just above, so this federate owns it on the new car. The refusal that
  // follows is then about the missing request and not about ownership.
  RTI::ObjectHandle const car = rti.registerObjectInstance(m.vehicle, "Unasked");
  std::string const unasked = failureOf([&] {
    // The call returns a set that the caller has to delete; the temporary pointer does so if the
    // call succeeds against expectation.
    std::unique_ptr<RTI::AttributeHandleSet>(rti.attributeOwnershipReleaseResponse(car, *attributes({m.speed})));
  });
  check(unasked == "FederateWasNotAskedToReleaseAttribute ", "a release nobody asked for: \"" + unasked + "\"");
  // The car goes before the publication is withdrawn, and the class is undeclared again for the
  // steps below.
  rti.deleteObjectInstance(car, "");
  rti.unpublishObjectClass(m.vehicle);
  // Skipped for the plain manager, whose settings do not switch data distribution on.
  if (c.ddm != Ddm::None) {
    RTI::SpaceHandle const road = rti.getRoutingSpaceHandle("Road");
    // Each lookup has one handle that is not defined at most, so the exception shows which
    // argument was refused: dimension 0 of space 9999 must complain of the space, dimension 77 of
    // the real road of the dimension. The names returned are arrays owned by the caller, hence
    // delete[]; when the lookup throws there is nothing to free.
    std::vector<Step> const lookups = {
        {"the name of space 9999", [&] { delete[] rti.getRoutingSpaceName(9999); }, "SpaceNotDefined "},
        {"a dimension of space 9999", [&] { delete[] rti.getDimensionName(0, 9999); }, "SpaceNotDefined "},
        {"a dimension the road has not", [&] { delete[] rti.getDimensionName(77, road); }, "DimensionNotDefined "},
        {"the road's name", [&] { delete[] rti.getRoutingSpaceName(road); }, ""},
        {"the space of an attribute of class 9999", [&] { rti.getAttributeRoutingSpaceHandle(m.position, 9999); },
         "ObjectClassNotDefined "},
        {"the space of attribute 9999", [&] { rti.getAttributeRoutingSpaceHandle(9999, m.vehicle); },
         "AttributeNotDefined "},
        {"the space of interaction 9999", [&] { rti.getInteractionRoutingSpaceHandle(9999); },
         "InteractionClassNotDefined "},
        {"the position's space", [&] { rti.getAttributeRoutingSpaceHandle(m.position, m.vehicle); }, ""},
    };
    for (Step const& s : lookups) {
      std::string const got = failureOf(s.call);
      check(got == s.expected, std::string(s.what) + ": \"" + got + "\"");
    }
  }
  if (c.ddm == Ddm::FixedGrid) {
    // A class request in a region: every attribute asked for must travel in the region's space.
    std::unique_ptr<RTI::Region> region(rti.createRegion(rti.getRoutingSpaceHandle("Road"), 1));
    // The region gets no bounds, as these checks turn on its space alone. The position travels in
    // the road's space and the speed does not.
    std::vector<Step> const requests = {
        {"the speed asked for in a region of the road",
         [&] { rti.requestClassAttributeValueUpdateWithRegion(m.vehicle, *attributes({m.speed}), *region); },
         "RegionNotKnown Region's space not associated with attribute"},
        {"the position and the speed asked for in a region of the road",
         [&] {
           // One attribute outside the space is enough to refuse the whole request, although the
           // position alone is accepted in the last step.
           rti.requestClassAttributeValueUpdateWithRegion(m.vehicle, *attributes({m.position, m.speed}), *region);
         },
         "RegionNotKnown Region's space not associated with attribute"},
        {"an undefined attribute asked for in a region of the road",
         [&] { rti.requestClassAttributeValueUpdateWithRegion(m.vehicle, *attributes({300}), *region); },
         "AttributeNotDefined "},
        {"the position asked for in a region of the road",
         [&] { rti.requestClassAttributeValueUpdateWithRegion(m.vehicle, *attributes({m.position}), *region); }, ""},
    };
    // The undefined attribute 300 must be reported as undefined and not as one outside the
    // region's space, so the two refusals are told apart by name.
    for (Step const& s : requests) {
      std::string const got = failureOf(s.call);
      check(got == s.expected, std::string(s.what) + ": \"" + got + "\"");
    }
    // release() gives up the pointer's ownership, so the region is deleted by the RTI alone.
    rti.deleteRegion(region.release());
  }
  return failures;
}

// Starts the daemon and writes the settings before the federate joins, then turns the collected
// messages into a single expectation. An empty string is the only passing result, and a failing
// one lists the steps by name.
void runRefusals(Case const& c) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("decl13");
    daztest::Network net;
    net.port = c.port;
    net.group = c.group;
    daztest::DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    useSettings(dir, "federate.rid", federateRid(net, dir, c));
    Recorder federate;
    std::unique_ptr<RTI::RTIambassador> rti;
    try {
      rti = joinedTo(theFederation, "Declarer", federate);
    } catch (RTI::Exception const& e) {
      // Ends the run here: without a joined ambassador there is nothing to test or to resign.
      FAIL() << exceptionText(e) << "\n" << dorazad.log();
    }
    std::string failures;
    try {
      failures = refusalsAndRepeats(c, *rti);
    } catch (RTI::Exception const& e) {
      // Turned into a message so that the federate still resigns and the federation is destroyed
      // below.
      failures += "exception: " + exceptionText(e);
    }
    EXPECT_EQ("", failures);
    resignAndDestroy(*rti, theFederation);
  });
}

class Refusals13 : public testing::TestWithParam<Case> {};

TEST_P(Refusals13, UndeclaredWithdrawalsAreRefusedAndSwitchRepeatsSucceed) { runRefusals(GetParam()); }

// The distributed manager runs twice, with dimensions looked up in the space named and without.
INSTANTIATE_TEST_SUITE_P(ObjectManagers, Refusals13,
                         testing::Values(Case{Ddm::None, 27611, "239.17.2.11"},
                                         Case{Ddm::Distributed, 27612, "239.17.2.12", true},
                                         Case{Ddm::FixedGrid, 27613, "239.17.2.13", true},
                                         Case{Ddm::Distributed, 27617, "239.17.2.17"}),
                         [](testing::TestParamInfo<Case> const& info) {
                           // The suffix keeps the names apart, as gtest requires: the two
                           // distributed cases become "DistributedOwnSpaces" and "Distributed".
                           return ddmName(info.param.ddm) + (info.param.ownSpaces ? "OwnSpaces" : "");
                         });

// ---- replacement across two federates --------------------------------------------------------------------------

RTI::ULong const theNear = 500, theFar = 3500000000UL;

// A region of the road over [lower, lower + 100], its bounds set but never notified.
std::unique_ptr<RTI::Region> unnotifiedRegion(RTI::RTIambassador& rti, RTI::ULong lower) {
  // With theNear the region covers 500 to 600, with theFar 3500000000 to 3500000100, which still
  // fits in 32 unsigned bits. The two lie far apart, so a region that overlaps one does not touch
  // the other.
  RTI::SpaceHandle const space = rti.getRoutingSpaceHandle("Road");
  RTI::DimensionHandle const distance = rti.getDimensionHandle("Distance", space);
  std::unique_ptr<RTI::Region> region(rti.createRegion(space, 1));
  region->setRangeLowerBound(0, distance, lower);
  region->setRangeUpperBound(0, distance, lower + 100);
  // Returned without notifyAboutRegionModification(), which is the condition the region test is
  // about; adding the call here would leave that test without its subject. The caller owns the
  // region.
  return region;
}

// Both processes get the same value and have to agree on it. The word 'x' is sent only with
// WithRegion, since the publisher dereferences its near region there and has none when Plain.
enum class Registration { Plain, WithRegion };

// The publisher, in the child: one car, both attributes updated once for each word of the subscriber, tagged
// with the word. With a region, the car's position travels in a region never notified.
std::string runPublisher(Registration how, int toParent, int fromParent) {
  // Answers in single characters: 'j' when the car is registered, 'u' after each round, 'e' once
  // it has resigned. The text returned is empty on success.
  Recorder federate;
  auto rti = joinedTo(theFederation, "Publisher", federate);
  Model const m(*rti);
  rti->publishObjectClass(m.vehicle, *attributes({m.speed, m.position}));
  // Declared after the ambassador and thus destroyed before it. They also stay alive for the whole
  // loop, because the car's position is associated with them across rounds.
  std::unique_ptr<RTI::Region> near, far;
  RTI::ObjectHandle car = 0;
  if (how == Registration::WithRegion) {
    near = unnotifiedRegion(*rti, theNear);
    RTI::AttributeHandle at[] = {m.position};
    RTI::Region* in[] = {near.get()};
    // Only the position is paired with a region. The speed is published and updated as well but is
    // not named here, so the subscriber's region must bring it the position alone.
    car = rti->registerObjectInstanceWithRegion(m.vehicle, "Car", at, in, 1);
  } else {
    car = rti->registerObjectInstance(m.vehicle, "Car");
  }
  say(toParent, 'j');
  for (char word = hearTicking(*rti, fromParent); word != 'q'; word = hearTicking(*rti, fromParent)) {
    if (word == 0) return "the subscriber fell silent";
    // Gives the ambassador time to take in the subscriber's latest change before the update is
    // sent.
    tickFor(*rti, 0.3);
    // The position travels in a far region too; then an association of the near region with no attributes
    // replaces the earlier one: the position leaves it and travels only far away.
    if (word == 'x') {
      far = unnotifiedRegion(*rti, theFar);
      // The far association is made first, so the position is already in the far region when the
      // next call takes it out of the near one. The far region does not overlap the subscriber's
      // 450 to 550, so the update tagged 'x' must not arrive there.
      rti->associateRegionForUpdates(*far, car, *attributes({m.position}));
      rti->associateRegionForUpdates(*near, car, *attributes({}));
    }
    // Both attributes are sent in each round, so what the subscriber hears depends on its
    // subscription and regions and not on what was sent. The word as tag lets it tell this round's
    // values from those of an earlier one.
    rti->updateAttributeValues(car, *values({{m.speed, "s"}, {m.position, "p"}}), std::string(1, word).c_str());
    tickFor(*rti, 0.3);
    say(toParent, 'u');
  }
  // The publisher resigns before it sends 'e', so it has left the federation by the time the
  // subscriber hears the word and goes on to destroy the federation.
  rti->resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
  say(toParent, 'e');
  return "";
}

// The values that came with the word's updates: "<attribute>=<value>" in handle order, or "" when none came.
std::string heard(Recorder const& federate, char word, Model const& m) {
  // Gathers over all lines of the round, so it does not matter whether the two values came in one
  // reflection or in two. The speed is named first in either case.
  std::string speed, position;
  std::string const prefix = std::string(1, word) + ":";
  for (std::string const& line : federate.arrivals) {
    // Drops the lines of other rounds: for 'b' only those beginning "b:" count, so a late value
    // from round 'a' is not taken for a new one.
    if (line.compare(0, prefix.size(), prefix) != 0) continue;
    // The leading space anchors the handle. If the speed's handle were 3, " 3=s" would match, but
    // " 13=s" would not.
    if (line.find(" " + std::to_string(m.speed) + "=s") != std::string::npos) speed = "speed";
    if (line.find(" " + std::to_string(m.position) + "=p") != std::string::npos) position = "position";
  }
  // The space is added only when both were heard: "speed", "position", "speed position" or "".
  return speed + (speed.empty() || position.empty() ? "" : " ") + position;
}

// The region services' refusals on the subscriber's side; `mine` is subscribed for the position.
std::string regionRefusals(RTI::RTIambassador& rti, Model const& m, RTI::Region& mine) {
  // Expects a joined federate that does not publish the vehicle class, and leaves it that way. The
  // steps build on one another, since each group reaches a check that the group before it could
  // not. Returns the messages of the steps that went wrong.
  std::string failures;
  auto const check = checkInto(failures);
  // A region this ambassador made itself but neither subscribed nor associated. The refusals it
  // meets are therefore about its use and not about an unknown region.
  std::unique_ptr<RTI::Region> other = unnotifiedRegion(rti, 9000);
  // Not made by this ambassador's createRegion(), so it serves as a region the RTI does not know.
  ForeignRegion foreign(2);
  RTI::AttributeHandle position[] = {m.position};
  RTI::Region* foreignEntry[] = {&foreign};
  RTI::Region* nullEntry[] = {nullptr};
  struct Step {
    char const* what;
    std::function<void()> call;
    char const* expected;
  };
  // The vehicle class is not published at this point. A bad region entry together with an
  // unpublished class must give the error about the class, which fixes the order of the two
  // checks.
  std::vector<Step> const before = {
      // The class and its publication are checked before any region entry.
      {"a foreign region for a class not published",
       [&] { rti.registerObjectInstanceWithRegion(m.vehicle, "F", position, foreignEntry, 1); },
       "ObjectClassNotPublished "},
      {"a null region for a class not published",
       [&] { rti.registerObjectInstanceWithRegion(m.vehicle, "N", position, nullEntry, 1); },
       "ObjectClassNotPublished "},
      {"unsubscribe with a region never subscribed", [&] { rti.unsubscribeObjectClassWithRegion(m.vehicle, *other); },
       "ObjectClassNotSubscribed "},
      {"the position requested in its region",
       [&] { rti.requestClassAttributeValueUpdateWithRegion(m.vehicle, *attributes({m.position}), mine); }, ""},
  };
  for (Step const& s : before) {
    std::string const got = failureOf(s.call);
    check(got == s.expected, std::string(s.what) + ": \"" + got + "\"");
  }
  // Publishes the speed only. The class check now passes, and the same registration with the
  // foreign region must stop at the unpublished position, still ahead of the region entry.
  rti.publishObjectClass(m.vehicle, *attributes({m.speed}));
  // Registered without a region, so there is no association with the other region to withdraw.
  RTI::ObjectHandle const car = rti.registerObjectInstance(m.vehicle, "Mine");
  std::vector<Step> const after = {
      {"a foreign region for an attribute not published",
       [&] { rti.registerObjectInstanceWithRegion(m.vehicle, "F", position, foreignEntry, 1); },
       "AttributeNotPublished "},
      {"unassociate a region the car is not published with", [&] { rti.unassociateRegionForUpdates(*other, car); },
       "InvalidRegionContext "},
  };
  for (Step const& s : after) {
    std::string const got = failureOf(s.call);
    check(got == s.expected, std::string(s.what) + ": \"" + got + "\"");
  }
  // Leaves the subscriber as it was found, with no car of its own and nothing published; its
  // subscription with the region is for the caller to withdraw.
  rti.deleteObjectInstance(car, "");
  rti.unpublishObjectClass(m.vehicle);
  rti.deleteRegion(other.release());
  return failures;
}

// Drives the publisher round by round and returns the collected messages. The registration decides
// which of two separate sequences runs: words 'r' and 'x' with a region, 'a' to 'e' without.
std::string subscriberSteps(Case const& c, Registration how, RTI::RTIambassador& rti, Recorder& federate,
                            Forked const& peer) {
  std::string failures;
  auto const check = checkInto(failures);
  Model const m(rti);
  // Without a publisher no round could succeed, so this is the one failure that ends the steps
  // early.
  if (hearTicking(rti, peer.fromChild()) != 'j') return "the publisher never joined";
  // A round is: tick so that the subscription just made can reach the publisher, send the word,
  // wait for 'u', then tick again. The last wait is needed because 'u' comes through the pipe and
  // the values through the RTI, so they may arrive after it. A missing 'u' is noted, and the round
  // still returns what was heard.
  auto const round = [&](char word) {
    tickFor(rti, 0.5);
    peer.say(word);
    if (hearTicking(rti, peer.fromChild()) != 'u') check(false, std::string("no update round ") + word);
    tickFor(rti, 1.0);
    return heard(federate, word, m);
  };
  if (how == Registration::WithRegion) {
    // Neither side notified its region: the bounds they set select the car.
    std::unique_ptr<RTI::Region> mine = unnotifiedRegion(rti, theNear - 50);
    std::string const refused =
        failureOf([&] { rti.subscribeObjectClassAttributesWithRegion(m.vehicle, *mine, *attributes({m.position})); });
    check(refused.empty(), "a region never notified was refused: " + refused);
    std::string got = round('r');
    check(federate.discovered.count("Car") == 1, "the car was not discovered through the region");
    // The position alone: the speed, although updated too, was not subscribed to.
    check(got == "position", "with the region: \"" + got + "\"");
    got = round('x');
    check(got.empty(), "the position still came after the publisher's association left it out: \"" + got + "\"");
    // Run while the region is still subscribed, because one of its steps requests the position in
    // that region and must succeed.
    failures += regionRefusals(rti, m, *mine);
    rti.unsubscribeObjectClassWithRegion(m.vehicle, *mine);
    // The first withdrawal has to take effect, which the refusal of the second one shows.
    check(failureOf([&] { rti.unsubscribeObjectClassWithRegion(m.vehicle, *mine); }) == "ObjectClassNotSubscribed ",
          "a region unsubscribed twice");
    // Comes after the subscription is withdrawn, as a region in use cannot be deleted.
    rti.deleteRegion(mine.release());
    return failures;
  }
  rti.subscribeObjectClassAttributes(m.vehicle, *attributes({m.speed}));
  // The car was registered before this subscription was made, so the round also shows that a late
  // subscriber discovers it.
  std::string got = round('a');
  check(federate.discovered.count("Car") == 1, "the car was not discovered");
  check(got == "speed", "subscribed to the speed: \"" + got + "\"");
  // The position in place of the speed: the speed is no longer reflected.
  rti.subscribeObjectClassAttributes(m.vehicle, *attributes({m.position}));
  got = round('b');
  // If the second subscription were added to the first, this would be "speed position".
  check(got == "position", "subscribed to the position in place of the speed: \"" + got + "\"");
  // Both again, then an empty set: nothing more is reflected and the class is unsubscribed.
  rti.subscribeObjectClassAttributes(m.vehicle, *attributes({m.speed, m.position}));
  // Receiving both again makes the silence of the next round meaningful: the values were flowing
  // just before the empty set.
  got = round('c');
  check(got == "speed position", "subscribed to both: \"" + got + "\"");
  rti.subscribeObjectClassAttributes(m.vehicle, *attributes({}));
  got = round('d');
  check(got.empty(), "subscribed to nothing: \"" + got + "\"");
  // The empty set has already withdrawn the subscription, so withdrawing it explicitly must be
  // refused.
  check(failureOf([&] { rti.unsubscribeObjectClass(m.vehicle); }) == "ObjectClassNotSubscribed ",
        "the empty subscription left the class subscribed");
  // A subscription after the empty one is served again.
  rti.subscribeObjectClassAttributes(m.vehicle, *attributes({m.speed}));
  got = round('e');
  check(got == "speed", "subscribed to the speed again: \"" + got + "\"");
  (void)c;
  return failures;
}

// The publisher is forked before the parent joins, so each process has an ambassador of its own.
// At the end the parent sends 'q', waits for 'e' and checks the publisher's report before it
// resigns and destroys the federation.
void runReplacement(Case const& c, Registration how) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("subst13");
    daztest::Network net;
    net.port = c.port;
    net.group = c.group;
    daztest::DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    useSettings(dir, "federate.rid", federateRid(net, dir, c));
    Forked publisher(90, [&](int up, int down) { return runPublisher(how, up, down); });
    ASSERT_TRUE(publisher.started());
    Recorder federate;
    std::unique_ptr<RTI::RTIambassador> rti;
    try {
      rti = joinedTo(theFederation, "Subscriber", federate);
    } catch (RTI::Exception const& e) {
      // Stops before the steps, which would dereference a null ambassador.
      FAIL() << exceptionText(e) << "\n" << dorazad.log();
    }
    std::string failures;
    try {
      failures = subscriberSteps(c, how, *rti, federate, publisher);
    } catch (RTI::Exception const& e) {
      // The exception is kept as a message, so 'q' is still sent and the publisher can leave its
      // loop.
      failures += "exception: " + exceptionText(e);
    }
    publisher.say('q');
    if (hearTicking(*rti, publisher.fromChild()) != 'e') failures += "the publisher never finished; ";
    EXPECT_EQ("", failures);
    EXPECT_EQ("", publisher.report(40000));
    resignAndDestroy(*rti, theFederation);
  });
}

class Replacement13 : public testing::TestWithParam<Case> {};

TEST_P(Replacement13, ASubscriptionReplacesTheEarlierOne) { runReplacement(GetParam(), Registration::Plain); }

// The words 'a' to 'e' use no regions, so the same sequence must give the same result with data
// distribution off and on.
INSTANTIATE_TEST_SUITE_P(ObjectManagers, Replacement13,
                         testing::Values(Case{Ddm::None, 27614, "239.17.2.14"},
                                         Case{Ddm::Distributed, 27615, "239.17.2.15"}),
                         [](testing::TestParamInfo<Case> const& info) { return ddmName(info.param.ddm); });

TEST(UnnotifiedRegion13, ARegionWithBoundsServesWithoutANotification) {
  // Needs a manager with data distribution, because both sides create regions of the road, and so
  // it stands apart from the parameterised runs.
  runReplacement(Case{Ddm::Distributed, 27616, "239.17.2.16"}, Registration::WithRegion);
}

}  // namespace
