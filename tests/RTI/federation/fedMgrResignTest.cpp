// The federate manager's resignation and resign directive, driven on a recording connection: who may change the
// directive, what a refused resignation leaves, and that join and resign leave no registration behind; and what
// the manager without the dorazad does with save and restore messages.
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/Exception.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "attributeHandleSet.h"
#include "captureNotify.h"
#include "connectMgr.h"
#include "fomClassMgr.h"
#include "msgFactory.h"
#include "objectMgr.h"
#include "parsedFomCache.h"
#include "rtiMsgs.h"
#include "simpleFedMgr.h"

namespace {

std::string const theCars = std::string(QOR_TEST_DATA_DIR) + "/cars.xml";

// Keeps what is sent instead of sending it and counts the message callbacks each owner holds.
class RecordingConnectionMgr : public DtConnectionMgr {
 public:
  explicit RecordingConnectionMgr(DtRIDParameters* params) : DtConnectionMgr(params, true, nullptr) {}

  int sendAndDelete(DtRtiMsg* m, QORRti::DtTransportType, QORRti::DtInetAddr const&) override { return keep(m); }
  int sendStampedAndDelete(DtRtiMsg* m, QORRti::DtTransportType, QORRti::DtInetAddr const&) override {
    if (m->msgKind() == failingKind) {
      delete m;
      throw QORRti::DtException("socket closed");
    }
    m->setFederateHandle(fedHandle());
    return keep(m);
  }
  int sendStampedAnonymousAndDelete(DtRtiMsg* m, QORRti::DtTransportType, QORRti::DtInetAddr const&) override {
    m->setFederateHandle(0);
    return keep(m);
  }
  void listenToMulticastGroup(QORRti::DtInetAddr const&, QORRti::DtInetAddr const&) override {}
  void dropMulticastGroup(QORRti::DtInetAddr const&, QORRti::DtInetAddr const&) override {}
  void connectFederation(DtLogicalTimeFactory*, QORRti::DtString name, unsigned long federate, int fedEx) override {
    myFedExName = name;
    myFedExHandle = static_cast<unsigned long>(fedEx);
    myFedHandle = federate;
  }
  bool drainBacklog(double) override { return drains; }
  void addMsgCallback(DtRtiMsgKind kind, Handler handler, void* data, bool mom) override {
    ++registrations[data];
    DtConnectionMgr::addMsgCallback(kind, handler, data, mom);
  }
  void removeMsgCallback(DtRtiMsgKind kind, Handler handler, void* data, bool mom) override {
    --registrations[data];
    DtConnectionMgr::removeMsgCallback(kind, handler, data, mom);
  }

  // Hands the message over as if it had arrived: decoded from its bytes and dispatched by kind.
  void deliver(DtRtiMsg const& message) {
    DtDfltMsgFactory factory;
    std::unique_ptr<DtRtiMsg> got = factory.decode(message.bytes(), message.length(), nullptr);
    ASSERT_TRUE(got);
    processMsg(*got);
  }
  std::vector<int> kinds() const {
    std::vector<int> k;
    for (auto const& m : sent) k.push_back(m->msgKind());
    return k;
  }
  // Registrations still held, whoever holds them.
  int held() const {
    int n = 0;
    for (auto const& r : registrations) n += r.second;
    return n;
  }

  std::vector<std::unique_ptr<DtRtiMsg>> sent;
  std::map<void*, int> registrations;
  bool drains = true;
  int failingKind = -1;

