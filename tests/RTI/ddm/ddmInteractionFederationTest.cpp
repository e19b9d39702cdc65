// Two federate processes in a private network namespace, driven only through the standard API, exchange
// interactions with regions without the dorazad, with the distributed DDM and with the fixed grid: the
// subscriber hears only what is sent with a region overlapping its own, moving its region with a commit starts
// and stops the flow, and the multicast groups it holds (read back from the kernel) follow its regions.
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "ddmFederation.h"

namespace {

using namespace QorTest::steps;
using namespace rti1516e;
using ddmfed::Recorder;
using QorTest::readReport;

ddmfed::Federation federation(bool fixedGrid) {
  return {L"Zones", L"" QOR_TEST_DATA_DIR "/zones.xml",
          ddmfed::settingsOn(L"239.17.0.23", 27423) + ddmfed::channels(L"224.0.1.0", L"224.0.1.63") +
              (fixedGrid ? ddmfed::fixedGrid() : std::wstring())};
}

// The IPv4 groups of the channel range that some socket of this namespace holds, as the kernel lists them.
std::set<std::string> channelGroups() {
  std::set<std::string> groups;
  for (std::string const& g : ddmfed::joinedGroups())
    if (g.compare(0, 8, "224.0.1.") == 0) groups.insert(g);
  return groups;
}

std::unique_ptr<RTIambassador> joined(FederateAmbassador& federate, std::wstring const& name, bool fixedGrid) {
  return ddmfed::joined(federate, federation(fixedGrid), name);
}

struct Zone {
  explicit Zone(RTIambassador& rti)
      : alert(rti.getInteractionClassHandle(L"Alert")),
        chatter(rti.getInteractionClassHandle(L"Chatter")),
        text(rti.getParameterHandle(alert, L"text")),
        range(rti.getDimensionHandle(L"Range")),
        height(rti.getDimensionHandle(L"Height")) {}
  RegionHandle area(RTIambassador& rti, unsigned long lower, unsigned long upper, bool commit = true) const {
    return ddmfed::boxOf(rti, lower, upper, 0, 10, commit);
  }
  InteractionClassHandle alert, chatter;
  ParameterHandle text;
  DimensionHandle range, height;
};

// The sender: a region inside the subscriber's first area and one across its second (two grid cells, the lower
// one outside the subscriber's), an interaction through each every 20 ms until told to stop. It hands the subscriber
// its first region's handle.
std::string runSender(int toParent, int fromParent, bool fixedGrid) {
  std::string failures;
  Recorder federate;
  std::unique_ptr<RTIambassador> rti = joined(federate, L"Sender", fixedGrid);
  Zone z(*rti);
  rti->publishInteractionClass(z.alert);
  RegionHandle const in = z.area(*rti, 10, 15), out = z.area(*rti, 45, 70);
  VariableLengthData const encoded = in.encode();
  say(toParent, 'j');
  std::uint32_t const n = static_cast<std::uint32_t>(encoded.size());
  (void)!::write(toParent, &n, sizeof n);
  (void)!::write(toParent, encoded.data(), n);
  if (!hear(fromParent, 's', 15000)) return "the subscriber never subscribed";
  bool const stop = ddmfed::repeatUntilTold(*rti, fromParent, [&](int sent) {
    rti->sendInteractionWithRegions(z.alert, {{z.text, data("in-" + std::to_string(sent))}}, {in}, data(""));
    rti->sendInteractionWithRegions(z.alert, {{z.text, data("out-" + std::to_string(sent))}}, {out}, data(""));
  });
  if (!stop) failures += "never told to stop; ";
  if (!federate.heard.empty()) failures += "the sender heard its own interactions; ";
  rti->resignFederationExecution(NO_ACTION);
  rti->destroyFederationExecution(L"Zones");
  rti->disconnect();
  return failures;
}

class InteractionRegions : public ::testing::TestWithParam<bool> {};

}  // namespace

