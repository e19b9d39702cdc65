// Federation save and restore as the executive runs them, with federates played by raw clients of a LAN hub:
// the conversation, its results and the executive's own save file.
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "../common/captureNotify.h"
#include "../common/tempDir.h"
#include "handleHelper.h"
#include "hubFederation.h"

using namespace hubfed;

namespace {

// Fixture that plays both sides of a save or restore: the helpers send what a federate would send,
// then read the executive's answers as plain numbers the tests can compare. Two kinds of reading
// must be kept apart. expectMsg reads on from a connection, while seen first looks in the stash,
// where the settling after each report puts the messages it read past. Anything that may have
// arrived during a report is therefore fetched with seen.
class FederationSave : public HubFederation {
 protected:
  // Hands the executive the current values of directory and timeout, so a test that changes one of
  // them has to do so before it calls restart.
  void configureExec(DtRIDParameters& params) override {
    params.setSaveRestoreDirectory(QORRti::DtString(directory.c_str()));
    params.setSaveRestoreTimeout(timeout);
  }

  // Path of the executive's file for a label in the federation F. It follows the current directory
  // member and inserts the label unchanged, so a label with a slash needs its escaped name spelled
  // out by the test.
  std::string execFile(std::string const& label) const { return directory + "/" + label + "-F-HLA_fedex.sav"; }

  // Only sends the request. The response stays unread, and the caller fetches it from the same
  // federate's connection.
  void requestSave(int fed, std::string const& label, unsigned id) {
    DtSaveRequestMsg msg;
    msg.setRequestID(id);
    msg.setLabel(label.c_str());
    send(feds[fed], msg);
  }
  // Sends a report that needs no fields but the optional success flag, then settles, so that the
  // next step does not overtake it. Answers that arrive meanwhile land in the stash.
  template <class Msg>
  void report(int fed, bool success = true) {
    Msg msg;
    // Decided at compile time, so a message type without a success indicator can use this template
    // too; for such a type the argument has no effect.
    if constexpr (std::is_base_of<DtSaveCompleteMsg, Msg>::value) msg.setSuccessIndicator(success);
    send(feds[fed], msg);
    settle(fed);
  }
  void begun(int fed) { report<DtSaveBegunMsg>(fed); }
  void complete(int fed, bool ok = true) { report<DtSaveCompleteMsg>(fed, ok); }

  // The statuses of the federates by index, as the executive answers the first federate's query.
  std::vector<unsigned> saveStatuses() {
    // The numbers the tests expect here are 0 for no save, 1 for instructed to save, 2 for saving
    // and 3 for waiting for the rest of the federation.
    DtQuerySaveStatusMsg query;
    send(feds[0], query);
    return statuses<DtSaveStatusMsg>(DtSaveStatusMsgKind, nullptr);
  }
  // Expected numbers here are 0 for none, 2 for the requester waiting for the restore and 4 for
  // restoring. If post is given, it receives the handle each federate has after the restore, by
  // the same index; null skips that.
  std::vector<unsigned> restoreStatuses(std::vector<unsigned>* post) {
    DtQueryRestoreStatusMsg query;
    send(feds[0], query);
    return statuses<DtRestoreStatusMsg>(DtRestoreStatusMsgKind, post);
  }
  // Each entry as (federate number, post-restore number, status).
  struct Entry {
    // Common form of both status answers, so that one function can sort them. The handles are kept
    // whole here; statuses cuts them down when it compares.
    unsigned long federate, post;
    unsigned status;
  };
  // A save has no second handle, so post is filled with 0. The two overloads differ in their
  // message type, which is how statuses picks the right one.
  static std::vector<Entry> entries(DtSaveStatusMsg const& m) {
    std::vector<Entry> out;
    for (auto const& [handle, status] : m.saveStatus())
      out.push_back({rti1516e::makeFederateHandleImpl(handle), 0, static_cast<unsigned>(status)});
    return out;
  }
  static std::vector<Entry> entries(DtRestoreStatusMsg const& m) {
    std::vector<Entry> out;
    for (rti1516e::FederateRestoreStatus const& e : m.restoreStatus())
      out.push_back({rti1516e::makeFederateHandleImpl(e.preRestoreHandle),
                     rti1516e::makeFederateHandleImpl(e.postRestoreHandle), static_cast<unsigned>(e.status)});
    return out;
  }
  // Turns an answer in any order into a list ordered like feds. Each entry is matched by handle,
  // so the tests can compare with a literal vector.
  template <class Msg>
  std::vector<unsigned> statuses(DtRtiMsgKind kind, std::vector<unsigned>* post) {
    // 99 marks a federate for which no entry came. It differs from every status the tests expect,
    // so a missing entry or a missing answer shows up as a failed comparison.
    std::vector<unsigned> out(feds.size(), 99);
    auto m = expectMsg(feds[0], kind);
    if (!m) return out;
    std::vector<Entry> const list = entries(static_cast<Msg const&>(*m));
    EXPECT_EQ(feds[0].handle, static_cast<Msg const&>(*m).requestingFederate());
    EXPECT_EQ(feds.size(), list.size()) << "one entry per federate";
    if (post) post->assign(feds.size(), 99);
    for (auto const& e : list)
      for (std::size_t i = 0; i < feds.size(); ++i)
        if ((e.federate & 0xFFFF) == feds[i].handle) {
          out[i] = e.status;
          if (post) (*post)[i] = static_cast<unsigned>(e.post & 0xFFFF);
        }
    return out;
  }

