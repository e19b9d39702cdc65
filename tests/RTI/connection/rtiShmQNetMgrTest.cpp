// The queue manager's network side: which messages that come back from the network go into the queue. A reliable
// message of a federate of this host has already reached the host's federates through the queue.
#include <QOR/rtisupport/RIDparams.h>
#include <gtest/gtest.h>

#include <memory>

#include "rtiMsgs.h"
#include "rtiShmQNetMgr.h"

namespace {

struct Case {
  char const* name;
  unsigned long federate;
  int fedEx;
  QORRti::DtTransportType transport;
  int result;  // 7 dropped, 0 into the queue
};

TEST(RtiShmQNetMgr, ReliableMessagesOfEnrolledFederatesDoNotComeBackIntoTheQueue) {
  DtRIDParameters params;
  params.setProcessingModel(static_cast<DtRIDParameters::DtAsynchronousIOModeEnum>(0));
  DtRtiShmQNetMgr manager(&params);
  manager.enrollSmFederate(3, 2);
  manager.enrollSmFederate(3, 2);
  EXPECT_EQ(manager.enrolledCount(), 1u) << "the same pair twice is one entry";
  manager.enrollSmFederate(3, 4);
  Case const cases[] = {
      {"reliable, enrolled", 3, 2, QORRti::DtReliable, 7},
      {"best effort, enrolled", 3, 2, QORRti::DtBestEffort, 0},
      {"reliable, same federate in another execution", 3, 5, QORRti::DtReliable, 0},
      {"reliable, another federate", 9, 2, QORRti::DtReliable, 0},
      {"reliable, no execution", 3, 0, QORRti::DtReliable, 0},
  };
  for (Case const& c : cases) {
    DtSmEnrollmentMsg message;
    message.setFederateHandle(c.federate);
    message.setFedEx(c.fedEx);
    message.setTransportType(c.transport);
    EXPECT_EQ(manager.filterReliableLoopbacks(message), c.result) << c.name;
  }
  manager.dropSmFederate(3, 2);
  DtSmEnrollmentMsg after;
  after.setFederateHandle(3);
  after.setFedEx(2);
  after.setTransportType(QORRti::DtReliable);
  EXPECT_EQ(manager.filterReliableLoopbacks(after), 0) << "once dropped, its messages go into the queue again";
  EXPECT_TRUE(manager.isEnrolled(3, 4));
  EXPECT_EQ(manager.enrolledCount(), 1u);
}

}  // namespace
