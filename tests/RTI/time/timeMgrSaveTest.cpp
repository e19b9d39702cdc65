// The time manager's share of the save file and its timed saves: the state packet and the queued messages
// round trip, a damaged file changes nothing, and an advance stops at a scheduled save time until the save
// has been carried out.
#include <RTI/Exception.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "captureNotify.h"
#include "exceptionText.h"
#include "msgFactory.h"
#include "retractList.h"
#include "saveTestUtil.h"
#include "timeTestUtil.h"

using namespace timetest;
using savetest::Bytes;
using savetest::kindsOf;
using savetest::packetsOf;
using savetest::u32At;

namespace {

using Lines = std::vector<std::wstring>;

// Each test gets its own `files` helper and the running time manager of TimeFixture. The lambdas
// handed to `files` look up `tm` when they are called, so after `make()` the same helpers save and
// restore the newly built manager.
class TimeMgrSave : public TimeFixture {
 protected:
  Bytes saved() {
    return files.save([&](DtRtiSaveFile& file) { return tm->save(file); });
  }
  bool restore(Bytes const& bytes) {
    return files.restore(bytes, [&](DtRtiSaveFile& file) { return tm->restore(file); });
  }
  // Regulating with lookahead 2 and constrained, granted 10, asking for 20, with time-stamped messages at 30
  // and 25 and a receive-ordered one held back, and one retractable message of its own.
  void busy() {
    // With the bound at 100, the request for 10 is below GALT and one tick grants it, which leaves
    // the federate idle at time 10 for the arrivals that follow.
    regulateAndConstrain(2, T(100));
    tm->timeAdvanceRequest(T(10));
    tm->postTick();
    // 30 arrives before 25 on purpose, so a file in time order shows that the queue sorts and does
    // not merely keep arrival order.
    arriveTso(30, 7);
    arriveTso(25, 8);
    // This must arrive while no advance is open. During an advance, with nothing held, a
    // receive-ordered message goes straight to the federate and would never reach the file.
    arriveRo();
    tm->retractList()->add(new DtRetractInfo(5, at(40)));
    // No tick follows, so the request for 20 is still open when the manager is saved.
    tm->timeAdvanceRequest(T(20));
    // Drops the grant at 10, so that tests compare only what the federate hears from here on.
    federate.lines.clear();
  }
  void saveTimeArrives(double t, char const* label) {
    // The message goes through the connection's own dispatch, so the handler registered for its
    // kind is tested along with the manager.
    auto m = create<DtSaveTimeMsg>(DtSaveTimeMsgKind);
    m->setTime(*at(t));
    m->setLabel(label);
    connection.processMsg(*m);
  }
  void saveInitiateConstrainedArrives() {
    auto m = create<DtSaveInitiateConstrainedMsg>(DtSaveInitiateConstrainedMsgKind);
    connection.processMsg(*m);
  }
  // Counts the reports that this federate has begun its save. It looks at what is still in the
  // connection's sent list, so clearing that list resets the count.
  std::size_t initiatedSaves() { return connection.sentOf<DtRtiMsg>(DtInitiatedSaveMsgKind).size(); }

  savetest::Files files;
};

}  // namespace

// ---- the save file ------------------------------------------------------------------------------------------

