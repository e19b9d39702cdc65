// The RID consistency exchange of a federate through the dorazad: the request it sends, which answers it takes, and
// what each checking level does with a federation whose parameters differ from its own. The connection is a
// recorder; the answer is handed over as the dorazad's message would arrive.
#include <QOR/qzutil/qzHashKey.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/Exception.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "DtToWString.h"
#include "captureNotify.h"
#include "connectMgr.h"
#include "msgFactory.h"
#include "ridFileTester.h"
#include "rtiMsgs.h"

namespace {

// Keeps what is sent instead of sending it.
class RequestRecorder : public DtConnectionMgr {
 public:
  explicit RequestRecorder(DtRIDParameters* params) : DtConnectionMgr(params, true, nullptr) {
    // The factory is a member, so it is constructed only after the DtConnectionMgr base; it is
    // therefore handed over here in the body rather than through the base's constructor.
    setMsgFactory(&myFactory);
  }
  // Takes ownership of the message, as the name asks of an override, but frees it only with the
  // recorder, so a test can still read it afterwards. One entry goes into each of the three
  // vectors per call, so the same index in all of them describes the same message. The returned
  // length is that of the whole message, though nothing leaves the process.
  int sendAndDelete(DtRtiMsg* m, QORRti::DtTransportType transport, QORRti::DtInetAddr const& address) override {
    transports.push_back(transport);
    toAnyAddress.push_back(address.isAnyAddr());
    sent.emplace_back(m);
    return sent.back()->length();
  }
  // The dorazad's answer to the requester of that id, with the RID text it sends.
  void answer(unsigned long destination, std::string const& text) {
    std::unique_ptr<DtRtiMsg> reply(create(DtTransferRidParamsMsgKind));
    // The cast is unchecked: it relies on the factory building a DtTransferRidParamsMsg for the
    // kind asked for just above.
    auto* transfer = static_cast<DtTransferRidParamsMsg*>(reply.get());
    transfer->setDestinationID(destination);
    transfer->writeRidTestBlock(text.c_str(), static_cast<unsigned int>(text.size()));
    // The answer is handled within this call, while reply is still alive. Tests can check the
    // outcome as soon as answer returns, and an exception raised by the handling passes out
    // through it to the caller.
    processMsg(*reply);
  }

  std::vector<std::unique_ptr<DtRtiMsg>> sent;
  std::vector<QORRti::DtTransportType> transports;
  std::vector<bool> toAnyAddress;

 private:
  DtDfltMsgFactory myFactory;
};

// This federate's own settings, which the federation's are compared with.
std::unique_ptr<DtRIDParameters> ownParameters(int level) {
  // These values are the baseline of the comparisons: sameValues below repeats the time
  // management, interval and address set here, and differing changes all three. The level is cast
  // unchecked; the tests use 0, 1 and 2.
  auto p = std::make_unique<DtRIDParameters>();
  p->setUseDorAzad(true);
  p->setNotifyLevel(1);
  p->setTimeMgmt(1);
  p->setResponseInterval(3.0f);
  p->setDestAddrString("224.0.0.1");
  p->setRidConsistencyChecking(static_cast<DtRIDParameters::DtInconsistentRidReaction>(level));
  return p;
}

std::string const theReportHead = "The following Rid Parameters are inconsistent with the rest of the federation: \n";

// A float one step above 3.0: the smallest difference there is.
std::string justAboveThree() {
  char text[32];
  // Nine significant digits are enough to bring any float back exactly. The neighbour of 3.0
  // prints as 3.00000024, while the default six digits would print 3 and the difference would be
  // gone.
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(std::nextafter(3.0f, 4.0f)));
  return text;
}

}  // namespace

TEST(RidFileTester, TheRequestGoesReliablyToTheDorazadUnderTheGivenId) {
  auto rid = ownParameters(1);
  RequestRecorder connection(rid.get());
  DtRidFileTester tester(&connection, rid.get());
  CaptureNotify verbose(QORRti::DtVerbose, 3);
  tester.sendRequestForTesting(77);
  EXPECT_EQ("DtRidFileTester::sendRidFileForTesting: Requesting Test...\n", verbose.text());
  // Must stop the test on failure, since front() below is undefined on an empty vector.
  ASSERT_EQ(1u, connection.sent.size());
  auto const& request = static_cast<DtRidTestRequestMsg const&>(*connection.sent.front());
  EXPECT_EQ(DtRidTestRequestMsgKind, request.msgKind());
  EXPECT_EQ(0u, request.federateHandle());
  EXPECT_EQ(77u, request.destinationID());
  EXPECT_EQ(QORRti::DtReliable, connection.transports.front());
  EXPECT_TRUE(connection.toAnyAddress.front()) << "the dorazad is the any-address";
  // Sending alone does not count as an answer; the flag changes only once a reply is taken.
  EXPECT_FALSE(tester.receivedResponse());
}

