// The retraction list, the time-stamp-order event wrapper, and retraction through the time manager.
#include <RTI/Exception.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "callbackRecorder.h"
#include "callbackSamples.h"
#include "exceptionText.h"
#include "retractList.h"
#include "timeTestUtil.h"
#include "tsoFedAmb.h"

using namespace timetest;

namespace {

// Checks retraction at three levels, each with its own fixture. The first fills a record list
// directly and reads the serial numbers back in list order, so tests compare order and content at
// once. The second raises the same sample callbacks with and without the wrapper in between and
// compares what reaches the federate. The third works through the time manager: sending leaves a
// record in the list, retract looks for it there, and a time advance prunes it. These last two
// take the time manager, the recording connection and the recording federate from TimeFixture.
class RetractListTest : public ::testing::Test {
 public:
  RetractListTest() : factory(std::make_unique<rti1516e::HLAfloat64TimeFactory>(), "HLAfloat64Time"), list(&factory) {}

  void add(unsigned long serial, double t) {
    // The list owns the record from here on; only removeByNumber gives one back to the caller.
    list.add(new DtRetractInfo(serial, std::make_unique<rti1516e::HLAfloat64Time>(t)));
  }
  std::vector<unsigned long> serials() const {
    std::vector<unsigned long> out;
    for (DtRetractInfo const* r : list) out.push_back(r->serialNumber());
    return out;
  }

  // Declared before the list, which is given its address: members are built in this order and
  // destroyed in reverse, so the factory outlives the list.
  DtLogicalTimeFactory factory;
  DtRetractInfoList list;
};

}  // namespace

TEST_F(RetractListTest, RecordsStayInTimeOrderAndEqualTimesInTheOrderAdded) {
  add(1, 5);
  add(2, 3);
  add(3, 5);
  add(4, 1);
  // The times 5, 3, 5, 1 sort to 1, 3, 5, 5, which puts serials 1 and 3 last, in the order they
  // were added.
  EXPECT_EQ((std::vector<unsigned long>{4, 2, 1, 3}), serials());
  EXPECT_EQ(4u, list.firstRetractItem()->serialNumber());
  EXPECT_EQ(3u, list.lastRetractItem()->serialNumber());
  EXPECT_EQ(1u, list.minRetraction(T(4), T(9), true, false)->serialNumber()) << "of two at 5, the first added";
}

TEST_F(RetractListTest, PruningKeepsRecordsAtTheCut) {
  for (unsigned long i = 1; i <= 5; ++i) add(i, double(i) * 10);
  // Only records strictly earlier than the cut go: 10 and 20 are removed, 30 stays.
  list.deleteAll(T(30));
  EXPECT_EQ((std::vector<unsigned long>{3, 4, 5}), serials());
  list.deleteAll(finalTime());
  EXPECT_TRUE(list.empty());
  // Emptying must reset both ends, or the next add would link to a deleted record.
  EXPECT_EQ(nullptr, list.firstRetractItem());
  EXPECT_EQ(nullptr, list.lastRetractItem());
}

TEST_F(RetractListTest, TheEarliestRetractableRecordBetweenTheBounds) {
  add(1, 10);
  add(2, 20);
  struct Case {
    double lower, upper;
    bool includeLower, includeUpper;
    unsigned long found;  // 0 for none
  };
  // With records at 10 and 20, the flags matter only for a record exactly on a bound: from 15 to
  // 20 finds serial 2 only when the upper bound is included. Equal bounds need the upper one
  // included to find the record at 10, and bounds in reverse order find nothing.
  for (Case const& c : {Case{10, 20, true, false, 1}, Case{10, 20, false, false, 0}, Case{15, 20, true, false, 0},
                        Case{15, 20, true, true, 2}, Case{10, 10, true, false, 0}, Case{10, 10, true, true, 1},
                        Case{20, 10, true, true, 0}, Case{0, 30, false, false, 1}}) {
    DtRetractInfo const* r = list.minRetraction(T(c.lower), T(c.upper), c.includeLower, c.includeUpper);
    // No record maps to 0, which is why the serial numbers in these tests start above 0.
    EXPECT_EQ(c.found, r ? r->serialNumber() : 0u)
        << c.lower << (c.includeLower ? "[" : "(") << " " << c.upper << (c.includeUpper ? "]" : ")");
  }
}

