// The create and join of a 1516-2000 federate through the dorazad, against a scripted dorazad: the request
// announces the 1516-2000 API, so that the dorazad and the assistant tell its federates from those of the 1516-2010
// API; a create missing a name, an answer this build does not know and an object model that cannot be set up are
// refused as the 1516-2000 build refuses them.
#include <QOR/assistant/assistantPopupHelper.h>
#include <QOR/rtisupport/RIDparams.h>
#include <QOR/rtisupport/hlaVersionId.h>
#include <RTI/RTI1516.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "captureNotify.h"
#include "execFedMgr.h"
#include "joinedConnectionMgr.h"
#include "rtiMsgs.h"
#include "tempDir.h"

TEST(Join1516, TheJoinRequestAnnouncesThe1516_2000Api) {
  QorTest::TempDir dir;
  std::string const rid = dir.file("join1516.rid",
                                   "(setqb RTI_useDorAzad 1)\n(setqb RTI_responseInterval 0.2)\n"
                                   "(setqb RTI_notifyLevel 1)\n(setqb RTI_dumpFed 0)\n");
  DtRIDParameters params{QORRti::DtFilename(rid.c_str())};
  QorTest::JoinedConnectionMgr conn(&params, 0x10007);
  DtDorAzadFederateMgr mgr(&params, nullptr, &conn, nullptr);
  conn.setFederateMgr(&mgr);
  mgr.init();
  // The dorazad knows no such federation: the join ends at once.
  conn.script = [&](DtRtiMsg const& m) {
    if (m.msgKind() != DtJoinMsgKind) return;
    auto const& join = static_cast<DtJoinMsg const&>(m);
    auto* reply = static_cast<DtJoinResponseMsg*>(conn.create(DtJoinResponseMsgKind));
    reply->setDestinationID(join.sourceID());
    reply->setRequestID(join.requestID());
    reply->setErrorValue(1);
    conn.answer(reply);
  };
  CaptureNotify quiet(QORRti::DtWarn, 1);
  // The 1516-2000 form of the join: the federation names the federate.
  DtFederateMgr& joining = mgr;
  EXPECT_THROW(joining.joinFederationExecution("Driver", "Fleet", nullptr), rti1516::FederationExecutionDoesNotExist);
  auto const joins = conn.sentOf<DtJoinMsg>(DtJoinMsgKind);
  ASSERT_FALSE(joins.empty());
  EXPECT_EQ(static_cast<unsigned int>(DtHla1516), joins.front()->hlaVersion());
  conn.setFederateMgr(nullptr);
}

namespace {

// The exception's class name, two blanks and its text, or "none".
std::string failureOf(std::function<void()> const& call) {
  try {
    call();
  } catch (rti1516::Exception const& e) {
    std::wstring const what = e.what();
    return std::string(what.begin(), what.end());
  }
  return "none";
}

// A dorazad federate manager of this build over a scripted connection.
struct ScriptedJoin {
  explicit ScriptedJoin(std::string const& extra = std::string())
      : rid(dir.file("join1516.rid",
                     "(setqb RTI_useDorAzad 1)\n(setqb RTI_responseInterval 0.2)\n"
                     "(setqb RTI_notifyLevel 1)\n(setqb RTI_dumpFed 0)\n" + extra)),
        params(QORRti::DtFilename(rid.c_str())),
        conn(&params, 0x10007),
        mgr(&params, nullptr, &conn, nullptr) {
    conn.setFederateMgr(&mgr);
    mgr.init();
    // The assistant client's pop-up, which writes each pop-up's lines on its stream (no assistant to show it).
    DtAssistantPopupHelper::setCreatorFunction(static_cast<DtStewardClient*>(nullptr));
  }
  ~ScriptedJoin() {
    DtPopupHelper::setCreatorFunction(nullptr);
    conn.setFederateMgr(nullptr);
  }
  // Answers every join request with the given code, naming the given FDD for the federation asked for.
  void answerJoins(unsigned long code, char const* fdd) {
    conn.script = [this, code, fdd](DtRtiMsg const& m) {
      if (m.msgKind() == DtJoinConfirmMsgKind) {
        confirms.push_back(static_cast<DtJoinConfirmMsg const&>(m).errorCode());
        warnedBeforeConfirm.push_back(warnings && warnings->all().find("during join") != std::string::npos);
      }
      if (m.msgKind() != DtJoinMsgKind) return;
      auto const& join = static_cast<DtJoinMsg const&>(m);
      auto* reply = static_cast<DtJoinResponseMsg*>(conn.create(DtJoinResponseMsgKind));
      reply->setDestinationID(join.sourceID());
      reply->setRequestID(join.requestID());
      reply->setErrorValue(code);
      reply->setFederateHandleToUse(code == 0 ? 3 : 0);
      reply->setFedexHandleToUse(code == 0 ? 2 : 0);
      reply->setFederateName("Federate3");
      reply->setFullFedExName(join.fullFedExName());
      reply->setTimeImplName("HLAfloat64Time");
      reply->setfomModuleNames({QORRti::DtString(fdd)});
      conn.answer(reply);
    };
  }
  QorTest::TempDir dir;
  std::string rid;
  DtRIDParameters params;
  QorTest::JoinedConnectionMgr conn;
  DtDorAzadFederateMgr mgr;
  CaptureNotify* warnings = nullptr;
  std::vector<unsigned int> confirms;
  std::vector<bool> warnedBeforeConfirm;
};

}  // namespace

