// The HLA 1.3 interaction services with distributed regions, through a real dorazad and hubrelay in a private
// network namespace: each refuses in its order (the class, its publication, the region's routing space, then
// the region itself), and a region that another ambassador of the process made is not one of this federate's.
// At trace level the sends dump their parameter set after their own line.
#include <gtest/gtest.h>

#include <RTI.hh>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "captureNotify.h"
#include "dorazadProcess.h"
#include "federation13.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace fed13;

// The test installs this text once, before it makes either ambassador, so both federations run
// with the same settings.
std::string settings(daztest::Network const& net) {
  std::wstring const text = daztest::federateSettings(
      false,
      "(setqb RTI_enableNameReservation 0)\n(setqb RTI_momServiceAvailable 0)\n(setqb RTI_timeMgmt 0)\n"
      "(setqb RTI_dataDistMgmt 1)\n(setqb RTI_extend13and1516interop 0)\n",
      net);
  // Copying wide characters one by one into a narrow string is right only while the text is plain
  // ASCII.
  return std::string(text.begin(), text.end());
}

// Builds a one-extent region covering 100 units from the lower bound: 10 gives 10 to 110. The
// caller owns the pointer but has to end the region through deleteRegion of the ambassador that
// made it, and release the pointer then.
std::unique_ptr<RTI::Region> roadRegion(RTI::RTIambassador& rti, RTI::ULong lower) {
  RTI::SpaceHandle const space = rti.getRoutingSpaceHandle("Road");
  RTI::DimensionHandle const distance = rti.getDimensionHandle("Distance", space);
  std::unique_ptr<RTI::Region> region(rti.createRegion(space, 1));
  region->setRangeLowerBound(0, distance, lower);
  region->setRangeUpperBound(0, distance, lower + 100);
  // Bounds set on the region object take effect for the RTI only with this notification, so it has
  // to follow both setters.
  rti.notifyAboutRegionModification(*region);
  return region;
}