TEST_F(TimeMgrSave, TheStatePacketIsFollowedByEveryQueuedMessage) {
  busy();
  Bytes const bytes = saved();
  // Kind 14 is the state packet and kind 16 a queued message.
  EXPECT_EQ((std::vector<unsigned>{14, 16, 16, 16}), kindsOf(bytes))
      << "the time-stamp-ordered messages in time order, then the receive-ordered one, all best effort";
  DtDfltMsgFactory const decoder;
  std::vector<unsigned long> serials;
  // A packet has its kind at offset 4 and its content from offset 8, so the message itself is
  // decoded from 8 bytes in. The receive-ordered message has serial number 0.
  for (Bytes const& p : packetsOf(bytes))
    if (u32At(p, 4) != 14) serials.push_back(decoder.decode(p.data() + 8, p.size() - 8, nullptr)->serialNumber());
  EXPECT_EQ((std::vector<unsigned long>{8, 7, 0}), serials) << "25 before 30";
  // The packets are kept in a named vector because `state` below is a reference into it. A
  // reference into the temporary returned by `packetsOf` would dangle.
  std::vector<Bytes> const packets = packetsOf(bytes);
  Bytes const& state = packets[0];
  // The last fixed field is the four-byte message count at offset 49, so the fixed part ends at 49
  // + 4 = 53, packet header included. Whatever varies in size is counted by
  // `sizeNeededForVariant`.
  EXPECT_EQ(53u + tm->sizeNeededForVariant(), state.size());
  EXPECT_EQ(1, state[8]) << "constrained";
  EXPECT_EQ(1, state[9]) << "regulating";
  EXPECT_EQ(1, state[12]) << "requesting an advance";
  EXPECT_EQ(1, state[29]);
  EXPECT_EQ(1u, u32At(state, 45)) << "one retraction record";
  EXPECT_EQ(3u, u32At(state, 49)) << "three message packets";
  // The messages are as they arrived: their own length in their header.
  for (std::size_t i = 1; i < packets.size(); ++i) EXPECT_EQ(packets[i].size() - 8, u32At(packets[i], 8));
}

TEST_F(TimeMgrSave, ARestoredManagerHasTheSavedTimesRequestsAndQueue) {
  busy();
  Bytes const bytes = saved();
  // A new manager starts without any of the saved state, so everything checked below must have
  // come from the file.
  make();
  ASSERT_TRUE(restore(bytes));
  // Comparing whole files also covers state that has no getter of its own. The getters below then
  // show that the values are usable and not just carried through.
  EXPECT_EQ(bytes, saved()) << "the restored manager saves what it was given";
  EXPECT_TRUE(tm->isTimeRegulating());
  EXPECT_TRUE(tm->isTimeConstrained());
  EXPECT_EQ(10.0, value(tm->time()));
  EXPECT_EQ(20.0, value(tm->requestedTime()));
  EXPECT_EQ(2.0, value(tm->lookahead()));
  // `count()` covers the time-stamped messages at 25 and 30 only. The receive-ordered one is
  // counted separately by `roQueueLength()`.
  EXPECT_EQ(2u, tm->msgQueue()->count());
  EXPECT_EQ(1, tm->msgQueue()->roQueueLength()) << "the receive-ordered message is not lost";
  ASSERT_NE(nullptr, tm->retractList()->lookupByNumber(5));
  EXPECT_EQ(40.0, value(*tm->retractList()->lookupByNumber(5)->time()));
  // The open request goes on where it stood.
  tm->postTick();
  // The tick finishes the request for 20 made before the save. The messages at 25 and 30 lie above
  // it and stay queued.
  EXPECT_EQ((Lines{L"receive-order", L"grant 20"}), federate.lines);
  // 26 lies between the two restored messages, so only the one at 25 is delivered. `lines` is not
  // cleared in between, which is why the earlier two entries appear again.
  tm->timeAdvanceRequest(T(26));
  tm->postTick();
  EXPECT_EQ((Lines{L"receive-order", L"grant 20", L"event 25", L"grant 26"}), federate.lines);
}

TEST_F(TimeMgrSave, ARestoreEmptiesWhatWasQueuedSinceTheSave) {
  constrain(100);
  // Saved while the queue is empty, so the file holds the state packet and no messages.
  Bytes const bytes = saved();
  arriveTso(30, 1);
  arriveRo();
  ASSERT_TRUE(restore(bytes));
  EXPECT_EQ(0u, tm->msgQueue()->count());
  EXPECT_EQ(0, tm->msgQueue()->roQueueLength());
  // Saving once more shows that the emptied queue also writes no message packets.
  EXPECT_EQ((std::vector<unsigned>{14}), kindsOf(saved()));
}