  // The whole save by every federate; the result the federation is told.
  unsigned saveAll(std::string const& label) {
    // Runs the phases in order: the response is read first, then every federate reports begun
    // before the first one reports complete. The last complete lets the executive write its file,
    // after which the result is sent. Returns 0 for success and 99 if no result arrives.
    requestSave(0, label, 1);
    expectMsg(feds[0], DtSaveResponseMsgKind);
    for (std::size_t i = 0; i < feds.size(); ++i) begun(static_cast<int>(i));
    for (std::size_t i = 0; i < feds.size(); ++i) complete(static_cast<int>(i));
    auto finished = seen(DtSaveFinishedMsgKind);
    return finished ? static_cast<DtSaveFinishedMsg const&>(*finished).result() : 99;
  }

  // The next message of the kind the federation was sent, as the creator's connection saw it; the reports'
  // settling keeps what it read past in the stash.
  std::unique_ptr<DtRtiMsg> seen(DtRtiMsgKind kind) {
    // Takes the oldest stashed message of the kind and removes it, so repeated calls walk through
    // several of one kind, such as one restore initiation per federate. A message left over from
    // an earlier phase would also be found first, which is why some tests clear the stash.
    for (auto it = stash.begin(); it != stash.end(); ++it) {
      if ((*it)->msgKind() != kind) continue;
      // The pointer is moved out before the erase, which then destroys only an empty element.
      std::unique_ptr<DtRtiMsg> m = std::move(*it);
      stash.erase(it);
      return m;
    }
    return expectMsg(myCreator, kind);
  }

  // Returns whether the name was granted to this federate. Answers meant for others or for other
  // names are skipped, up to 50 of them.
  bool reserve(int fed, std::string const& name) {
    DtReserveNameMsg msg;
    msg.setObjectName(name.c_str());
    send(feds[fed], msg);
    for (int i = 0; i < 50; ++i) {
      auto m = decoded(feds[fed], DtNameReservedMsgKind);
      if (!m) break;
      auto const& answer = static_cast<DtNameReservedMsg const&>(*m);
      // Every federate hears every answer: this one is for the federate that asked.
      if (answer.objectName().string() == name && answer.requestingFederate() == feds[fed].handle)
        return answer.result() != 0;
    }
    // The failure is recorded here because the returned false would otherwise satisfy a test that
    // expects a refusal.
    ADD_FAILURE() << "no answer for " << name;
    return false;
  }

  // Returns the executive's reply: 0 accepted, 1 no usable save of that label, 2 the joined
  // federates do not match the saved ones, 3 a restore is already running. 99 means that no reply
  // came.
  unsigned requestRestore(int fed, std::string const& label) {
    DtRestoreRequestMsg msg;
    msg.setLabel(label.c_str());
    send(feds[fed], msg);
    auto reply = expectMsg(feds[fed], DtRestoreReplyMsgKind);
    if (!reply) return 99;
    auto const& r = static_cast<DtRestoreReplyMsg const&>(*reply);
    EXPECT_EQ(feds[fed].handle, r.destinationID());
    EXPECT_EQ(label, std::string(r.label()));
    return r.reply();
  }
  // A flag of 0 reports success and 1 reports failure, which ends the restore. The label sent is L
  // even where the tests restore L1, and the restore still proceeds.
  void restoreBegun(int fed, unsigned flag = 0) {
    DtRestoreBegunMsg msg;
    msg.setRequestingFederate(feds[fed].handle);
    msg.setLabel("L");
    msg.setResponseFlag(flag);
    send(feds[fed], msg);
    settle(fed);
  }
  void restoreComplete(int fed, bool ok) {
    DtRestoreCompleteMsg msg;
    msg.setSuccessIndicator(ok);
    send(feds[fed], msg);
    settle(fed);
  }

