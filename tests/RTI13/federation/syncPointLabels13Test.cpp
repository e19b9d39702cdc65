// The labels of an HLA 1.3 federate's synchronization points through a real dorazad, in a private network
// namespace: a label still announced is refused at the federate's next tick, without the dorazad; achieving a
// label never announced, or one synchronized already, is refused with SynchronizationPointLabelWasNotAnnounced;
// once synchronized, the label may be registered anew.
#include <gtest/gtest.h>

#include <RTI.hh>
#include <algorithm>
#include <memory>
#include <string>

#include "dorazadProcess.h"
#include "federation13.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace fed13;

class LabelRecorder : public Recorder {
 public:
  void synchronizationPointRegistrationFailed(char const* label) override { lines.push_back("refused " + text(label)); }
  long count(std::string const& line) const { return std::count(lines.begin(), lines.end(), line); }
};

TEST(SyncPointLabels13, AnAnnouncedLabelIsRefusedHereAndAnUnannouncedOneCannotBeAchieved) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("synclabels13");
    daztest::Network const net = daztest::patientNetwork();
    daztest::DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    std::wstring const settings = daztest::federateSettings(false, "(setqb RTI_momServiceAvailable 0)\n", net);
    useSettings(dir, "federate.rid", std::string(settings.begin(), settings.end()));
    LabelRecorder federate;
    std::unique_ptr<RTI::RTIambassador> rti = joinedTo("Labels13", "Lead", federate);

    EXPECT_EQ("SynchronizationPointLabelWasNotAnnounced ",
              failureOf([&] { rti->synchronizationPointAchieved("never"); }));

    rti->registerFederationSynchronizationPoint("ready", "go");
    ASSERT_TRUE(tickUntil(
        *rti, [&] { return federate.has("announce ready go") && federate.has("registered ready"); }, 30));
    // Announced here: the second registration is refused by this federate, at its next tick.
    rti->registerFederationSynchronizationPoint("ready", "again");
    EXPECT_FALSE(federate.has("refused ready"));
    ASSERT_TRUE(tickUntil(
        *rti, [&] { return federate.has("refused ready"); }, 30));
    EXPECT_EQ(1, federate.count("refused ready"));
    EXPECT_EQ(1, federate.count("registered ready"));
    EXPECT_EQ(1, federate.count("announce ready go"));

    rti->synchronizationPointAchieved("ready");
    ASSERT_TRUE(tickUntil(
        *rti, [&] { return federate.has("synchronized ready"); }, 30));
    EXPECT_EQ("SynchronizationPointLabelWasNotAnnounced ",
              failureOf([&] { rti->synchronizationPointAchieved("ready"); }));
    // Synchronized, the label is free again: registered anew, the dorazad announces it once more.
    rti->registerFederationSynchronizationPoint("ready", "anew");
    ASSERT_TRUE(tickUntil(
        *rti, [&] { return federate.has("announce ready anew"); }, 30));
    EXPECT_EQ(2, federate.count("registered ready"));
    EXPECT_EQ(1, federate.count("refused ready"));
    resignAndDestroy(*rti, "Labels13");
  });
}

}  // namespace
