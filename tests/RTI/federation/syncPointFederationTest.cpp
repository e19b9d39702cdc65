// Synchronization points through the dorazad program and its hubrelay, between three federates written to the
// standard API, each in a process of its own, inside a private network namespace.
#include <gtest/gtest.h>

#include <string>

#include "meetingFederation.h"
#include "privateNetns.h"

namespace {

using namespace daztest::meet;

// What a federate wrote that reports a synchronization point message it could not place.
bool warnedOfAnUnknownKind(std::string const& log) {
  return QorTest::readFile(log).find("Synchronization Point Message kind used is not defined") != std::string::npos;
}

// The same in the processing model with a receive thread (1) and in the one that queues the callbacks for the
// federate's thread (2).
class SyncPointFederationModels : public ::testing::TestWithParam<int> {};

TEST_P(SyncPointFederationModels, RegistrationOutcomesAndSynchronizationWithAnUnsuccessfulFederate) {
  std::string const model = "(setqb RTI_processingModel " + std::to_string(GetParam()) + ")\n";
  QOR_RUN_IN_PRIVATE_NETNS({
    Meeting meeting("sync-fed", model);
    ASSERT_TRUE(meeting.ready()) << "the dorazad or its hubrelay did not start";
    ASSERT_TRUE(meeting.joinAll({"A", "B", "C"})) << "a federate did not join\n" << meeting.dorazad.stop();
    SyncFederate &a = meeting[0], &b = meeting[1], &c = meeting[2];
    SyncFederate* const all[] = {&a, &b, &c};
    std::string const na = std::to_string(a.number);

    // Success: the registering federate is told, then every federate gets the announcement with the tag.
    a.command("register P go");
    EXPECT_TRUE(a.await("succeeded P")) << a.transcript();
    for (SyncFederate* f : all) EXPECT_TRUE(f->await("announce P go")) << f->transcript();
    EXPECT_EQ(0, b.count("succeeded")) << "only the registering federate hears of its success";

    // A label in use that C never saw announced: the dorazad refuses it. One announced here is refused by the
    // federate's own RTI component, for the same reason.
    a.command("registerSet D " + na);
    EXPECT_TRUE(a.await("announce D -")) << a.transcript();
    c.command("register D -");
    EXPECT_TRUE(c.await("failed D LABEL_NOT_UNIQUE")) << c.transcript();
    b.command("register P again");
    EXPECT_TRUE(b.await("failed P LABEL_NOT_UNIQUE")) << b.transcript();

    // A set that names a federate that is not a member.
    a.command("registerSet Q " + na + ",99");
    EXPECT_TRUE(a.await("failed Q MEMBER_NOT_JOINED")) << a.transcript();

    // The federation is synchronized once all three have achieved the point; B's failure is told to all.
    a.command("achieve P 1");
    b.command("achieve P 0");
    EXPECT_TRUE(a.await("done achieve P 1"));
    EXPECT_TRUE(b.await("done achieve P 0"));
    c.seen(0.5);
    for (SyncFederate* f : all) EXPECT_EQ(0, f->count("synchronized P")) << "C has not achieved P yet";
    c.command("achieve P 1");
    std::string const failed = "synchronized P {" + std::to_string(b.number) + "}";
    for (SyncFederate* f : all) EXPECT_TRUE(f->await(failed)) << f->transcript();

    // Nothing more: no announcement of a refused point, one announcement and one synchronization per federate.
    for (SyncFederate* f : all) {
      f->seen(0.3);
      EXPECT_EQ(0, f->count("announce Q")) << f->transcript();
      EXPECT_EQ(1, f->count("announce P")) << f->transcript();
      EXPECT_EQ(1, f->count("synchronized P")) << f->transcript();
    }
    EXPECT_EQ(0, b.count("announce D")) << "D is A's alone";
    c.command("achieve P 1");
    EXPECT_TRUE(c.await("error achieve P 1 SynchronizationPointLabelNotAnnounced")) << c.transcript();

    EXPECT_TRUE(meeting.allQuit());
    // B's unsuccessful achievement (kind 2) passes the other members on its way to the dorazad: a kind they warn of.
    for (char const* name : {"A", "B", "C"})
      EXPECT_EQ(std::string(name) != "B", warnedOfAnUnknownKind(meeting.log(name)))
          << name << "\n" << QorTest::readFile(meeting.log(name));
  });
}

INSTANTIATE_TEST_SUITE_P(ProcessingModels, SyncPointFederationModels, ::testing::Values(1, 2));

TEST(SyncPointFederation, APointForASubsetIsAnnouncedToAndSynchronizesOnlyThatSubset) {
  QOR_RUN_IN_PRIVATE_NETNS({
    Meeting meeting("sync-subset");
    ASSERT_TRUE(meeting.ready()) << "the dorazad or its hubrelay did not start";
    ASSERT_TRUE(meeting.joinAll({"A", "B", "C"})) << "a federate did not join\n" << meeting.dorazad.stop();
    SyncFederate &a = meeting[0], &b = meeting[1], &c = meeting[2];

    // C registers a point for A and B only.
    c.command("registerSet S " + std::to_string(a.number) + "," + std::to_string(b.number));
    EXPECT_TRUE(c.await("succeeded S")) << c.transcript();
    EXPECT_TRUE(a.await("announce S -")) << a.transcript();
    EXPECT_TRUE(b.await("announce S -")) << b.transcript();
    a.command("achieve S 1");
    b.command("achieve S 1");
    EXPECT_TRUE(a.await("synchronized S {}")) << a.transcript();
    EXPECT_TRUE(b.await("synchronized S {}")) << b.transcript();
    c.seen(0.5);
    EXPECT_EQ(0, c.count("announce S")) << c.transcript();
    EXPECT_EQ(0, c.count("synchronized S")) << c.transcript();
    c.command("achieve S 1");
    EXPECT_TRUE(c.await("error achieve S 1 SynchronizationPointLabelNotAnnounced")) << c.transcript();

    EXPECT_TRUE(meeting.allQuit());
  });
}

TEST(SyncPointFederation, AFederateJoiningWhileAPointIsPendingIsAwaitedAndOneLeavingIsNot) {
  QOR_RUN_IN_PRIVATE_NETNS({
    Meeting meeting("sync-late");
    ASSERT_TRUE(meeting.ready()) << "the dorazad or its hubrelay did not start";
    ASSERT_TRUE(meeting.joinAll({"A", "B"})) << "a federate did not join\n" << meeting.dorazad.stop();
    SyncFederate &a = meeting[0], &b = meeting[1];

    a.command("register L late");
    EXPECT_TRUE(a.await("announce L late")) << a.transcript();
    EXPECT_TRUE(b.await("announce L late")) << b.transcript();
    a.command("achieve L 1");
    EXPECT_TRUE(a.await("done achieve L 1"));

    SyncFederate& c = meeting.join("C");
    ASSERT_NE(0u, c.number);
    EXPECT_TRUE(c.await("announce L late")) << "the joiner is announced the open point\n" << c.transcript();
    b.command("achieve L 1");
    EXPECT_TRUE(b.await("done achieve L 1"));
    b.seen(0.5);
    EXPECT_EQ(0, a.count("synchronized L")) << "the joiner has not achieved L yet";
    EXPECT_EQ(0, b.count("synchronized L"));
    c.command("achieve L 1");
    for (SyncFederate* f : {&a, &b, &c}) EXPECT_TRUE(f->await("synchronized L {}")) << f->transcript();
    EXPECT_EQ(1, a.count("announce L")) << "the re-announcement for the joiner is not told twice";

    // A federate that leaves while it is the only one not to have achieved a point completes it.
    a.command("register M -");
    for (SyncFederate* f : {&a, &b, &c}) EXPECT_TRUE(f->await("announce M -")) << f->transcript();
    a.command("achieve M 1");
    b.command("achieve M 0");
    EXPECT_TRUE(b.await("done achieve M 0"));
    EXPECT_EQ(0, c.quit());
    std::string const failed = "synchronized M {" + std::to_string(b.number) + "}";
    EXPECT_TRUE(a.await(failed)) << a.transcript();
    EXPECT_TRUE(b.await(failed)) << b.transcript();

    EXPECT_TRUE(meeting.allQuit());
  });
}

}  // namespace