// The 1516-2000 create names the missing string: the federation name, or the FDD file when the name was given.
// Nothing is sent to the dorazad.
TEST(Join1516, ACreateMissingItsNameOrItsFddNamesWhatIsMissing) {
  struct Case {
    char const* name;
    char const* fdd;
    std::string text;
  } const cases[] = {
      {"Fleet", nullptr, "Passed NULL fedFileName string to createFederationExecution"},
      {nullptr, "vehicles.xml", "Passed NULL executionName string to createFederationExecution"},
      {nullptr, nullptr, "Passed NULL executionName string to createFederationExecution"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.text);
    ScriptedJoin run;
    CaptureNotify warned(QORRti::DtWarn, 1);
    DtFederateMgr& creating = run.mgr;
    std::string const failure = failureOf([&] { creating.createFederationExecution(c.name, "", c.fdd); });
    EXPECT_EQ("RTIinternalError  " + c.text, failure);
    EXPECT_NE(std::string::npos, warned.all().find(c.text));
    EXPECT_TRUE(run.conn.sentOf<DtCreateMsg>(DtCreateMsgKind).empty());
  }
}

// The federate name is the dorazad's in this build: an answer that it is in use is an answer the build does not
// know.
TEST(Join1516, ANameInUseAnswerIsAnUnknownJoinResponseError) {
  ScriptedJoin run;
  run.answerJoins(11, "vehicles.xml");
  CaptureNotify warned(QORRti::DtWarn, 1);
  DtFederateMgr& joining = run.mgr;
  EXPECT_EQ("RTIinternalError  Unknown join response error",
            failureOf([&] { joining.joinFederationExecution("Driver", "Fleet", nullptr); }));
  EXPECT_NE(std::string::npos,
            warned.all().find("Federate could not join federation: Unknown join response error"));
}

// An object model that cannot be set up fails the join: the user is told first, then the dorazad hears code 2.
TEST(Join1516, AFailedObjectModelIsToldBeforeTheDorazadHearsOfIt) {
  // The FDD is the joiner's own, on its search path, which lacks it.
  ScriptedJoin run("(setqb RTI_distributeFedFile 0)\n");
  ::setenv("RTI_CONFIG", (run.dir.path() + "/").c_str(), 1);
  run.answerJoins(0, "absent2000.xml");
  CaptureNotify warned(QORRti::DtWarn, 1);
  run.warnings = &warned;
  DtFederateMgr& joining = run.mgr;
  std::string const failure = failureOf([&] { joining.joinFederationExecution("Driver", "Fleet", nullptr); });
  ::unsetenv("RTI_CONFIG");
  EXPECT_EQ(0u, failure.rfind("RTIinternalError  Join failed to process FDD", 0)) << failure;
  EXPECT_NE(std::string::npos, warned.all().find("The RTI could not open the .fdd/.xml (or .fed) file during join."))
      << warned.all();
  ASSERT_EQ(1u, run.confirms.size());
  EXPECT_EQ(2u, run.confirms.front());
  EXPECT_TRUE(run.warnedBeforeConfirm.front());
}