// A federate that joins without the retract service restores a save taken with it: the records are no use
// to it, the rest of the state is.
TEST_F(TimeMgrSave, ARestoreWithoutARetractionListDropsTheSavedRecords) {
  busy();
  Bytes const bytes = saved();
  // The setting has to change before `make()`, since the new manager is built without a retraction
  // list because of it.
  params.setNextEventRequestAndRetractServiceEnabled(0);
  make();
  ASSERT_EQ(nullptr, tm->retractList());
  ASSERT_TRUE(restore(bytes));
  EXPECT_TRUE(tm->isTimeRegulating());
  EXPECT_EQ(10.0, value(tm->time()));
  EXPECT_EQ(20.0, value(tm->requestedTime()));
  EXPECT_EQ(2u, tm->msgQueue()->count());
  // Offset 45 holds the number of retraction records, which was 1 in the file that was restored.
  EXPECT_EQ(0u, u32At(packetsOf(saved())[0], 45)) << "no records to save again";
}

TEST_F(TimeMgrSave, ADamagedFileIsRefusedAndChangesNothing) {
  busy();
  Bytes const good = saved();
  make();
  // The manager gets a state of its own that differs from the good file: only constrained, bound
  // 5, one message at 9. A restore that took over even part of a damaged file would therefore
  // show.
  constrain(5);
  arriveTso(9, 3);
  savetest::RefusalCheck check;
  check.restore = [&](DtRtiSaveFile& file) { return tm->restore(file); };
  check.save = [&](DtRtiSaveFile& file) { return tm->save(file); };
  check.text = "TimeMgr received an incorrect save packet, restore aborted\n";
  EXPECT_GT(savetest::expectRefusals(files, good, check), 10);
}

// ---- timed saves --------------------------------------------------------------------------------------------

TEST_F(TimeMgrSave, ASaveTimeIsCheckedAgainstTheSendBoundOrGalt) {
  regulateAndConstrain(2, T(100));
  tm->timeAdvanceRequest(T(10));
  tm->postTick();
  // At time 10 with lookahead 2 the send bound is 12. A save time equal to the bound is accepted,
  // and 11 is refused.
  EXPECT_NO_THROW(tm->testSaveTime(T(12)));
  EXPECT_EQ(L"LogicalTimeAlreadyPassed  Save time is less than logical time (or request time) plus lookahead.",
            whatOf([&] { tm->testSaveTime(T(11)); }));
  make();
  EXPECT_EQ(L"FederateUnableToUseTime  Galt not defined.", whatOf([&] { tm->testSaveTime(T(30)); }));
  constrain(20);
  // The answer to the constraint request sets GALT without making it valid, so a bound message has
  // to follow. Against GALT 20, a save at 20 is refused and one at 21 accepted.
  lbts(20);
  EXPECT_EQ(L"InvalidLogicalTime  Save time is less equal galt.", whatOf([&] { tm->testSaveTime(T(20)); }));
  EXPECT_NO_THROW(tm->testSaveTime(T(21)));
}

TEST_F(TimeMgrSave, AnAdvanceStopsAtTheSaveTimeUntilTheSaveHasBeenCarriedOut) {
  // Without this setting the save messages that follow would only produce a warning.
  params.setUseDorAzad(true);
  constrain(100);
  saveTimeArrives(15, "noon");
  EXPECT_EQ("noon", federateMgr.saveLabel);
  rti1516e::HLAfloat64Time scheduled;
  ASSERT_TRUE(tm->getSaveTime(scheduled));
  EXPECT_EQ(15.0, scheduled.getTime());
  // A plain request for exactly the save time is already held, although GALT 100 would allow it.
  tm->timeAdvanceRequest(T(15));
  tm->postTick();
  EXPECT_TRUE(federate.lines.empty()) << "the grant is held at the save time";
  EXPECT_TRUE(tm->grantHeldForSave());
  EXPECT_EQ(0, federateMgr.timedSaveStarts) << "the executive has not said it is ready";
  // The save starts once two things are there: the held grant and the executive's word. Here the
  // grant was held first, so this message completes the pair.
  saveInitiateConstrainedArrives();
  EXPECT_EQ(1, federateMgr.timedSaveStarts);
  EXPECT_EQ(1u, initiatedSaves()) << "kind 94 tells the executive";
  EXPECT_FALSE(tm->grantHeldForSave());
  // The save ends in two steps. `saveFinished` only records the end, and `postSaveFinished` checks
  // the held request again, so the federate hears the outcome of the save before its grant.
  tm->saveFinished();
  EXPECT_TRUE(federate.lines.empty()) << "nothing before the federate heard the outcome";
  tm->postSaveFinished();
  EXPECT_EQ((Lines{L"grant 15"}), federate.lines);
  tm->resetSaveTime(true);
  rti1516e::HLAfloat64Time last;
  EXPECT_FALSE(tm->getSaveTime(last));
  EXPECT_FALSE(tm->getLastSaveTime(last)) << "the scheduled time was cleared by the finished save";
}