TEST_F(RetractListTest, LookupAndRemovalBySerialNumber) {
  add(7, 4);
  add(8, 2);
  EXPECT_EQ(7u, list.lookupByNumber(7)->serialNumber());
  EXPECT_EQ(list.lookupByNumber(8), list.lookupItem(8));
  EXPECT_EQ(nullptr, list.lookupByNumber(9));
  // Removal unlinks the record without deleting it, so its time can still be read afterwards and
  // the unique_ptr has to free it.
  std::unique_ptr<DtRetractInfo> taken(list.removeByNumber(8));
  ASSERT_NE(nullptr, taken);
  EXPECT_EQ(2.0, value(*taken->time()));
  list.deleteByNumber(7);
  // Deleting a serial number that is no longer there has no effect.
  list.deleteByNumber(7);
  EXPECT_TRUE(list.empty());
}

TEST_F(RetractListTest, AMessageGivesItsSerialNumberAndTimeAndATimelessOneTheInitialTime) {
  DtRIDParameters params;
  RecordingConnMgr connection(&params);
  std::unique_ptr<DtDeleteTsoMsg> m(static_cast<DtDeleteTsoMsg*>(connection.create(DtDeleteTsoMsgKind)));
  m->setTime(T(6));
  m->setSerialNumber(33);
  // The returned pointer is a view of the record the list keeps, so it must not be deleted here.
  DtRetractInfo* r = list.add(*m);
  ASSERT_NE(nullptr, r);
  EXPECT_EQ(33u, r->serialNumber());
  EXPECT_EQ(6.0, value(*r->time()));
  std::unique_ptr<DtRtiMsg> timeless(connection.create(DtDeleteRoMsgKind));
  timeless->setSerialNumber(34);
  EXPECT_TRUE(list.add(*timeless)->time()->isInitial());
}

// ---- the wrapper ---------------------------------------------------------------------------------------------

class TsoWrapperTest : public TimeFixture {};

TEST_F(TsoWrapperTest, EveryCallbackWithATimeMarksTheManagerAndAllPassOnUnchanged) {
  CallbackSamples samples;
  DtTsoEventFedAmb wrapper(tm.get());
  int timedCallbacks = 0;
  for (auto const& entry : samples.all()) {
    SCOPED_TRACE(entry.name);
    CallbackRecorder expected;
    // The direct call gives the reference: whatever the sample writes into a recorder on its own
    // must come out the same through the wrapper.
    entry.raise(&expected);
    CallbackRecorder next;
    wrapper.setFedAmb(&next);
    // Cleared for each sample, so that a mark left by an earlier one cannot pass for this one's.
    tm->setTsoEventWasServiced(false);
    entry.raise(&wrapper);
    EXPECT_EQ(expected.lines, next.lines);
    // The expectation comes from the recorded text and the sample's name together: a callback that
    // carries a time but is not a reflect, receive or remove must leave the flag clear.
    bool const timed =
        !expected.lines.empty() && expected.lines[0].find(L" t:") != std::wstring::npos &&
        (entry.name.find("reflect") == 0 || entry.name.find("receive") == 0 || entry.name.find("remove") == 0);
    EXPECT_EQ(timed, tm->tsoEventWasServiced());
    timedCallbacks += timed;
  }
  // Guards the derivation above: if the recorder's time marker changed, the flag would be expected
  // nowhere, and a wrapper that never marks would pass.
  EXPECT_EQ(6, timedCallbacks);
  // With no ambassador behind it, the wrapper must still survive a callback.
  wrapper.setFedAmb(nullptr);
  tm->setTsoEventWasServiced(false);
  samples.all().front().raise(&wrapper);
  EXPECT_FALSE(tm->tsoEventWasServiced());
}

TEST(TsoWrapperDeath, ANullTimeManagerEndsTheProcess) {
  // The statement runs in a child process, so the printer is attached inside it; the text is
  // matched against that child's standard error.
  EXPECT_EXIT(
      {
        QORRti::DtFatal.attachPrinter(&QORRti::DtStandardErrorConsole);
        DtTsoEventFedAmb wrapper(nullptr);
      },
      ::testing::ExitedWithCode(255), "Instantiated DtTsoEventFedAmb with null time manager!");
}

// ---- retraction through the time manager ---------------------------------------------------------------------

class RetractTest : public TimeFixture {
 public:
  // A time-stamped message sent as the connection manager sends it: stamped and recorded.
  unsigned long send(double t) {
    // The serial number comes from the time manager and must be put into the message, since a
    // later retract names the message by it.
    unsigned long const serial = tm->stampTsoSend(T(t));
    std::unique_ptr<DtDeleteTsoMsg> m(static_cast<DtDeleteTsoMsg*>(connection.create(DtDeleteTsoMsgKind)));
    m->setTime(T(t));
    m->setSerialNumber(serial);
    m->setOrderType(1);
    connection.sendStamped(*m, QORRti::DtBestEffort, QORRti::DtInetAddr());
    return serial;
  }
  DtMessageRetractionHandle_s own(unsigned long serial) const { return {serial, theSelf}; }
};

