// The statistics records as the monitor feeds them, and the names the displays give their codes.
#include <QOR/rtisupport/enumToStringHelpers.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "netStatsMsgForm.h"
#include "netStatsRecords.h"

namespace {

// The message-counter cases share this one kind, so a single record gathers their sends and
// receptions and can be checked against the whole-traffic figures.
DtRtiMsgKind const theKind = DtUpdateRoMsgKind;

TEST(NetStatsRecords, AverageSizesAreIntegerQuotientsAndAverageTimesExact) {
  DtTrafficStats t;
  t.msgSent(3, theKind, 100, 0.5);
  t.msgSent(3, theKind, 100, 0.25);
  // The extra byte makes the sum 301, which 3 does not divide: a fractional average would read
  // 100.33 instead of 100. The times sum to 0.75, so their average over three sends is exactly
  // 0.25.
  t.msgSent(3, theKind, 101, 0.0);
  DtMsgStats const* r = t.getMsgStats(theKind);
  ASSERT_NE(nullptr, r);
  EXPECT_EQ(3u, r->sentMsgs);
  EXPECT_EQ(301u, r->bytesSent);
  EXPECT_EQ(100.0, r->averageSentSize()) << "301 / 3 in whole numbers";
  EXPECT_EQ(100.0, t.averageMsgSize());
  EXPECT_EQ(100u, r->smallestSent);
  EXPECT_EQ(101u, r->largestSent);
  EXPECT_DOUBLE_EQ(0.25, r->averageSendTime());
  EXPECT_EQ(0.0, r->shortestSendTime) << "a time of 0 becomes the shortest";
  EXPECT_EQ(0.5, r->longestSendTime);
  // The pointer r is not fetched again, so this send must count into the same record at the same
  // address. The shortest time has gone 0.5, 0.25, 0 and now rises to 0.125, so after a time of 0
  // it is no longer the minimum of all the times recorded.
  t.msgSent(3, theKind, 100, 0.125);
  EXPECT_EQ(0.125, r->shortestSendTime) << "while the shortest is 0 the next time replaces it";
  EXPECT_EQ(0u, r->recvdMsgs);
  EXPECT_EQ(nullptr, t.getMsgStats(DtInteractionRoMsgKind)) << "a kind never seen has no record";
}

// The averages are worked out when read: at every point of a mixed run of sends, receptions and calls they are the
// quotients of the sums and counts then, each direction on its own, and 0 where nothing was counted (never a
// division by zero), also once a reset has emptied the records.
TEST(NetStatsRecords, AveragesAreTheQuotientsWheneverRead) {
  // The first three fields are the message fed in; the rest are the averages expected once it has
  // been counted, so they are running results and not properties of that message alone.
  struct Step {
    bool sent;
    std::uint32_t length;
    double seconds;
    double sentSize, sendTime, receivedSize, receiveTime, msgSize;
  };
  // Sizes divide in whole numbers, times do not. After the third message the received size is (10
  // + 13) / 2 = 11 and the receive time 0.5 / 2 = 0.25. After the fourth the sent size is (7 + 8)
  // / 2 = 7, the send time 0.375 / 2 = 0.1875, and the size over both directions 38 / 4 = 9.
  Step const steps[] = {
      {false, 10, 0.5, 0.0, 0.0, 10.0, 0.5, 10.0},
      {true, 7, 0.25, 7.0, 0.25, 10.0, 0.5, 8.0},
      {false, 13, 0.0, 7.0, 0.25, 11.0, 0.25, 10.0},
      {true, 8, 0.125, 7.0, 0.1875, 11.0, 0.25, 9.0},
  };
  DtTrafficStats t;
  EXPECT_EQ(0.0, t.averageMsgSize()) << "no message yet";
  int n = 0;
  for (Step const& s : steps) {
    SCOPED_TRACE("after message " + std::to_string(++n));
    if (s.sent)
      t.msgSent(4, theKind, s.length, s.seconds);
    else
      t.msgRcvd(4, theKind, s.length, s.seconds);
    // One service call goes with each message, whichever its direction, so the record looked up
    // below with at(), which throws on an absent key, exists from the first step on.
    t.rtiAmbCalled(DtRtiAmb1516e_updateAttributeValues, s.seconds);
    DtMsgStats const& r = *t.getMsgStats(theKind);
    EXPECT_EQ(s.sentSize, r.averageSentSize());
    EXPECT_DOUBLE_EQ(s.sendTime, r.averageSendTime());
    EXPECT_EQ(s.receivedSize, r.averageReceivedSize());
    EXPECT_DOUBLE_EQ(s.receiveTime, r.averageReceiveTime());
    EXPECT_EQ(s.msgSize, t.averageMsgSize());
    DtRtiApiStats const& call = t.serviceRecords.at(DtRtiAmb1516e_updateAttributeValues);
    // The expected value comes from the record's own sum and count, so this ties the average to
    // those two fields and does not check the sum itself.
    EXPECT_EQ(call.totalTime / static_cast<double>(call.calls), call.averageTime());
  }
  // A reset removes the message records instead of zeroing them, as the null lookup below shows,
  // so a pointer or reference to one must not be used across it.
  t.reset();
  EXPECT_EQ(0.0, t.averageMsgSize());
  EXPECT_EQ(nullptr, t.getMsgStats(theKind));
  DtMsgStats const fresh;
  DtRtiApiStats const none;
  // One sum covers five averages: a 0.0 / 0 in any of them would give NaN, which compares unequal
  // to everything and makes the check fail.
  EXPECT_EQ(0.0, fresh.averageSentSize() + fresh.averageSendTime() + fresh.averageReceivedSize() +
                     fresh.averageReceiveTime() + none.averageTime());
  t.msgRcvd(4, theKind, 21, 0.5);
  EXPECT_EQ(21.0, t.getMsgStats(theKind)->averageReceivedSize()) << "counted afresh after the reset";
  EXPECT_EQ(0.0, t.getMsgStats(theKind)->averageSentSize());
  EXPECT_EQ(21.0, t.averageMsgSize());
}

// A message of any kind number, to ask the message itself what form that kind has.
struct KindOnlyMsg : DtRtiMsg {
  // The cast admits numbers that have no enumerator, which the loop over 0 to 255 relies on. In
  // the initialiser the inner name is the parameter and the outer one the member.
  explicit KindOnlyMsg(int kind) : kind(static_cast<DtRtiMsgKind>(kind)) {}
  // Gives no copy, so this type must not be handed to code that uses the result of a clone.
  DtRtiMsg* clone(bool) const override { return nullptr; }
  // Both kind queries give the same number, so the base class's answers concern that kind
  // whichever of the two it consults.
  DtRtiMsgKind internalDtRtiMsgKind() const override { return kind; }
  DtRtiMsgKind msgKind() const override { return kind; }
  DtRtiMsgKind kind;
};

// The statistics tell updates and interactions apart by a kind they have read already: for every kind number they
// must say what the message itself says.
TEST(NetStatsRecords, UpdateAndInteractionKindsAreTheMessagesOwn) {
  int updates = 0, interactions = 0;
  for (int k = 0; k <= 255; ++k) {
    KindOnlyMsg const message(k);
    SCOPED_TRACE("kind " + std::to_string(k));
    EXPECT_EQ(message.isUpdateMsgType(), dtNetStatsUpdateKind(message.kind));
    EXPECT_EQ(message.isInteractionMsgType(), dtNetStatsInteractionKind(message.kind));
    updates += dtNetStatsUpdateKind(message.kind);
    interactions += dtNetStatsInteractionKind(message.kind);
    // The conversion is tried only for kinds that are not updates. For an update kind the number
    // would claim an update, but the object behind it is still a bare KindOnlyMsg.
    if (!dtNetStatsUpdateKind(message.kind)) {
      EXPECT_EQ(nullptr, dtNetStatsUpdateOf(message, message.kind));
    }
    if (!dtNetStatsInteractionKind(message.kind)) {
      EXPECT_EQ(nullptr, dtNetStatsInteractionOf(message, message.kind));
    }
  }
  // Without these totals the loop would also pass if both sides answered no to every kind.
  EXPECT_EQ(4, updates) << "receive order and time-stamp order, with and without regions";
  EXPECT_EQ(4, interactions);
}

// An interaction record takes the class name each message brings, whichever form brings it: a record whose name
// is already that one keeps it, one with another name gets the new one.
TEST(NetStatsRecords, InteractionRecordsFollowTheClassName) {
  DtTrafficStats t;
  t.recordInteraction(true, 10, 0.0, 9, "HLAinteractionRoot.Fire");
  t.recordInteraction(true, 11, 0.0, 9, "HLAinteractionRoot.Fire");
  // This reference is used to the end of the test, past the insertion of class 73 and past the
  // reset. It stays valid only while the container keeps its elements in place and the reset keeps
  // interaction records.
  DtObjIntStats const& fire = t.myInteractions.at(9);
  EXPECT_EQ("HLAinteractionRoot.Fire", std::string(fire.fomClassName.c_str()));
  EXPECT_EQ(2u, fire.updatesSent);
  EXPECT_EQ(21u, fire.bytesSent);
  // A reception renames the record that the sends made: both directions share one record per class
  // and differ only in their counters.
  t.recordInteraction(false, 5, 0.0, 9, "HLAinteractionRoot.Shot");
  EXPECT_EQ("HLAinteractionRoot.Shot", std::string(fire.fomClassName.c_str()));
  t.recordInteraction(false, 6, 0.0, 9, QORRti::DtString("HLAinteractionRoot.Fire"));
  EXPECT_EQ("HLAinteractionRoot.Fire", std::string(fire.fomClassName.c_str()));
  EXPECT_EQ(2u, fire.updatesReceived);
  EXPECT_EQ(11u, fire.bytesReceived);
  // 73 is 64 + 9, so it meets class 9 in a slot. If the slot were used without comparing the
  // handle, these 7 bytes would land in the other record and turn its 21 into 28.
  t.recordInteraction(true, 7, 0.0, 73, "HLAinteractionRoot.Fire");
  EXPECT_EQ(2u, t.myInteractions.size()) << "another class (the same slot of 64) has a record of its own";
  EXPECT_EQ(7u, t.myInteractions.at(73).bytesSent);
  EXPECT_EQ(21u, fire.bytesSent);
  t.reset();
  t.recordInteraction(true, 8, 0.0, 9, "HLAinteractionRoot.Fire");
  // Reading 1 and not 3 shows that the reset cleared the two earlier sends, and reading it through
  // the old reference shows that no new record replaced this one.
  EXPECT_EQ(1u, fire.updatesSent) << "the record that a reset kept is the one counted into";
}

// Which whole-traffic counters one message moves, by direction and federate handle.
struct Counted {
  bool sent;
  std::uint32_t federate;
  // Expected values of anonymousMsgs, sentMsgs and federateMsgsReceived after a single message.
  std::uint64_t anonymous, sentMsgs, federateMsgs;
};

TEST(NetStatsRecords, AnonymousMessagesAreThoseOfFederateZero) {
  // The counters overlap on one side only: a message sent by federate 0 counts as anonymous and as
  // sent, while one received from federate 0 counts as anonymous and not as a federate's.
  Counted const cases[] = {
      {true, 0, 1, 1, 0},
      {true, 5, 0, 1, 0},
      {false, 0, 1, 0, 0},
      {false, 5, 0, 0, 1},
  };
  for (Counted const& c : cases) {
    DtTrafficStats t;
    if (c.sent)
      t.msgSent(c.federate, theKind, 40, 0.1);
    else
      t.msgRcvd(c.federate, theKind, 40, 0.1);
    SCOPED_TRACE(std::string(c.sent ? "sent" : "received") + " by federate " + std::to_string(c.federate));
    // Expected for the sent cases too, so this total covers both directions despite its name.
    EXPECT_EQ(1u, t.myTotalMsgsReceived);
    EXPECT_EQ(c.anonymous, t.anonymousMsgs);
    EXPECT_EQ(c.sentMsgs, t.sentMsgs);
    EXPECT_EQ(c.federateMsgs, t.federateMsgsReceived);
    EXPECT_EQ(40u, t.smallestMsg);
    EXPECT_EQ(40u, t.largestMsg);
  }
}

TEST(NetStatsRecords, TotalsGoOnPastThirtyTwoBits) {
  DtTrafficStats t;
  // Each length fits 32 unsigned bits, but their sum of 9000000000 does not: a 32-bit total would
  // wrap to 410065408.
  for (int i = 0; i < 3; ++i) t.msgRcvd(2, theKind, 3000000000u, 0.0);
  EXPECT_EQ(9000000000ull, t.bytesReceived);
  EXPECT_EQ(9000000000ull, t.getMsgStats(theKind)->bytesReceived);
  EXPECT_EQ(3000000000.0, t.getMsgStats(theKind)->averageReceivedSize());
  EXPECT_EQ(3000000000.0, t.averageMsgSize());
}

TEST(NetStatsRecords, ResetKeepsInstancesAndClassesButNotTheirCounts) {
  DtTrafficStats t;
  t.addObject(true, 7, "HLAobjectRoot.Vehicle", "car", 3);
  // The instance is already registered as "car" of class 3, so this update brings a different name
  // and class on purpose; only its count and its 60 bytes may reach the record.
  t.recordUpdate(true, 60, 0.0, 7, "other", 4, "HLAobjectRoot.Other");
  t.addInteraction(false, 9, "HLAinteractionRoot.Fire");
  t.recordInteraction(false, 30, 0.0, 9, "HLAinteractionRoot.Fire");
  t.rtiAmbCalled(DtRtiAmb1516e_sendInteraction, 0.5);
  t.fedAmbCalled(DtFedAmb1516e_receiveInteraction, 0.25);
  t.changedObjectClasses.insert(3);
  t.changedInteractionClasses.insert(9);
  // Cleared by hand so that the check after the reset can tell a flag that was set again from one
  // left alone.
  t.myObjects[7].updated = false;

  DtObjIntStats const& car = t.myObjects.at(7);
  EXPECT_EQ("car", std::string(car.name.c_str())) << "an update keeps the names that the registration gave";
  EXPECT_EQ(3u, car.classHandle);
  EXPECT_EQ(1u, car.updatesSent);
  EXPECT_EQ(60u, car.bytesSent);
  EXPECT_EQ(0.5, t.totalServiceTime);
  EXPECT_EQ(0.25, t.totalCallbackTime);

  t.reset();
  EXPECT_TRUE(t.containsObjectInstance(7));
  EXPECT_TRUE(t.containsInteractionClass(9));
  // Registrations and discoveries describe what exists and outlive the reset; the update counters
  // beside them describe the period and start again from 0.
  EXPECT_EQ(1u, car.registeredCount);
  EXPECT_EQ(0u, car.updatesSent);
  EXPECT_TRUE(car.updated);
  EXPECT_EQ(1u, t.myInteractions.at(9).discoveredCount);
  EXPECT_EQ(0u, t.myInteractions.at(9).updatesReceived);
  EXPECT_TRUE(t.serviceRecords.empty());
  EXPECT_TRUE(t.callbackRecords.empty());
  EXPECT_TRUE(t.newInstances.empty());
  EXPECT_TRUE(t.changedObjectClasses.empty());
  EXPECT_EQ(1u, t.changedInteractionClasses.size()) << "only resetFomStats empties the interaction classes";
  t.resetFomStats();
  EXPECT_TRUE(t.changedInteractionClasses.empty());
}

TEST(NetStatsRecords, TextForms) {
  DtTrafficStats t;
  t.msgSent(1, theKind, 100, 0.5);
  t.rtiAmbCalled(DtRtiAmb1516e_connect, 0.5);
  EXPECT_EQ("\t \tCall Times\n\tTotal Calls\tTotal\tMin\tMax\tAvg\n", std::string(DtRtiApiStats::header().c_str()));
  // The columns follow the header: calls, total, shortest, longest, average. With a single call of
  // 0.5 the last four coincide.
  EXPECT_EQ("\t1\t0.5\t0.5\t0.5\t0.5\n", std::string(t.serviceRecords.at(DtRtiAmb1516e_connect).string().c_str()));
  std::string const summary = t.toDtString().c_str();
  // Finding the text at position 0 means that the summary begins with it. The message came from
  // federate 1, hence no anonymous one.
  EXPECT_EQ(0u, summary.find("TotalMsgsReceived = 1\nNumAnonMsgs = 0\nNumSentMsgs = 1\nNumFedMsgs = 0\n"));
  EXPECT_NE(std::string::npos, summary.find("AveMsgSize = 100\nMaxMsgSize = 100\nMinMsgSize = 100\n"));
  std::string const header = DtTrafficStats::header().c_str();
  EXPECT_EQ(0u, header.find("\tTime Stamp\tTotal Msgs"));
  std::string const row = t.string().c_str();
  std::size_t tabs = 0;
  for (char c : row) tabs += c == '\t';
  EXPECT_EQ(21u, tabs) << "a tab before each of the 20 columns and one after the last";
}

// The codes that the statistics record are the ones the displays name.
TEST(NetStatsRecords, EveryCodeHasTheDisplayNameOfItsServiceOrCallback) {
// The list macro applies this to each name: # turns the name into the expected text and ## joins
// it to the enumerator's prefix, so a display name must match the enumerator's spelling exactly.
#define DT_CHECK_SERVICE(name) \
  EXPECT_STREQ(#name, DtEnumToStringHelpers::rtiAmbTypeToDisplayStr(DtRtiAmb1516e_##name)) << DtRtiAmb1516e_##name;
  DT_NETSTATS_SERVICES_1516E(DT_CHECK_SERVICE)
#undef DT_CHECK_SERVICE
#define DT_CHECK_CALLBACK(name) \
  EXPECT_STREQ(#name, DtEnumToStringHelpers::fedAmbTypeToDisplayStr(DtFedAmb1516e_##name)) << DtFedAmb1516e_##name;
  DT_NETSTATS_CALLBACKS_1516E(DT_CHECK_CALLBACK)
#undef DT_CHECK_CALLBACK
  EXPECT_EQ(363u, static_cast<unsigned>(DtRtiAmb1516eEnd));
  EXPECT_EQ(133u, static_cast<unsigned>(DtFedAmb1516eEnd));
  // 363 is the end value checked above, so the first number past the known codes must already get
  // the fallback text.
  for (int unknown : {363, 400, 65535})
    EXPECT_STREQ("Unknown RTI Ambassador Service Call", DtEnumToStringHelpers::rtiAmbTypeToDisplayStr(unknown));
  for (int unknown : {133, 200})
    EXPECT_STREQ("Unknown RTI Ambassador Service Call", DtEnumToStringHelpers::fedAmbTypeToDisplayStr(unknown));
}

}  // namespace

// Sent and received interactions count under their class, also for classes whose handles share a remembered slot,
// and the record keeps the FOM's name of the class, whichever way the record was made first.
TEST(NetStatsRecords, InteractionsCountUnderTheirClassWithTheFomsName) {
  struct Step {
    bool sent;
    std::uint32_t cls;
    char const* name;
  };
  // 5, 69 and 133 share a slot of the 64.
  Step const steps[] = {{false, 5, "HLAinteractionRoot.A"}, {true, 69, "HLAinteractionRoot.B"},
                        {false, 5, "HLAinteractionRoot.A"}, {false, 133, "HLAinteractionRoot.C"},
                        {true, 5, "HLAinteractionRoot.A"},  {false, 69, "HLAinteractionRoot.B"},
                        {false, 5, "HLAinteractionRoot.A"}};
  DtTrafficStats t;
  // A record made by a counted message without a name first.
  t.recordInteraction(false, 30, 0.0, 133, QORRti::DtString());
  std::map<std::uint32_t, std::pair<std::uint64_t, std::uint64_t>> expected;  // class: sent, received
  for (Step const& s : steps) {
    t.addInteraction(s.sent, s.cls, s.name);
    // The conditional evaluates only the chosen side, and operator[] starts a new class at 0 and
    // 0. The steps give class 5 one sent and three received, 69 one of each, and 133 none sent and
    // one received.
    ++(s.sent ? expected[s.cls].first : expected[s.cls].second);
  }
  std::map<std::uint32_t, char const*> const names{
      {5, "HLAinteractionRoot.A"}, {69, "HLAinteractionRoot.B"}, {133, "HLAinteractionRoot.C"}};
  // Fatal on a mismatch, since the lookups by class below would throw for a missing record.
  ASSERT_EQ(3u, t.myInteractions.size());
  for (auto const& [cls, counts] : expected) {
    SCOPED_TRACE(cls);
    DtObjIntStats const& r = t.myInteractions.at(cls);
    EXPECT_EQ(cls, r.classHandle);
    // For class 133 this needs addInteraction to put the name into a record that recordInteraction
    // had already made.
    EXPECT_EQ(std::string(names.at(cls)), r.fomClassName.c_str());
    EXPECT_EQ(counts.first, r.registeredCount);
    EXPECT_EQ(counts.second, r.discoveredCount);
    EXPECT_TRUE(r.updated);
  }
  // addInteraction raises registeredCount or discoveredCount, recordInteraction the update
  // counters, so the later reception of class 133 leaves this at 1.
  EXPECT_EQ(1u, t.myInteractions.at(133).updatesReceived) << "the message counted first stays counted";
  // After a report clears the flag, the next reception marks the record again.
  t.myInteractions.at(69).updated = false;
  t.addInteraction(false, 69, "HLAinteractionRoot.B");
  EXPECT_TRUE(t.myInteractions.at(69).updated);
  EXPECT_EQ(2u, t.myInteractions.at(69).discoveredCount);
}