TEST_F(TimeMgrSave, TheExecutivesReadinessMayComeBeforeTheHeldGrant) {
  params.setUseDorAzad(true);
  constrain(100);
  saveTimeArrives(15, "noon");
  tm->timeAdvanceRequest(T(18));
  // The request for 18 is open, but no tick has checked it, so no grant is held yet and the
  // executive's word has to be remembered.
  saveInitiateConstrainedArrives();
  EXPECT_EQ(0, federateMgr.timedSaveStarts);
  tm->postTick();
  EXPECT_EQ(1, federateMgr.timedSaveStarts) << "both are there once the grant is held";
  EXPECT_EQ(1u, initiatedSaves());
  tm->saveFinished();
  tm->postSaveFinished();
  EXPECT_EQ((Lines{L"grant 18"}), federate.lines) << "the request is checked again without a save time";
}

TEST_F(TimeMgrSave, AnAvailableRequestAtTheSaveTimeIsGrantedWithoutWaiting) {
  params.setUseDorAzad(true);
  constrain(100);
  saveTimeArrives(15, "noon");
  // The earlier test holds a plain request for this same time 15. An available request passes at
  // the save time itself.
  tm->timeAdvanceRequestAvailable(T(15));
  tm->postTick();
  EXPECT_EQ((Lines{L"grant 15"}), federate.lines);
  EXPECT_FALSE(tm->grantHeldForSave());
}

TEST_F(TimeMgrSave, AFlushHeldAtTheSaveTimeStillTellsTheExecutiveItsRequest) {
  params.setUseDorAzad(true);
  constrain(100);
  saveTimeArrives(15, "noon");
  // 18 lies beyond the save time 15, so the flush cannot be completed before the save.
  tm->flushQueueRequest(T(18));
  tm->postTick();
  EXPECT_TRUE(federate.lines.empty()) << "the flush is held at the save time";
  EXPECT_TRUE(tm->grantHeldForSave());
  EXPECT_EQ((std::vector<std::string>{"18/0"}), sentTimes(DtTimeAdvanceRequestMsgKind))
      << "the executive learns how far the federate goes, or the federation's bound waits on it";
  saveInitiateConstrainedArrives();
  EXPECT_EQ(1, federateMgr.timedSaveStarts);
  std::vector<DtRtiMsgKind> order;
  // Collects the kinds of everything sent, so the test checks both the order and that nothing else
  // went out.
  for (auto const& m : connection.sent) order.push_back(m->msgKind());
  ASSERT_EQ(2u, order.size());
  EXPECT_EQ(DtTimeAdvanceRequestMsgKind, order[0]) << "the request goes before the executive hears the save began";
  EXPECT_EQ(DtInitiatedSaveMsgKind, order[1]);
  tm->saveFinished();
  tm->postSaveFinished();
  EXPECT_EQ((Lines{L"grant 18"}), federate.lines);
}

