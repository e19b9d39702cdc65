// The lookahead of the time-lookahead messages is decoded once and kept by the message, as its time is: the
// pointer the dorazad and the time manager read stays valid while the message lives, and writing the lookahead
// again drops the decoded one.

#include <RTI/time/HLAfloat64Interval.h>
#include <RTI/time/HLAfloat64Time.h>
#include <RTI/time/HLAfloat64TimeFactory.h>
#include <gtest/gtest.h>

#include <memory>

#include "fedTimeFactory.h"
#include "msgFactory.h"
#include "rtiMsgs.h"

TEST(MsgLookahead, DecodedOnceKeptByTheMessageAndDroppedWhenWritten) {
  DtLogicalTimeFactory factory(std::unique_ptr<rti1516e::LogicalTimeFactory>(new rti1516e::HLAfloat64TimeFactory),
                               "HLAfloat64Time");
  DtDfltMsgFactory const messages;
  rti1516e::HLAfloat64Time const time(4.0);
  for (DtRtiMsgKind kind : {DtEnableRegulationMsgKind, DtEnableConstrainedMsgKind, DtConstrainedSyncMsgKind,
                            DtTimeAdvanceRequestMsgKind, DtNextEventRequestMsgKind}) {
    std::unique_ptr<DtRtiMsg> made(messages.create(kind, nullptr));
    auto* const msg = dynamic_cast<DtTimeLookaheadMsg*>(made.get());
    ASSERT_NE(msg, nullptr) << kind;
    EXPECT_EQ(msg->lookahead(&factory), nullptr) << "no lookahead written yet, kind " << kind;
    msg->set(time, rti1516e::HLAfloat64Interval(0.5), false, true, 3ul);

    // Received over the bytes, as the dorazad reads it.
    std::unique_ptr<DtRtiMsg> received(messages.create(msg->netHeader(), nullptr));
    auto const* const in = dynamic_cast<DtTimeLookaheadMsg const*>(received.get());
    ASSERT_NE(in, nullptr) << kind;
    EXPECT_EQ(in->lookahead(nullptr), nullptr) << "nothing decoded without a factory, kind " << kind;
    rti1516e::LogicalTimeInterval const* const first = in->lookahead(&factory);
    ASSERT_NE(first, nullptr) << kind;
    EXPECT_EQ(*first, rti1516e::HLAfloat64Interval(0.5)) << kind;
    EXPECT_EQ(in->lookahead(&factory), first) << "decoded once, kind " << kind;
    EXPECT_EQ(in->lookahead(nullptr), first) << "kept without a factory, kind " << kind;

    // Writing the lookahead again drops the decoded one; the time's cache is its own.
    rti1516e::LogicalTime const* const decodedTime = msg->time(&factory);
    ASSERT_NE(msg->lookahead(&factory), nullptr);
    msg->setLookahead(rti1516e::HLAfloat64Interval(2.5));
    EXPECT_EQ(msg->lookahead(nullptr), nullptr) << "dropped when written, kind " << kind;
    rti1516e::LogicalTimeInterval const* const again = msg->lookahead(&factory);
    ASSERT_NE(again, nullptr) << kind;
    EXPECT_EQ(*again, rti1516e::HLAfloat64Interval(2.5)) << kind;
    EXPECT_EQ(msg->time(&factory), decodedTime) << kind;
  }
}