  // dir has to be declared before directory, because members are initialized in declaration order
  // and directory takes its path from dir.
  QorTest::TempDir dir{"fedsave"};
  std::string directory = dir.path();
  int timeout = 120;
};

// Follows one save from request to file and queries the statuses after each phase, so a status
// that changes too early or too late is caught at its own step.
TEST_F(FederationSave, AnImmediateSaveRunsThroughEveryFederatesStatusesAndWritesTheExecutionsFile) {
  requestSave(0, "L1", 7);
  auto response = expectMsg(feds[0], DtSaveResponseMsgKind);
  ASSERT_NE(nullptr, response);
  auto const& r = static_cast<DtSaveResponseMsg const&>(*response);
  EXPECT_EQ(7u, r.requestID());
  EXPECT_EQ(feds[0].handle, r.requestingFederate());
  EXPECT_EQ(1u, r.responseFlag());
  for (auto& f : feds) {
    auto initiate = expectMsg(f, DtSaveInitiateMsgKind);
    ASSERT_NE(nullptr, initiate);
    EXPECT_EQ("L1", std::string(static_cast<DtSaveInitiateMsg const&>(*initiate).label()));
  }
  EXPECT_EQ((std::vector<unsigned>{1, 1, 1}), saveStatuses()) << "instructed to save";
  for (int i = 0; i < 3; ++i) begun(i);
  EXPECT_EQ((std::vector<unsigned>{2, 2, 2}), saveStatuses()) << "saving";
  // With two of three done, the finished federates move on to 3 while the last stays at 2, and the
  // file must not exist yet.
  complete(0);
  complete(1);
  EXPECT_EQ((std::vector<unsigned>{3, 3, 2}), saveStatuses()) << "waiting for the federation";
  EXPECT_FALSE(std::filesystem::exists(execFile("L1"))) << "written only once every federate has saved";
  // The capture has to be in place before the last report, since that report is what makes the
  // executive write its file and log both lines.
  CaptureNotify info(QORRti::DtInfo, 2);
  complete(2);
  auto finished = seen(DtSaveFinishedMsgKind);
  ASSERT_NE(nullptr, finished);
  std::string const said = info.text();
  EXPECT_LT(said.find("All federates have finished saving; saving fedex\n"),
            said.find("Fedex save complete; resuming federates\n"))
      << said;
  // The order check above would also hold if the resuming line were absent, because npos is larger
  // than any position. This check makes sure the line is there.
  EXPECT_NE(said.find("Fedex save complete; resuming federates\n"), std::string::npos) << said;
  EXPECT_EQ(0u, static_cast<DtSaveFinishedMsg const&>(*finished).result());
  EXPECT_EQ("L1", std::string(static_cast<DtSaveFinishedMsg const&>(*finished).label()));
  EXPECT_EQ((std::vector<unsigned>{0, 0, 0}), saveStatuses());
  std::string const text = QorTest::readFile(execFile("L1"));
  std::istringstream rows(text);
  std::string row;
  std::getline(rows, row);
  EXPECT_EQ(0u, row.find("Saved to L1 at ")) << row;
  std::getline(rows, row);
  EXPECT_EQ("F", row);
  // The first of these two reads passes over the row of module names; the second gets the row with
  // the federate count and the next handle.
  std::getline(rows, row);
  std::getline(rows, row);
  EXPECT_EQ("3 4", row) << "three federates, the next handle 4";
}

TEST_F(FederationSave, EveryWayASaveFailsEndsItAtOnceWithItsResultAndNoFile) {
  struct Case {
    char const* what;
    unsigned result;
  };
  // Each way of failing has its own result number; a timeout gives 4 and is tested with its own
  // fixture further down.
  Case const cases[] = {{"a federate reports failure", 2},
                        {"a federate aborts", 6},
                        {"a federate resigns", 3},
                        {"the executive cannot write its file", 1}};
  for (Case const& c : cases) {
    std::string const what = c.what;
    // A directory that does not exist makes opening the file fail. The choice is made before
    // restart so that the new executive is configured with it.
    directory = what == "the executive cannot write its file" ? dir.path() + "/missing" : dir.path();
    restart();
    requestSave(0, "L", 1);
    expectMsg(feds[0], DtSaveResponseMsgKind);
    for (int i = 0; i < 3; ++i) begun(i);
    // One federate has already finished when the failure comes, so the save is ended from the
    // middle and does not wait for the others.
    complete(0);
    if (what == "a federate reports failure") {
      complete(1, false);
    } else if (what == "a federate aborts") {
      DtAbortSaveMsg abort;
      send(feds[2], abort);
    } else if (what == "a federate resigns") {
      resign(1, 0);
    }
    CaptureNotify info(QORRti::DtInfo, 2);
    // Only in this case do all three federates succeed, so only here does the executive reach its
    // own part of the save. That is why the two log lines below are expected exactly when the
    // result is 1.
    if (what == "the executive cannot write its file") {
      complete(1);
      complete(2);
    }
    auto finished = seen(DtSaveFinishedMsgKind);
    ASSERT_NE(nullptr, finished) << what;
    EXPECT_EQ(info.contains("All federates have finished saving; saving fedex\n"), c.result == 1) << what;
    EXPECT_EQ(info.contains("Fedex save failed; resuming federates\n"), c.result == 1) << what << "\n" << info.text();
    EXPECT_EQ(c.result, static_cast<DtSaveFinishedMsg const&>(*finished).result()) << what;
    EXPECT_FALSE(std::filesystem::exists(execFile("L"))) << what;
    // The federation goes on: a new save is accepted.
    requestSave(0, "M", 2);
    auto again = expectMsg(feds[0], DtSaveResponseMsgKind);
    ASSERT_NE(nullptr, again) << what;
    EXPECT_EQ(1u, static_cast<DtSaveResponseMsg const&>(*again).responseFlag()) << what;
  }
}

TEST_F(FederationSave, ASecondRequestDuringASaveIsRefusedAndTheSaveKeepsItsLabel) {
  requestSave(0, "first", 1);
  expectMsg(feds[0], DtSaveResponseMsgKind);
  settle(0);
  requestSave(1, "second", 5);
  std::unique_ptr<DtRtiMsg> refusal;
  // The answer to the first request may reach this connection as well, so up to five responses are
  // read until one names the second federate as the requester.
  for (int i = 0; i < 5 && !refusal; ++i) {
    auto m = expectMsg(feds[1], DtSaveResponseMsgKind);
    if (!m) break;
    if (static_cast<DtSaveResponseMsg const&>(*m).requestingFederate() == feds[1].handle) refusal = std::move(m);
  }
  ASSERT_NE(nullptr, refusal);
  EXPECT_EQ(0u, static_cast<DtSaveResponseMsg const&>(*refusal).responseFlag()) << "not begun yet, still refused";
  EXPECT_EQ(5u, static_cast<DtSaveResponseMsg const&>(*refusal).requestID());
  settle(1);
  // The refused request must leave no trace: the running save is carried to its end and has to
  // finish under the first label and write only that file.
  for (int i = 0; i < 3; ++i) begun(i);
  for (int i = 0; i < 3; ++i) complete(i);
  auto finished = seen(DtSaveFinishedMsgKind);
  ASSERT_NE(nullptr, finished);
  EXPECT_EQ("first", std::string(static_cast<DtSaveFinishedMsg const&>(*finished).label()));
  EXPECT_TRUE(std::filesystem::exists(execFile("first")));
  EXPECT_FALSE(std::filesystem::exists(execFile("second")));
}

TEST_F(FederationSave, ALabelWithPathSeparatorsNamesAFileInsideTheSaveDirectory) {
  // The save directory is placed one level below dir so that a label starting with ../ that was
  // taken as a path would lead to dir/escaped, where the last check looks. Each slash becomes %2F
  // and the dots stay.
  std::filesystem::create_directory(dir.file("sub"));
  directory = dir.file("sub");
  restart();
  EXPECT_EQ(0u, saveAll("../escaped/x"));
  EXPECT_TRUE(std::filesystem::exists(directory + "/..%2Fescaped%2Fx-F-HLA_fedex.sav"));
  EXPECT_FALSE(std::filesystem::exists(dir.file("escaped")));
}

TEST_F(FederationSave, RestoreRequestsAreAnsweredAndARestoreBringsTheExecutionBackToTheSave) {
  // One name is reserved before the save and one after it. At the end, the first must be taken and
  // the second free again, which shows that the executive's state really went back to the save.
  ASSERT_TRUE(reserve(0, "before"));
  EXPECT_EQ(0u, saveAll("L1"));
  ASSERT_TRUE(reserve(0, "after"));
  EXPECT_EQ(1u, requestRestore(1, "nothing")) << "no save of the label";
  // The row 3 4 announces three federates, but the file ends one row later, so reading it must
  // fail before any federate is told to restore.
  QorTest::TempDir::writeFile(execFile("damaged"), "Saved to damaged at now\nF\n\n3 4\n0\n");
  EXPECT_EQ(1u, requestRestore(1, "damaged")) << "a damaged file is refused before anything begins";
  EXPECT_TRUE(myWarnings->contains("is damaged")) << myWarnings->text();
  EXPECT_EQ(0u, requestRestore(1, "L1"));
  for (auto& f : feds) {
    auto restore = expectMsg(f, DtRestoreMsgKind);
    ASSERT_NE(nullptr, restore);
    EXPECT_EQ("L1", std::string(static_cast<DtRestoreMsg const&>(*restore).label()));
  }
  EXPECT_EQ(3u, requestRestore(2, "L1")) << "one restore at a time";
  std::vector<unsigned> post;
  EXPECT_EQ((std::vector<unsigned>{0, 2, 0}), restoreStatuses(&post)) << "the requester waits for the restore";
  EXPECT_EQ(feds[1].handle, post[1]) << "paired with its saved self";
  for (int i = 0; i < 3; ++i) restoreBegun(i);
  // The initiations are all read from the creator's connection, which sees what the federation is
  // sent, so the loop just counts one per federate.
  for (auto& f : feds) {
    auto initiate = seen(DtRestoreInitiateMsgKind);
    ASSERT_NE(nullptr, initiate);
    auto const& r = static_cast<DtRestoreInitiateMsg const&>(*initiate);
    EXPECT_EQ(r.oldHandle(), r.newHandle()) << "the same federates saved: each becomes its saved self";
    (void)f;
  }
  EXPECT_EQ((std::vector<unsigned>{4, 4, 4}), restoreStatuses(&post)) << "restoring";
  restoreComplete(0, true);
  restoreComplete(1, true);
  CaptureNotify info(QORRti::DtInfo, 2);
  restoreComplete(2, true);
  auto end = seen(DtRestoreEndMsgKind);
  ASSERT_NE(nullptr, end);
  std::string const said = info.text();
  EXPECT_LT(said.find("All federates have finished restoring; restoring fedex\n"),
            said.find("Fedex restore complete; resuming federates\n"))
      << said;
  EXPECT_NE(said.find("Fedex restore complete; resuming federates\n"), std::string::npos) << said;
  EXPECT_EQ(0u, static_cast<DtRestoreEndMsg const&>(*end).result());
  EXPECT_EQ((std::vector<unsigned>{0, 0, 0}), restoreStatuses(nullptr));
  EXPECT_FALSE(reserve(2, "before")) << "reserved at the save";
  EXPECT_TRUE(reserve(2, "after")) << "reserved after the save only";
  // With one federate gone, two are joined against three saved, which is answered 2.
  resign(2, 0);
  EXPECT_EQ(2u, requestRestore(0, "L1")) << "two federates do not match a save of three";
}

// With the debug stream on, a restore lists each federate it brings back, under the connection it has now.
TEST_F(FederationSave, ARestoreListsEachFederateItBringsBackOnTheDebugStream) {
  EXPECT_EQ(0u, saveAll("L1"));
  std::string listed;
  {
    // The capture covers the restore alone; it starts after saveAll, so the federates the save
    // itself lists cannot satisfy the checks below.
    CaptureNotify debug(QORRti::DtDebug, 4);
    EXPECT_EQ(0u, requestRestore(0, "L1"));
    for (auto& f : feds) ASSERT_NE(nullptr, expectMsg(f, DtRestoreMsgKind));
    for (int i = 0; i < 3; ++i) restoreBegun(i);
    for (std::size_t i = 0; i < feds.size(); ++i) ASSERT_NE(nullptr, seen(DtRestoreInitiateMsgKind));
    for (int i = 0; i < 3; ++i) restoreComplete(i, true);
    ASSERT_NE(nullptr, seen(DtRestoreEndMsgKind));
    listed = debug.text();
  }
  char const* names[] = {"A", "B", "C"};
  for (std::size_t i = 0; i < feds.size(); ++i)
    EXPECT_NE(listed.find("Federate Handle = " + std::to_string(feds[i].handle) +
                          "\nConnection Handle = " + std::to_string(feds[i].connection) +
                          "\nSyncPoint Size = 0\nFederate Type = T\nFederate Name = " + names[i] + "\n"),
              std::string::npos)
        << names[i] << "\n"
        << listed.substr(0, 4000);
}

// With the debug stream on, a save lists each federate it writes, once the file is open and begun.
TEST_F(FederationSave, ASaveListsEachFederateItWritesAfterItsBeginLine) {
  std::string said;
  {
    CaptureNotify both({&QORRti::DtInfo, &QORRti::DtDebug}, 4);
    EXPECT_EQ(0u, saveAll("L1"));
    said = both.text();
  }
  // Everything is measured against this position: each federate's block must come after the begin
  // line, and the last block before the line that reports the save finished.
  std::size_t const begun = said.find("Begin save L1 to file ");
  ASSERT_NE(begun, std::string::npos) << said.substr(0, 4000);
  char const* names[] = {"A", "B", "C"};
  for (std::size_t i = 0; i < feds.size(); ++i) {
    std::size_t const at = said.find("Federate Handle = " + std::to_string(feds[i].handle) +
                                     "\nConnection Handle = " + std::to_string(feds[i].connection) +
                                     "\nSyncPoint Size = 0\nFederate Type = T\nFederate Name = " + names[i] + "\n");
    ASSERT_NE(at, std::string::npos) << names[i] << "\n" << said.substr(0, 4000);
    EXPECT_GT(at, begun) << names[i];
  }
  EXPECT_LT(said.rfind("Federate Name = C\n"), said.find("Finished save L1 to file "));
}

TEST_F(FederationSave, ARestoreEndedByAFailureLeavesTheExecutionAsItWas) {
  EXPECT_EQ(0u, saveAll("L1"));
  ASSERT_TRUE(reserve(0, "after"));
  EXPECT_EQ(0u, requestRestore(0, "L1"));
  for (int i = 0; i < 3; ++i) restoreBegun(i);
  // All have begun, and one failure is enough to end the restore without the other two reports.
  // The name reserved after the save is still taken below, because the executive did not load the
  // saved state.
  restoreComplete(1, false);
  auto end = seen(DtRestoreEndMsgKind);
  ASSERT_NE(nullptr, end);
  EXPECT_EQ(2u, static_cast<DtRestoreEndMsg const&>(*end).result());
  EXPECT_FALSE(reserve(2, "after"));
  EXPECT_EQ(0u, requestRestore(0, "L1")) << "the federation can restore again";
}

// A restore ends before the executive reloads its state when a federate fails to begin, aborts or resigns; the
// federation hears the result, every status is back to none and a new request is taken.
TEST_F(FederationSave, EveryWayARestoreEndsEarlyGivesItsResultAndLeavesNoRestoreRunning) {
  struct Case {
    char const* what;
    unsigned result;
    char const* said;  // with the federate's handle in front of it
  };
  Case const cases[] = {{"a federate fails to begin", 2, " reports restore begun failed\n"},
                        {"a federate aborts", 5, " aborted the restore\n"},
                        {"a federate resigns", 3, " resigned during restore.\n"}};
  for (Case const& c : cases) {
    std::string const what = c.what;
    restart();
    EXPECT_EQ(0u, saveAll("L1")) << what;
    ASSERT_TRUE(reserve(0, "after")) << what;
    EXPECT_EQ(0u, requestRestore(0, "L1")) << what;
    CaptureNotify said({&QORRti::DtVerbose, &QORRti::DtInfo}, 3);
    // The handle is kept now because the resign case removes this federate from feds before the
    // log is checked.
    unsigned const culprit = feds[1].handle;
    restoreBegun(0);
    if (what == "a federate fails to begin") {
      restoreBegun(1, 1);
    } else if (what == "a federate aborts") {
      restoreBegun(1);
      DtAbortRestoreMsg abort;
      send(feds[1], abort);
    } else {
      resign(1, 0);
      // feds must list just the joined federates, since the status query expects one entry for
      // each of them.
      feds.erase(feds.begin() + 1);
    }
    auto end = seen(DtRestoreEndMsgKind);
    ASSERT_NE(nullptr, end) << what;
    EXPECT_EQ(c.result, static_cast<DtRestoreEndMsg const&>(*end).result()) << what;
    EXPECT_EQ("L1", std::string(static_cast<DtRestoreEndMsg const&>(*end).label())) << what;
    EXPECT_TRUE(said.contains("Federate " + std::to_string(culprit) + c.said)) << what << "\n" << said.text();
    EXPECT_FALSE(said.contains("restoring fedex")) << what << ": the executive keeps its state";
    EXPECT_EQ(std::vector<unsigned>(feds.size(), 0), restoreStatuses(nullptr)) << what;
    EXPECT_FALSE(reserve(0, "after")) << what << ": a name reserved after the save stays reserved";
    // After a resign two federates face a save of three, so the reply is 2; in the other cases all
    // three are still there and it is 0. A 3 would mean the ended restore was still held as
    // running.
    unsigned const again = requestRestore(0, "L1");
    EXPECT_NE(3u, again) << what << ": no restore is left running";
    EXPECT_EQ(feds.size() == 3 ? 0u : 2u, again) << what;
  }
}

// Joined federates are paired with the saved ones by type alone, in handle order; each is told the handle it
// takes, and the status query shows it during the restore. A begun report that is neither success nor failure
// is logged as failed and does not end the restore.
TEST_F(FederationSave, SavedFederatesArePairedWithJoinedOnesOfTheirTypeInHandleOrder) {
  // If the saved handles are 1, 2 and 3 and the newcomer D gets 4, the joined handles 2, 3 and 4
  // become 1, 2 and 3. Even the federates that were in the save change handles, as names play no
  // part in the pairing.
  std::vector<unsigned> saved;
  for (auto const& f : feds) saved.push_back(f.handle);
  EXPECT_EQ(0u, saveAll("L1"));
  resign(0, 1);
  feds.erase(feds.begin());
  feds.push_back(join("D"));
  settle(2);
  // Drops what the save and the join left behind, so that seen returns only messages of the
  // restore.
  stash.clear();
  ASSERT_EQ(3u, feds.size());
  EXPECT_EQ(0u, requestRestore(1, "L1"));
  std::vector<unsigned> post;
  EXPECT_EQ((std::vector<unsigned>{0, 2, 0}), restoreStatuses(&post));
  EXPECT_EQ(saved[1], post[1]) << "the requester is paired";
  CaptureNotify verbose(QORRti::DtVerbose, 3);
  restoreBegun(0);
  // The value 2 is neither success nor failure. The warning is logged, yet the restore goes on and
  // the initiations below still arrive.
  restoreBegun(1, 2);
  restoreBegun(2);
  EXPECT_TRUE(verbose.contains("Federate " + std::to_string(feds[1].handle) + " reports restore begun failed\n"))
      << verbose.text();
  for (std::size_t i = 0; i < feds.size(); ++i) {
    auto initiate = seen(DtRestoreInitiateMsgKind);
    ASSERT_NE(nullptr, initiate) << i;
    auto const& r = static_cast<DtRestoreInitiateMsg const&>(*initiate);
    EXPECT_EQ(feds[i].handle, r.oldHandle()) << i;
    EXPECT_EQ(saved[i], r.newHandle()) << "the lower joined handle takes the earlier saved record; " << i;
  }
  EXPECT_EQ((std::vector<unsigned>{4, 4, 4}), restoreStatuses(&post));
  for (std::size_t i = 0; i < feds.size(); ++i) EXPECT_EQ(saved[i], post[i]) << i;
}

// A save whose federates number as many as those joined but whose types differ is no match: the request is
// answered 2 with the saved federate that found no partner, and nothing is left prepared.
TEST_F(FederationSave, ASavedTypeThatNoJoinedFederateHasIsNoMatch) {
  EXPECT_EQ(0u, saveAll("L1"));
  // Kept before the federate leaves, because the warning names the saved federate by type, name
  // and saved handle.
  unsigned const lost = feds[2].handle;
  resign(2, 0);
  feds.pop_back();
  feds.push_back(join("D", "U"));
  settle(2);
  CaptureNotify verbose(QORRti::DtVerbose, 3);
  EXPECT_EQ(2u, requestRestore(0, "L1"));
  EXPECT_TRUE(myWarnings->contains("Failed to find matching federate (T, C, " + std::to_string(lost) +
                                   ") in save file during restore!\n"))
      << myWarnings->text();
  EXPECT_TRUE(verbose.contains("Restore L1 configuration does not match\n")) << verbose.text();
  std::vector<unsigned> post;
  // With nothing prepared, every status is 0 and each federate's post-restore handle is simply its
  // own.
  EXPECT_EQ(std::vector<unsigned>(3, 0), restoreStatuses(&post));
  for (std::size_t i = 0; i < feds.size(); ++i) EXPECT_EQ(feds[i].handle, post[i]) << i;
  resign(2, 0);
  feds.pop_back();
  feds.push_back(join("E"));
  settle(2);
  EXPECT_EQ(0u, requestRestore(0, "L1")) << "a federate of the saved type matches again";
}

TEST_F(FederationSave, ATimedSaveWaitsForTheBoundThenForEveryConstrainedFederate) {
  // Takes the message by value so that a temporary can be passed and filled in; one helper thus
  // serves enabling regulation, enabling constraint and advancing time.
  auto timed = [&](auto msg, int fed, double time, double lookahead) {
    msg.setTime(rti1516e::HLAfloat64Time(time));
    msg.setLookahead(rti1516e::HLAfloat64Interval(lookahead));
    send(feds[fed], msg);
    settle(fed);
  };
  // Regulating at time 0 with lookahead 1, this federate holds the bound at 1, so a save at time 5
  // has to wait.
  timed(DtEnableRegulationMsg(), 0, 0, 1);
  timed(DtEnableConstrainedMsg(), 1, 0, 0);
  stash.clear();
  DtSaveRequestTsoMsg request;
  request.setLabel("T5");
  request.setTime(rti1516e::HLAfloat64Time(5));
  send(feds[2], request);
  settle(2);
  ASSERT_NE(nullptr, seen(DtSaveTimeMsgKind)) << "the save time goes to the federation";
  for (auto const& m : stash) EXPECT_NE(DtSaveInitiateConstrainedMsgKind, m->msgKind()) << "the bound is 1, not past 5";
  // Advancing to 10 with lookahead 1 promises nothing earlier than 11, which moves the bound past
  // 5 and lets the save start with the constrained federates.
  timed(DtTimeAdvanceRequestMsg(), 0, 10, 1);
  auto constrained = seen(DtSaveInitiateConstrainedMsgKind);
  ASSERT_NE(nullptr, constrained) << "the bound passed the save time";
  EXPECT_EQ("T5", std::string(static_cast<DtSaveInitiateMsg const&>(*constrained).label()));
  for (auto const& m : stash) EXPECT_NE(DtSaveInitiateMsgKind, m->msgKind()) << "the constrained federate first";
  // The constrained federate reports that it has reached the save time. It is the only constrained
  // one, so this report releases the general initiation to the whole federation.
  DtInitiatedSaveMsg reached;
  send(feds[1], reached);
  settle(1);
  auto initiate = seen(DtSaveInitiateMsgKind);
  ASSERT_NE(nullptr, initiate) << "every constrained federate reached the save time";
  EXPECT_EQ("T5", std::string(static_cast<DtSaveInitiateMsg const&>(*initiate).label()));
  EXPECT_EQ((std::vector<unsigned>{1, 1, 1}), saveStatuses());
}

class FederationSaveTimeout : public FederationSave {
 protected:
  void configureExec(DtRIDParameters& params) override {
    // Set before the base version runs, because that is where the value is passed on; set
    // afterwards it would not reach the executive.
    timeout = 1;
    FederationSave::configureExec(params);
  }
};

TEST_F(FederationSaveTimeout, ASaveNobodyFinishesTimesOut) {
  requestSave(0, "slow", 1);
  expectMsg(feds[0], DtSaveResponseMsgKind);
  // One federate begins and nobody completes, so the save can end only through the timeout, with
  // result 4.
  begun(0);
  auto finished = seen(DtSaveFinishedMsgKind);
  ASSERT_NE(nullptr, finished);
  EXPECT_EQ(4u, static_cast<DtSaveFinishedMsg const&>(*finished).result());
  EXPECT_TRUE(myWarnings->contains("Save timed out!\n")) << myWarnings->text();
}

// The same save of three federates of type T that a restore can be asked for, written without a save.
TEST_F(FederationSaveTimeout, ARestoreNobodyCompletesTimesOut) {
  // The rows are the heading, the federation, an empty module list, the federate count with the
  // next handle, and five single numbers. The federate rows, the two empty lists and the binary
  // part follow.
  std::string file = "Saved to L1 at Mon Jan  4 07:00:00 2027\nF\n\n3 4\n1\n0\n0\n0\n0\n";
  // Each row gives handle, connection, number of sync points, then type and name. All three are
  // called x, which does no harm because federates are paired by type.
  for (auto const& f : feds) file += std::to_string(f.handle) + " " + std::to_string(f.connection) + " 0 T;x\n";
  // The zero bytes are built by count, since a string made from a literal would end at its first
  // zero.
  file += "0 sync points\n0 reserved names\n" + std::string(48, '\0');
  QorTest::TempDir::writeFile(execFile("L1"), file);
  EXPECT_EQ(0u, requestRestore(0, "L1"));
  restoreBegun(0);
  auto end = seen(DtRestoreEndMsgKind);
  ASSERT_NE(nullptr, end);
  EXPECT_EQ(4u, static_cast<DtRestoreEndMsg const&>(*end).result());
  EXPECT_TRUE(myWarnings->contains("Restore timed out!\n")) << myWarnings->text();
  EXPECT_EQ(0u, requestRestore(1, "L1")) << "the federation can restore again";
}

// Names a federate reserved are freed when it leaves, unless reservation is strict.
class NameReservation : public FederationSave {
 protected:
  void configureExec(DtRIDParameters& params) override {
    params.setStrictNameReservation(strict);
    FederationSave::configureExec(params);
  }
  // Read when the executive is configured, so the test sets it before restart.
  int strict = 0;
};

TEST_F(NameReservation, ALeavingFederatesNamesAreFreedUnlessReservationIsStrict) {
  for (int s : {0, 1}) {
    strict = s;
    restart();
    ASSERT_TRUE(reserve(0, "N")) << s;
    EXPECT_FALSE(reserve(1, "N")) << s << ": taken";
    resign(0, 1);
    // Without strict reservation the name became free when its holder left, so federate 1 gets it;
    // with strict reservation it stays taken.
    EXPECT_EQ(s == 0, reserve(1, "N")) << "strict " << s;
    // Refused in both rounds for different reasons: in the first federate 1 now holds the name, in
    // the second it is still reserved by the federate that left.
    EXPECT_FALSE(reserve(2, "N")) << s << ": reserved once, by one federate";
  }
}

}  // namespace