// The order of the checks shows because several calls are wrong in more than one way, and the
// exception names the check that came first. Class 9999 with the foreign region, for instance, has
// to give InteractionClassNotDefined, not RegionNotKnown.
TEST(InteractionRegionChecks13, EachServiceRefusesInItsOrderAndAForeignRegionIsNotKnown) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("interChecks13");
    daztest::Network net;
    net.port = 27871;
    net.group = "239.17.8.71";
    daztest::DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    useSettings(dir, "federate.rid", settings(net));
    try {
      // Declared before its ambassador, and so destroyed after it: the ambassador holds a
      // reference for callbacks.
      Recorder ownerFederate;
      auto owner = joinedTo("InterRegionOwner13", "Owner", ownerFederate);
      // Same space and bounds as the user's own region below, so only the ambassador that made it
      // sets the two apart.
      std::unique_ptr<RTI::Region> foreign = roadRegion(*owner, 10);
      Recorder federate;
      auto rti = joinedTo("InterRegionUser13", "User", federate);
      RTI::InteractionClassHandle const fire = rti->getInteractionClassHandle("Fire");
      RTI::InteractionClassHandle const signal = rti->getInteractionClassHandle("Signal");
      // Only this class is published for now; the table's send of the other class relies on that
      // to fail at the publication check.
      rti->publishInteractionClass(signal);
      std::unique_ptr<RTI::Region> mine = roadRegion(*rti, 10);
      struct Step {
        char const* what;
        std::function<void()> call;
        std::string expected;
      };
      // The lambdas capture by reference and run in the loop below, not here. A class without a
      // routing space is refused differently by service: subscribing and sending give
      // InvalidRegionContext, unsubscribing gives InteractionClassNotSubscribed.
      std::vector<Step> const steps = {
          {"subscribe a class that is none", [&] { rti->subscribeInteractionClassWithRegion(9999, *foreign); },
           "InteractionClassNotDefined "},
          {"subscribe a class of no routing space", [&] { rti->subscribeInteractionClassWithRegion(signal, *mine); },
           "InvalidRegionContext "},
          {"subscribe with a foreign region", [&] { rti->subscribeInteractionClassWithRegion(fire, *foreign); },
           "RegionNotKnown "},
          {"unsubscribe a class that is none", [&] { rti->unsubscribeInteractionClassWithRegion(9999, *foreign); },
           "InteractionClassNotDefined "},
          {"unsubscribe a class of no routing space",
           [&] { rti->unsubscribeInteractionClassWithRegion(signal, *mine); }, "InteractionClassNotSubscribed "},
          {"unsubscribe with a foreign region", [&] { rti->unsubscribeInteractionClassWithRegion(fire, *foreign); },
           "RegionNotKnown "},
          {"unsubscribe a region never subscribed", [&] { rti->unsubscribeInteractionClassWithRegion(fire, *mine); },
           "InteractionClassNotSubscribed "},
          {"send a class that is none", [&] { rti->sendInteractionWithRegion(9999, *parameters({}), "", *foreign); },
           "InteractionClassNotDefined "},
          {"send a class not published", [&] { rti->sendInteractionWithRegion(fire, *parameters({}), "", *foreign); },
           "InteractionClassNotPublished "},
          {"send a class of no routing space",
           [&] { rti->sendInteractionWithRegion(signal, *parameters({}), "", *mine); }, "InvalidRegionContext "},
      };
      for (Step const& s : steps) EXPECT_EQ(s.expected, failureOf(s.call)) << s.what;
      // With the class published, the same send as in the table gets past that check and reaches
      // the one for the region.
      rti->publishInteractionClass(fire);
      EXPECT_EQ("RegionNotKnown ",
                failureOf([&] { rti->sendInteractionWithRegion(fire, *parameters({}), "", *foreign); }));
      // Subscribed and left again with its own region, the class is free of it.
      EXPECT_EQ("", failureOf([&] { rti->subscribeInteractionClassWithRegion(fire, *mine); }));
      // The table expected this very call to be refused; it succeeds now because of the
      // subscription just made.
      EXPECT_EQ("", failureOf([&] { rti->unsubscribeInteractionClassWithRegion(fire, *mine); }));
      {
        RTI::ParameterHandle const target = rti->getParameterHandle("target", fire);
        // The 3 is the length of "abc" without a terminator; a handle of 7 would give "(7, 3) ".
        std::string const dump = "NumValues:           1\n(" + std::to_string(target) + ", 3) ";
        struct Send {
          char const* what;
          std::function<void()> call;
          // The end of the send's own trace line: tag, region token, newline. The time is not part
          // of what is compared.
          std::string line;
        };
        RTIfedTime const time(2.5);
        std::vector<Send> const sends = {
            {"in receive order",
             [&] {
               rti->sendInteractionWithRegion(fire, *parameters({{target, "abc"}}), "r", *mine);
             },
             " r " + std::to_string(rti->getRegionToken(mine.get())) + "\n"},
            {"with a time",
             [&] {
               rti->sendInteractionWithRegion(fire, *parameters({{target, "abc"}}), time, "t", *mine);
             },
             " t " + std::to_string(rti->getRegionToken(mine.get())) + "\n"},
        };
        for (Send const& s : sends) {
          // A new capture for each send keeps the first send's output out of the second's search.
          CaptureNotify printed(QORRti::DtVerbose, 3);
          s.call();
          std::string const text = printed.text();
          std::size_t const line = text.find(s.line);
          ASSERT_NE(std::string::npos, line) << s.what << ": " << text;
          // The dump has to begin exactly where the line ends: a line found at 40 and 5 characters
          // long needs it at 45.
          EXPECT_EQ(line + s.line.size(), text.find(dump, line)) << s.what << ": " << text;
        }
      }
      // The region is gone after this call, so the smart pointer must give it up without deleting
      // it again.
      EXPECT_EQ("", failureOf([&] { rti->deleteRegion(mine.get()); }));
      (void)mine.release();
      resignAndDestroy(*rti, "InterRegionUser13");
      // Kept until now because the steps above use the region by reference; its own ambassador
      // deletes it while still joined.
      owner->deleteRegion(foreign.release());
      resignAndDestroy(*owner, "InterRegionOwner13");
    } catch (RTI::Exception const& e) {
      FAIL() << exceptionText(e);
    }
  });
}

}  // namespace