TEST_F(TimeMgrSave, ASaveStartWithoutAnOpenRequestWaitsForTheNextCheck) {
  constrain(100);
  // Called directly, without a message. A constrained federate with no open request cannot start
  // now, so the start is put off until a check of a request finds it.
  tm->processSaveInitiate();
  EXPECT_EQ(0, federateMgr.saveStarts);
  EXPECT_TRUE(tm->saveInitiateDeferred());
  tm->timeAdvanceRequest(T(10));
  tm->postTick();
  EXPECT_EQ(1, federateMgr.saveStarts) << "the check starts the save";
  EXPECT_TRUE(federate.lines.empty()) << "and grants nothing";
  tm->saveFinished();
  // The request for 10 survived the save and is granted now, below GALT 100.
  tm->postSaveFinished();
  EXPECT_EQ((Lines{L"grant 10"}), federate.lines);
  make();
  tm->processSaveInitiate();
  // The counter belongs to `federateMgr` and runs on across `make()`, so the second start makes it
  // 2.
  EXPECT_EQ(2, federateMgr.saveStarts) << "a federate that is not constrained starts at once";
}

// The check that finds the deferred save says so on the debug stream before it starts the save, and grants nothing.
TEST_F(TimeMgrSave, TheCheckThatStartsADeferredSaveTracesItsEntryFirst) {
  struct Case {
    char const* name;
    std::function<void(DtTimeMgr&)> request;
    std::string entry;
  };
  // Each entry is only the beginning of the trace line. The next-event text stops right after "T",
  // so the rest of that line may vary.
  std::vector<Case> const cases = {
      {"time advance", [](DtTimeMgr& m) { m.timeAdvanceRequest(T(10)); }, "{   DtTimeMgr::checkTimeAdvanceRequest\n"},
      {"next event", [](DtTimeMgr& m) { m.nextEventRequest(T(10)); }, "{   DtTimeMgr::checkNextEventRequest req: T"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    make();
    constrain(100);
    tm->processSaveInitiate();
    // The counter runs on from case to case, so each case compares with its own starting value.
    int const before = federateMgr.saveStarts;
    federate.lines.clear();
    c.request(*tm);
    std::string trace;
    {
      CaptureNotify debug(QORRti::DtDebug, 4);
      tm->postTick();
      trace = debug.all();
    }
    EXPECT_EQ(before + 1, federateMgr.saveStarts);
    // Position 0 means that nothing was written before the entry line. A save started first would
    // put its own output ahead of it.
    EXPECT_EQ(0u, trace.find(c.entry)) << trace;
    EXPECT_TRUE(federate.lines.empty());
  }
}

TEST_F(TimeMgrSave, SaveMessagesAreIgnoredWhileSaveAndRestoreAreDisabled) {
  params.setUseDorAzad(false);
  constrain(100);
  // Capturing starts after the constraint handshake, so the text belongs to the two save messages.
  CaptureNotify warn(QORRti::DtWarn, 1);
  saveTimeArrives(15, "noon");
  saveInitiateConstrainedArrives();
  rti1516e::HLAfloat64Time scheduled;
  EXPECT_FALSE(tm->getSaveTime(scheduled));
  EXPECT_NE(std::string::npos, warn.all().find("Received a Save Time message with save/restore service disabled.\n"));
  EXPECT_NE(std::string::npos,
            warn.all().find("Received a Save Initiate Constrained message with save/restore service disabled.\n"));
}

TEST_F(TimeMgrSave, TheSaveReportsToTheExecutiveAreTheHeaderAlone) {
  struct Case {
    char const* name;
    std::function<void()> send;
    DtRtiMsgKind kind;
  };
  Case const cases[] = {
      {"initiated save", [&] { tm->sendInitiatedSaveMsg(); }, DtInitiatedSaveMsgKind},
      {"save time advance", [&] { tm->sendSaveTimeAdvanceMsg(); }, DtSaveTimeAdvanceMsgKind},
  };
  for (auto const& c : cases) {
    connection.clearSent();
    c.send();
    ASSERT_EQ(1u, connection.sent.size()) << c.name;
    EXPECT_EQ(c.kind, connection.sent[0]->msgKind()) << c.name;
    // The total length is 24 bytes, the size of a message header without a body.
    EXPECT_EQ(24, static_cast<int>(connection.sent[0]->length())) << c.name << ": nothing beyond the header";
  }
}