 private:
  int keep(DtRtiMsg* m) {
    sent.emplace_back(m);
    return sent.back()->length();
  }
};

std::unique_ptr<DtRIDParameters> params() {
  auto p = std::make_unique<DtRIDParameters>();
  p->setUseDorAzad(false);
  p->setDataDistMgmt(0);
  p->setTimeMgmt(0);
  p->setNotifyLevel(1);
  p->setFlushTimeoutInterval(0.0f);
  return p;
}

// The manager without the dorazad, joined by hand as federate 5 of execution 7.
class JoinedFederateMgr : public DtSimpleFederateMgr {
 public:
  JoinedFederateMgr(DtRIDParameters* params, DtConnectionMgr* connection)
      : DtSimpleFederateMgr(params, nullptr, connection, nullptr) {}
  void join(unsigned long federate = 5) {
    DtParsedFomCache cache(myParams);
    cache.readFedFile(theCars.c_str(), "Cars");
    myFom = cache.takeFom();
    myFederateHandle = federate;
    myFedExHandle = 7;
    postJoinInit("Tester", "Cars", "F");
  }
};

struct Federate {
  Federate() : rid(params()), connection(rid.get()), mgr(rid.get(), &connection) {}
  std::unique_ptr<DtRIDParameters> rid;
  RecordingConnectionMgr connection;
  JoinedFederateMgr mgr;
};

std::unique_ptr<DtResignDirectiveMsg> directive(unsigned long header, unsigned long sending, int fedEx,
                                                unsigned long value) {
  auto m = std::make_unique<DtResignDirectiveMsg>();
  m->setFederateHandle(header);
  m->setSendingFederate(sending);
  m->setFedEx(fedEx);
  m->setResignDirective(value);
  return m;
}

TEST(ResignDirective, IsActedOnOnlyFromTheFederateItNamesInThisExecution) {
  struct Case {
    char const* what;
    unsigned long header, sending;
    int fedEx;
    unsigned long value;
    bool taken;
  } const cases[] = {
      {"from the federate it names", 3, 3, 7, QORRti::DtDeleteObjects, true},
      {"without an execution handle", 3, 3, 0, QORRti::DtDeleteObjectsThanDivest, true},
      {"on behalf of another federate", 3, 4, 7, QORRti::DtDeleteObjects, false},
      {"from an anonymous sender", 0, 0, 7, QORRti::DtDeleteObjects, false},
      {"of another execution", 3, 3, 9, QORRti::DtDeleteObjects, false},
      {"with an unknown action", 3, 3, 7, 99, false},
  };
  for (Case const& c : cases) {
    Federate f;
    f.mgr.join();
    CaptureNotify warn(QORRti::DtWarn, 3);
    f.connection.deliver(*directive(c.header, c.sending, c.fedEx, c.value));
    rti1516e::ResignAction const expected =
        c.taken ? (c.value == QORRti::DtDeleteObjects ? rti1516e::DELETE_OBJECTS
                                                            : rti1516e::DELETE_OBJECTS_THEN_DIVEST)
                : rti1516e::NO_ACTION;
    EXPECT_EQ(expected, f.mgr.getAutomaticResignDirective()) << c.what;
    EXPECT_EQ(c.taken, warn.text().find("resign directive ignored") == std::string::npos) << c.what << warn.text();
    f.mgr.resignFederationExecution(rti1516e::NO_ACTION);
  }
}

// One federate's change reaches the other through the message it sends; an unchanged directive sends nothing.
TEST(ResignDirective, AChangeSentByOneFederateIsTakenByAnother) {
  Federate a, b;
  a.mgr.join(3);
  b.mgr.join(4);
  a.connection.sent.clear();
  a.mgr.setAutomaticResignDirective(rti1516e::NO_ACTION);
  EXPECT_TRUE(a.connection.sent.empty());
  a.mgr.setAutomaticResignDirective(rti1516e::CANCEL_THEN_DELETE_THEN_DIVEST);
  ASSERT_EQ(std::vector<int>{DtResignDirectiveMsgKind}, a.connection.kinds());
  b.connection.deliver(*a.connection.sent[0]);
  EXPECT_EQ(rti1516e::CANCEL_THEN_DELETE_THEN_DIVEST, b.mgr.getAutomaticResignDirective());
  a.mgr.resignFederationExecution(rti1516e::NO_ACTION);
  b.mgr.resignFederationExecution(rti1516e::NO_ACTION);
}

// A resignation the object manager refuses changes nothing: the federate stays joined with its managers and
// can resign properly afterwards.
TEST(Resignation, ARefusedResignationLeavesTheFederateJoined) {
  Federate f;
  f.mgr.join();
  unsigned long const car = f.mgr.fom()->classHandle("HLAobjectRoot.Vehicle.Car", true);
  DtAttributeHandleSet attributes;
  attributes.add(f.mgr.fom()->attrHandle("speed", car, true));
  f.mgr.objMgr()->publish(car, attributes);
  f.mgr.objMgr()->registerObj(car);
  for (rti1516e::ResignAction action : {rti1516e::NO_ACTION, rti1516e::CANCEL_PENDING_OWNERSHIP_ACQUISITIONS}) {
    f.connection.sent.clear();
    EXPECT_THROW(f.mgr.resignFederationExecution(action), rti1516e::FederateOwnsAttributes) << action;
    EXPECT_TRUE(f.mgr.isJoined());
    EXPECT_NE(nullptr, f.mgr.objMgr());
    EXPECT_NE(nullptr, f.mgr.interMgr());
    EXPECT_NE(nullptr, f.mgr.fom());
    EXPECT_EQ(5u, f.mgr.federateHandle());
    EXPECT_TRUE(f.connection.sent.empty()) << "nothing of a resignation was sent";
  }
  f.connection.sent.clear();
  f.mgr.resignFederationExecution(rti1516e::DELETE_OBJECTS);
  EXPECT_FALSE(f.mgr.isJoined());
  std::vector<int> const kinds = f.connection.kinds();
  ASSERT_FALSE(kinds.empty());
  EXPECT_EQ(DtResignMsgKind, kinds.back());
  EXPECT_NE(kinds.end(), std::find(kinds.begin(), kinds.end(), DtDeleteRoMsgKind)) << "the object was deleted";
}

// Messages the flush time-out leaves on the link stay queued there: the resignation ends as usual and warns of
// nothing.
TEST(Resignation, MessagesLeftAfterTheFlushTimeOutStayQueuedWithoutAWarning) {
  Federate f;
  f.mgr.join();
  f.connection.drains = false;
  CaptureNotify warn(QORRti::DtWarn, 3);
  f.mgr.resignFederationExecution(rti1516e::NO_ACTION);
  EXPECT_EQ("", warn.text());
  EXPECT_FALSE(f.mgr.isJoined());
  std::vector<int> const kinds = f.connection.kinds();
  ASSERT_FALSE(kinds.empty());
  EXPECT_EQ(DtResignMsgKind, kinds.back()) << "the resignation was still sent";
}

// A step that fails once the resignation is under way still leaves the federate resigned, able to join again,
// and tells it what failed.
TEST(Resignation, AFailureOnTheWayStillEndsResignedAndIsReported) {
  Federate f;
  f.mgr.join();
  f.connection.failingKind = DtResignMsgKind;
  try {
    f.mgr.resignFederationExecution(rti1516e::NO_ACTION);
    ADD_FAILURE() << "the failure was not reported";
  } catch (rti1516e::RTIinternalError const& e) {
    EXPECT_NE(std::wstring::npos, std::wstring(e.what()).find(L"resignation failed on the way: socket closed"));
  }
  EXPECT_FALSE(f.mgr.isJoined());
  EXPECT_EQ(0u, f.mgr.federateHandle());
  EXPECT_EQ(nullptr, f.mgr.objMgr());
  EXPECT_EQ(nullptr, f.mgr.interMgr());
  EXPECT_THROW(f.mgr.resignFederationExecution(rti1516e::NO_ACTION), rti1516e::FederateNotExecutionMember);
  f.connection.failingKind = -1;
  f.mgr.join();
  EXPECT_TRUE(f.mgr.isJoined());
  EXPECT_NE(nullptr, f.mgr.objMgr());
  f.mgr.resignFederationExecution(rti1516e::NO_ACTION);
}

// Joining twice and resigning twice, then ending the manager, leaves no message callback registered.
TEST(Resignation, JoinAndResignLeaveNoRegistrationBehind) {
  auto rid = params();
  RecordingConnectionMgr connection(rid.get());
  {
    JoinedFederateMgr mgr(rid.get(), &connection);
    for (int round = 0; round < 2; ++round) {
      mgr.join();
      EXPECT_GT(connection.held(), 0);
      mgr.resignFederationExecution(rti1516e::NO_ACTION);
    }
  }
  for (auto const& r : connection.registrations) EXPECT_EQ(0, r.second) << "registrations left by " << r.first;
}

// Without the dorazad nothing answers a save or restore: each message the federation sends is warned of with its
// own line and changes nothing; a save response, which only answers this federate's own request, is not taken in.
TEST(SaveRestoreWithoutTheDorazad, EachMessageIsWarnedOfAndChangesNothing) {
  Federate f;
  f.mgr.join();
  struct Case {
    std::unique_ptr<DtRtiMsg> message;
    char const* warning;
  };
  std::vector<Case> cases;
  cases.push_back({std::make_unique<DtSaveInitiateMsg>(), "Unhandled Save Initiate request\n"});
  cases.push_back({std::make_unique<DtSaveFinishedMsg>(), "Unhandled Save Finished request\n"});
  cases.push_back({std::make_unique<DtRestoreReplyMsg>(), "Unhandled Restore Reply message\n"});
  cases.push_back({std::make_unique<DtRestoreMsg>(), "Unhandled Restore request\n"});
  cases.push_back({std::make_unique<DtRestoreInitiateMsg>(), "Unhandled Restore initiate\n"});
  cases.push_back({std::make_unique<DtRestoreEndMsg>(), "Unhandled Restore End message\n"});
  cases.push_back({std::make_unique<DtSaveResponseMsg>(), ""});
  for (Case const& c : cases) {
    CaptureNotify warn(QORRti::DtWarn, 3);
    f.connection.sent.clear();
    f.connection.deliver(*c.message);
    EXPECT_EQ(c.warning, warn.text()) << "kind " << c.message->msgKind();
    EXPECT_TRUE(f.connection.sent.empty()) << "kind " << c.message->msgKind();
    EXPECT_FALSE(f.mgr.saveInitiated() || f.mgr.saveBegun() || f.mgr.restoreRequested() || f.mgr.restoreInitiated() ||
                 f.mgr.restoreBegun())
        << "kind " << c.message->msgKind();
    EXPECT_TRUE(f.mgr.isJoined());
  }
  f.mgr.resignFederationExecution(rti1516e::NO_ACTION);
  // The handlers belong to the membership: after the resignation nothing takes these messages in until the next
  // join.
  for (Case const& c : cases) {
    CaptureNotify warn(QORRti::DtWarn, 3);
    f.connection.deliver(*c.message);
    EXPECT_EQ("", warn.text()) << "kind " << c.message->msgKind() << " after the resignation";
  }
  f.mgr.join();
  CaptureNotify warn(QORRti::DtWarn, 3);
  f.connection.deliver(*cases[0].message);
  EXPECT_EQ(cases[0].warning, warn.text()) << "joined again";
  f.mgr.resignFederationExecution(rti1516e::NO_ACTION);
}

}  // namespace
