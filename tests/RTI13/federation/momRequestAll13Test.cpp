// MOM requests of an HLA 1.3 managing federate that name federate 0, through a real dorazad and the hubrelay it
// starts in a private network namespace: 0 asks every federate, so another federate answers a publications
// request and an object information request for an object it registered.
#include <gtest/gtest.h>

#include <RTI.hh>
#include <fedtime.hh>
#include <memory>
#include <string>

#include "dorazadProcess.h"
#include "federation13.h"
#include "momWatch13.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace fed13;

char const* const theFederation = "MomRequestAll13";
std::string const theMomFed = QOR_TEST_DATA_DIR "/mom13.fed";

// The federate asked: publishes the vehicle, registers "truck7", says 'j' and ticks until 'q'.
std::string asked(int up, int down) {
  // Declared before the ambassador that is given it, so it is destroyed after that ambassador on
  // return.
  Recorder federate;
  auto rti = joinedTo(theFederation, "Asked", federate, theMomFed);
  RTI::ObjectClassHandle const vehicle = rti->getObjectClassHandle("Vehicle");
  // HLA 1.3 refuses to register an instance of a class that is not published. Publishing and
  // registering both come before 'j', so the manager's requests find both facts in place.
  rti->publishObjectClass(vehicle, *attributes({rti->getAttributeHandle("speed", vehicle)}));
  rti->registerObjectInstance(vehicle, "truck7");
  say(up, 'j');
  std::string failures;
  // The bound outlasts the manager's request loop of about 30 seconds; on a timeout the text
  // becomes the child's report, which the test compares with "".
  if (!tickUntilWord(*rti, down, 'q', 60)) failures = "never told to quit";
  // Resigns after a timeout too, since a federation cannot be destroyed while a federate is still
  // joined.
  rti->resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
  return failures;
}

TEST(MomRequestAll13, FederateZeroAsksEveryOtherFederate) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("momrequestall13");
    daztest::Network net;
    net.port = 27589;
    net.group = "239.17.0.189";
    daztest::DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    std::wstring const settings = daztest::federateSettings(
        false, "(setqb RTI_momServiceAvailable 1)\n(setqb RTI_enableNameReservation 0)\n", net);
    useSettings(dir, "federate.rid", std::string(settings.begin(), settings.end()));
    Forked child(90, asked);
    ASSERT_TRUE(child.started());
    ASSERT_EQ('j', child.hear(40000)) << child.report(1000);

    MomWatcher<> manager;
    std::unique_ptr<RTI::RTIambassador> rti;
    try {
      rti = joinedTo(theFederation, "Manager", manager, theMomFed);
    } catch (RTI::Exception const& e) {
      // Returns at once, so the code below can rely on a joined ambassador.
      FAIL() << exceptionText(e) << "\n" << dorazad.log();
    }
    try {
      RTI::InteractionClassHandle const publications =
          rti->getInteractionClassHandle("Manager.Federate.Request.RequestPublications");
      RTI::InteractionClassHandle const information =
          rti->getInteractionClassHandle("Manager.Federate.Request.RequestObjectInformation");
      RTI::InteractionClassHandle const publicationReport =
          rti->getInteractionClassHandle("Manager.Federate.Report.ReportObjectPublication");
      RTI::InteractionClassHandle const informationReport =
          rti->getInteractionClassHandle("Manager.Federate.Report.ReportObjectInformation");
      RTI::ParameterHandle const reportedInstance = rti->getParameterHandle("ObjectInstance", informationReport);
      RTI::ParameterHandle const reportedClass = rti->getParameterHandle("ObjectClass", publicationReport);
      // Reports carry handles as decimal text, so a handle of 7 is compared as "7" with its
      // closing NUL. The manager's own handle serves because both federates join with the same FED
      // file.
      std::string const vehicle = std::to_string(rti->getObjectClassHandle("Vehicle"));
      // Subscribed before any request goes out, as a report sent earlier would not be delivered.
      rti->subscribeInteractionClass(publicationReport);
      rti->subscribeInteractionClass(informationReport);
      rti->publishInteractionClass(publications);
      rti->publishInteractionClass(information);
      // Rescans everything received on each call, so the two reports may come in either order and
      // in different rounds.
      auto const answered = [&] {
        bool published = false, informed = false;
        for (auto const& [cls, v] : manager.interactions) {
          // The count guards at(), whose std::out_of_range the RTI::Exception handler below would
          // not catch. The manager publishes no object class itself, so a report for the vehicle
          // comes from the asked federate.
          published |= cls == publicationReport && v.count(reportedClass) && v.at(reportedClass) == nul(vehicle);
          informed |= cls == informationReport && v.count(reportedInstance) && v.at(reportedInstance) == nul("truck7");
        }
        return published && informed;
      };
      // Sent again every second: the first ones may go before the asked federate's MOM is known to subscribe.
      bool done = false;
      // At most 30 rounds of up to a second each, ending early once both reports are in.
      for (int i = 0; i < 30 && !done; ++i) {
        rti->sendInteraction(publications,
                             *parameters({{rti->getParameterHandle("Federate", publications), nul("0")}}), "");
        rti->sendInteraction(information,
                             *parameters({{rti->getParameterHandle("Federate", information), nul("0")},
                                          {rti->getParameterHandle("ObjectInstance", information), nul("truck7")}}),
                             "");
        done = tickUntil(*rti, answered, 1.0);
      }
      EXPECT_TRUE(done) << "no answer to the requests for federate 0";
    } catch (RTI::Exception const& e) {
      // Unlike FAIL, this carries on, so the child is still told to quit and the federation is
      // cleaned up.
      ADD_FAILURE() << exceptionText(e);
    }
    child.say('q');
    EXPECT_EQ("", child.report(40000));
    resignAndDestroy(*rti, theFederation);
  });
}

}  // namespace