TEST(RidFileTester, AnAnswerCountsOnlyForThisRequesterOrForEvery) {
  struct Case {
    unsigned long destination;
    bool taken;
  };
  // The largest 32-bit value addresses every requester, whereas 0 is no wildcard and is ignored
  // like any other foreign id.
  Case const cases[] = {{77, true}, {0xFFFFFFFFul, true}, {78, false}, {0, false}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.destination);
    // Built anew for each case, because an adopted answer rewrites the parameters and would spoil
    // the next comparison. Level 1 is used since it adopts: timeMgmt going from 1 to 0 shows that
    // the answer was acted on, not just noted.
    auto rid = ownParameters(1);
    RequestRecorder connection(rid.get());
    DtRidFileTester tester(&connection, rid.get());
    tester.sendRequestForTesting(77);
    CaptureNotify warn(QORRti::DtWarn, 1);
    connection.answer(c.destination, "(setqb RTI_timeMgmt 0) ");
    EXPECT_EQ(c.taken, tester.receivedResponse());
    EXPECT_EQ(c.taken ? 0 : 1, rid->timeMgmt()) << "only an answer taken is adopted";
  }
}

TEST(RidFileTester, EachCheckingLevelTreatsTheFederationsParametersAsItSays) {
  std::string const differing =
      "(setqb RTI_destAddrString \"224.9.9.9\") (setqb RTI_responseInterval 2.5) (setqb RTI_timeMgmt 0) ";
  // Integers first, then floats, then strings, whatever the order of the answer.
  std::string const differingReport = theReportHead + "RTI_timeMgmt RTI_responseInterval RTI_destAddrString \n";
  std::string const sameValues =
      "(setqb RTI_destAddrString \"224.0.0.1\") (setqb RTI_responseInterval 3.0) (setqb RTI_timeMgmt 1) ";
  struct Case {
    char const* what;
    int level;
    std::string answer;
    std::string warning;  // what the warning stream says
    std::string thrown;   // the RTIinternalError's text, empty when none
    bool adopted;
  };
  Case const cases[] = {
      {"identical, lenient", 1, sameValues, "", "", false},
      {"identical, strict", 2, sameValues, "", "", false},
      {"different, not checked", 0, differing, "", "", false},
      {"different, adopted", 1, differing, differingReport + "They will be changed to match\n", "", true},
      {"different, strict", 2, differing, "", differingReport, false},
      {"a float one bit apart, strict", 2, "(setqb RTI_responseInterval " + justAboveThree() + ") ", "",
       theReportHead + "RTI_responseInterval \n", false},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    auto rid = ownParameters(c.level);
    RequestRecorder connection(rid.get());
    DtRidFileTester tester(&connection, rid.get());
    tester.sendRequestForTesting(77);
    CaptureNotify warn(QORRti::DtWarn, 1);
    CaptureNotify fatal(QORRti::DtFatal, 1);
    std::string thrown;
    try {
      connection.answer(77, c.answer);
    } catch (rti1516e::RTIinternalError const& e) {
      thrown = QORRti::DtToString(e.what());
    }
    // Holds for all cases, even where the comparison threw or the level does not check: the answer
    // counts as received whatever is made of it.
    EXPECT_TRUE(tester.receivedResponse());
    EXPECT_EQ(c.warning, warn.text());
    if (c.thrown.empty()) {
      EXPECT_EQ("", thrown);
      EXPECT_EQ("", fatal.text());
    } else {
      // The exception's text carries its type name and two spaces before the report.
      EXPECT_EQ("RTIinternalError  " + c.thrown, thrown);
      std::string const told = fatal.text();
      // Position 0 means the message must begin with this text. What stands between the
      // parentheses is left unchecked, and the next expectation picks up after it.
      EXPECT_EQ(0u, told.find(c.thrown + "RID consistency checking is configured to be strict\nin your rid file ( "))
          << told;
      EXPECT_NE(std::string::npos, told.find(" ), so the RTI will now throw an InternalError exception.\n")) << told;
    }
    EXPECT_EQ(c.adopted ? 0 : 1, rid->timeMgmt());
    // Exact comparison is sound here, as 2.5 and 3.0 have exact float representations; in the
    // one-bit case it also shows that the neighbouring value was not taken over.
    EXPECT_EQ(c.adopted ? 2.5f : 3.0f, rid->responseInterval());
    EXPECT_EQ(c.adopted ? "224.9.9.9" : "224.0.0.1", std::string(rid->destAddrString().c_str()));
  }
}