TEST_F(RetractTest, ASentMessageCanBeRetractedOnceWhileBeyondTheSendBound) {
  // A lookahead of 1 puts the send bound at 1, so the message at 1 sits on the bound and is
  // refused while the one at 5 is still retractable.
  regulateAndConstrain(1, finalTime());
  unsigned long const early = send(1);
  unsigned long const late = send(5);
  ASSERT_EQ(2u, tm->retractList()->size()) << "the connection manager records what it stamps";
  EXPECT_EQ(L"MessageCanNoLongerBeRetracted  ", whatOf([&] { tm->retract(own(early)); })) << "at LOTS";
  connection.clearSent();
  tm->retract(own(late));
  auto sent = connection.sentOf<DtRetractMsg>(DtRetractMsgKind);
  ASSERT_EQ(1u, sent.size());
  EXPECT_EQ(late, sent[0]->serialNumber());
  EXPECT_EQ(theSelf, sent[0]->federateHandle());
  EXPECT_EQ(L"MessageCanNoLongerBeRetracted  ", whatOf([&] { tm->retract(own(late)); })) << "already retracted";
  // A serial number that was never sent gets the same refusal as one already retracted, so a
  // caller cannot tell the two apart.
  EXPECT_EQ(L"MessageCanNoLongerBeRetracted  ", whatOf([&] { tm->retract(own(99)); }));
}

TEST_F(RetractTest, RefusalsComeInTheirOrder) {
  // Regulation is off throughout this test. The foreign handle is still refused for its federate,
  // which shows that this check comes before the one for regulation.
  EXPECT_EQ(L"InvalidMessageRetractionHandle  ", whatOf([&] {
              tm->retract({1, theOther});
            }))
      << "another federate's handle, even when not regulating";
  EXPECT_EQ(L"TimeRegulationIsNotEnabled  ", whatOf([&] { tm->retract(own(1)); }));
  EXPECT_TRUE(connection.sent.empty());
}

TEST_F(RetractTest, WithoutTheListRetractDoesNothing) {
  params.setNextEventRequestAndRetractServiceEnabled(false);
  // The time manager is made anew, because the changed setting decides whether it has a list at
  // all.
  make();
  EXPECT_EQ(nullptr, tm->retractList());
  EXPECT_EQ(nullptr, connection.retractList());
  // This handle is refused in the test above; without the list it is not even looked at.
  EXPECT_NO_THROW(tm->retract({1, theOther}));
  EXPECT_TRUE(connection.sent.empty());
}

TEST_F(RetractTest, AdvancingPrunesTheListAndLowersTheNextEventBound) {
  regulateAndConstrain(1, T(2));
  send(3);
  send(12);
  // The request alone would give a bound of 10 + 1 = 11. The message at 3 could still be retracted
  // and lies below that, so 3 is sent instead, with an epsilon lookahead; the one at 12 lies above
  // and has no influence.
  tm->nextEventRequest(T(10));
  tm->postTick();
  auto ner = connection.sentOf<DtTimeLookaheadMsg>(DtNextEventRequestMsgKind);
  ASSERT_EQ(1u, ner.size());
  EXPECT_EQ(3.0, value(*ner[0]->time(&factory))) << "the earliest retractable time, below 10 + 1";
  EXPECT_TRUE(ner[0]->lookahead(&factory)->isEpsilon());
  // A bound of 20 clears the request, so the grant comes at 10 and pruning takes 3 but leaves 12.
  lbts(20);
  EXPECT_EQ((std::vector<std::wstring>{L"grant 10"}), federate.lines);
  ASSERT_EQ(1u, tm->retractList()->size()) << "the grant to 10 passed the message at 3";
  EXPECT_EQ(12.0, value(*tm->retractList()->firstRetractItem()->time()));
}

TEST_F(RetractTest, AReceivedRetractionRemovesAQueuedMessageOrAsksTheFederate) {
  constrain(0);
  arriveTso(5, 41);
  retractArrives(41);
  EXPECT_EQ(nullptr, tm->msgQueue()->peekNextTsoMsg());
  EXPECT_TRUE(federate.lines.empty()) << "never delivered: the federate learns nothing";
  // Serial 42 is not in the queue, so it counts as delivered and the federate is told, with a
  // handle built from the sender and the serial number.
  retractArrives(42);
  ASSERT_EQ(1u, federate.lines.size());
  EXPECT_EQ(L"retraction " + rti1516e::makeMessageRetractionHandle(theOther, 42).toString(), federate.lines[0]);
  // Serial 43 is not queued either, so only the check on the sending federate keeps this from
  // becoming a second callback.
  retractArrives(43, theSelf);
  EXPECT_EQ(1u, federate.lines.size()) << "a retraction of this federate's own message is ignored";
}