TEST_P(InteractionRegions, OnlyOverlappingInteractionsArriveAndTheGroupsFollowTheRegion) {
  bool const fixedGrid = GetParam();
  ddmfed::besideChild<Recorder>(
      federation(fixedGrid), {L"Subscriber"}, [&](int up, int down) { return runSender(up, down, fixedGrid); },
      [&](RTIambassador& rti, Recorder& federate, QorTest::ForkedFederate& forked) {
        Zone z(rti);
        ASSERT_TRUE(hear(forked.up[0], 'j', 20000)) << readReport(forked.result[0]);
        std::uint32_t n = 0;
        ASSERT_EQ(static_cast<ssize_t>(sizeof n), ::read(forked.up[0], &n, sizeof n));
        std::string bytes(n, '\0');
        ASSERT_EQ(static_cast<ssize_t>(n), ::read(forked.up[0], &bytes[0], n));
        RegionHandle const theirs = rti.decodeRegionHandle(VariableLengthData(bytes.data(), bytes.size()));

        ASSERT_EQ((DimensionHandleSet{z.range, z.height}), rti.getAvailableDimensionsForInteractionClass(z.alert));
        std::set<std::string> const before = channelGroups();
        RegionHandle const mine = z.area(rti, 0, 20);
        rti.subscribeInteractionClassWithRegions(z.alert, {mine});
        say(forked.down[1], 's');
        EXPECT_TRUE(evokeUntil(
            rti, [&] { return federate.count("in-") >= 3; }, 20))
            << "nothing sent inside the region arrived";
        EXPECT_EQ(0, federate.count("out-")) << "an interaction outside the region arrived";
        std::set<std::string> const inside = channelGroups();
        EXPECT_EQ(1u, inside.size() - before.size()) << "one group for the one channel or cell in use";

        // The errors of the services, with their texts; none changes the subscription.
        RegionHandle const raw = z.area(rti, 0, 5, false);
        RegionHandle const gone = z.area(rti, 0, 5);
        rti.deleteRegion(gone);
        struct Case {
          char const* what;
          std::function<void()> call;
          std::string expected;
        } const cases[] = {
            {"deleted region", [&] { rti.subscribeInteractionClassWithRegions(z.alert, {gone}); },
             "InvalidRegion  Region unknown."},
            {"invalid class handle",
             [&] { rti.subscribeInteractionClassWithRegions(InteractionClassHandle(), {mine}); },
             "InteractionClassNotDefined  Unable to process subscribeInteractionClassWithRegions, invalid handle."},
            {"not published",
             [&] {
               rti.sendInteractionWithRegions(z.alert, {{z.text, data("x")}}, {mine}, data(""));
             },
             "InteractionClassNotPublished  "},
            {"in use", [&] { rti.deleteRegion(mine); }, "RegionInUseForUpdateOrSubscription  "},
            {"unsubscribe, invalid class",
             [&] { rti.unsubscribeInteractionClassWithRegions(InteractionClassHandle(), {mine}); },
             "InteractionClassNotDefined  Unable to process unsubscribeInteractionClassWithRegions, invalid handle."},
        };
        for (Case const& c : cases) EXPECT_EQ(c.expected, failureOf(c.call)) << c.what;
        rti.publishInteractionClass(z.alert);
        EXPECT_EQ("InvalidRegion  Region unknown.", failureOf([&] {
                    rti.sendInteractionWithRegions(z.alert, {{z.text, data("x")}}, {gone}, data(""));
                  }));
        rti.unpublishInteractionClass(z.alert);
        if (!fixedGrid) {
          // The distributed DDM checks region state and context; the fixed grid has neither.
          EXPECT_EQ("InvalidRegion  Region Not Committed",
                    failureOf([&] { rti.subscribeInteractionClassWithRegions(z.alert, {raw}); }));
          EXPECT_EQ("InvalidRegionContext  Region dimensions must be subset of available dimensions",
                    failureOf([&] { rti.subscribeInteractionClassWithRegions(z.chatter, {mine}); }));
          EXPECT_EQ("RegionNotCreatedByThisFederate  ",
                    failureOf([&] { rti.subscribeInteractionClassWithRegions(z.alert, {theirs}); }));
        }
        EXPECT_EQ(inside, channelGroups()) << "a refused call joins nothing";

        // Moved onto the other region, the subscription hears the other interactions and no more of the first.
        rti.setRangeBounds(mine, z.range, RangeBounds(55, 80));
        rti.commitRegionModifications({mine});
        EXPECT_TRUE(evokeUntil(
            rti, [&] { return federate.count("out-") >= 3; }, 20))
            << "the move started nothing";
        evokeFor(rti, 0.3);
        int const settled = federate.count("in-");
        evokeFor(rti, 0.8);
        EXPECT_EQ(settled, federate.count("in-")) << "the move did not stop the first flow";
        std::set<std::string> distinct;
        for (std::string const& h : federate.heard) distinct.insert(h);
        EXPECT_EQ(distinct.size(), federate.heard.size()) << "an interaction arrived twice";
        std::set<std::string> const moved = channelGroups();
        EXPECT_NE(inside, moved) << "the groups did not follow the region";
        EXPECT_FALSE(moved.empty());

        rti.unsubscribeInteractionClassWithRegions(z.alert, {mine});
        EXPECT_EQ(before, channelGroups()) << "groups left joined after the last subscription went";
        rti.deleteRegion(mine);
      });
}

INSTANTIATE_TEST_SUITE_P(DdmModes, InteractionRegions, ::testing::Values(false, true),
                         [](::testing::TestParamInfo<bool> const& info) {
                           return info.param ? std::string("FixedGrid") : std::string("Distributed");
                         });
