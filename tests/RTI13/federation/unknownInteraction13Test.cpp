// An HLA 1.3 federate that receives an interaction of a class its own FED file does not have, from a federate
// process whose FED file has one more class, without the dorazad in a private network namespace: the interaction
// is dropped with the warning that names the class handle, on the warning stream, and the next interaction of a
// class both know is delivered.
#include <gtest/gtest.h>

#include <RTI.hh>
#include <memory>
#include <string>

#include "captureNotify.h"
#include "federation13.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace fed13;

char const* const theFederation = "UnknownInter13";

// The test federation's FED with a class Zebra after Signal (classes are numbered in name order),
// so that its handle is one the other FED lacks and Signal keeps its own.
std::string const theExtraFed =
    "(FED\n"
    "  (Federation Vehicles13)\n"
    "  (FEDversion v1.3)\n"
    "  (spaces\n"
    "    (space Road\n"
    "      (dimension Distance)))\n"
    "  (objects\n"
    "    (class ObjectRoot\n"
    "      (attribute privilegeToDelete reliable timestamp)\n"
    "      (class RTIprivate)\n"
    "      (class Vehicle\n"
    "        (attribute speed reliable timestamp)\n"
    "        (attribute position reliable receive Road))))\n"
    "  (interactions\n"
    "    (class InteractionRoot reliable receive\n"
    "      (class RTIprivate reliable receive)\n"
    "      (class Fire reliable timestamp Road\n"
    "        (parameter target))\n"
    "      (class Signal reliable receive\n"
    "        (parameter text))\n"
    "      (class Zebra reliable receive\n"
    "        (parameter value)))))\n";

// The sender, in the child: Zebra, then Signal, each time the receiver asks.
std::string runSender(std::string const& fed, int toParent, int fromParent) {
  Recorder federate;
  auto rti = joinedTo(theFederation, "Sender", federate, fed);
  RTI::InteractionClassHandle const extra = rti->getInteractionClassHandle("Zebra");
  RTI::InteractionClassHandle const signal = rti->getInteractionClassHandle("Signal");
  rti->publishInteractionClass(extra);
  rti->publishInteractionClass(signal);
  // Zebra's handle, one more than it so that no word is 0.
  if (extra + 1 > 127) return "Zebra's handle does not fit a word";
  say(toParent, static_cast<char>(extra + 1));
  for (char word = hearTicking(*rti, fromParent); word != 'q'; word = hearTicking(*rti, fromParent)) {
    if (word == 0) return "the receiver fell silent";
    rti->sendInteraction(extra, *parameters({{rti->getParameterHandle("value", extra), "v"}}), "extra");
    rti->sendInteraction(signal, *parameters({{rti->getParameterHandle("text", signal), "t"}}), "signal");
    tickFor(*rti, 0.1);
  }
  rti->resignFederationExecution(RTI::NO_ACTION);
  say(toParent, 'e');
  return "";
}

TEST(UnknownInteraction13, AnInteractionOfAClassTheFedLacksIsDroppedWithAWarning) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("unknownInter13");
    useSettings(dir, "federate.rid", withoutDorazad("239.17.8.93", 27893, "(setqb RTI_timeMgmt 0)\n"));
    std::string const extraFed = dir.file("extra13.fed", theExtraFed);
    Forked sender(90, [&](int up, int down) { return runSender(extraFed, up, down); });
    ASSERT_TRUE(sender.started());
    Recorder federate;
    std::unique_ptr<RTI::RTIambassador> rti = joinedTo(theFederation, "Receiver", federate);
    RTI::InteractionClassHandle const signal = rti->getInteractionClassHandle("Signal");
    rti->subscribeInteractionClass(signal);
    char const extraWord = hearTicking(*rti, sender.fromChild());
    ASSERT_GT(extraWord, 0) << "the sender did not join";
    std::string const line = "Received interaction of unknown class " + std::to_string(extraWord - 1) + "\n";
    CaptureNotify warnings(QORRti::DtWarn, 3);
    CaptureNotify verbose(QORRti::DtVerbose, 3);
    // Until a Signal arrives; the Zebra sent before each reached this federate first.
    bool heard = false;
    for (int round = 0; round < 20 && !heard; ++round) {
      sender.say('s');
      heard = tickUntil(
          *rti, [&] { return !federate.arrivals.empty(); }, 3.0);
    }
    ASSERT_TRUE(heard) << "no Signal came: " << warnings.text();
    EXPECT_EQ(0u, federate.arrivals.front().find("signal:")) << federate.arrivals.front();
    EXPECT_NE(std::string::npos, warnings.text().find(line)) << warnings.text();
    EXPECT_EQ(std::string::npos, verbose.text().find(line)) << verbose.text();
    sender.say('q');
    EXPECT_EQ('e', hearTicking(*rti, sender.fromChild()));
    EXPECT_EQ("", sender.report(40000));
    resignAndDestroy(*rti, theFederation);
  });
}

}  // namespace
