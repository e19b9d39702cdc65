// The names of order and transportation types of a joined federate without the dorazad, through the standard
// API and the real federate manager: the standard's names come back, and names are matched without regard to
// case.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/RTIambassadorFactory.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "privateNetns.h"
#include "federateSteps.h"

namespace {

using namespace QorTest::steps;
using namespace rti1516e;

// The leading L"" makes the whole literal wide: adjacent literals are joined, and a narrow one
// beside a wide one takes its prefix.
std::wstring const theSignals = L"" QOR_TEST_DATA_DIR "/signals.xml";

// Spelling is not kept on a round trip: L"TimeStamp" gives TIMESTAMP, whose name comes back as
// L"timestamp". Only case is ignored, so L"time stamp" with its blank matches nothing and raises.
TEST(OrderAndTransportationNames, AreTheStandardsAndMatchWithoutRegardToCaseInAJoinedFederate) {
  // The federate is declared before rti and so destroyed after it, also when an exception leaves
  // the body early; the ambassador never outlives the callback object it was connected with.
  QOR_RUN_IN_PRIVATE_NETNS({
    NullFederateAmbassador federate;
    std::unique_ptr<RTIambassador> rti = RTIambassadorFactory().createRTIambassador();
    rti->connect(federate, HLA_EVOKED, withoutDorazad(L"239.17.0.24", 27424));
    rti->createFederationExecution(L"Names", theSignals);
    rti->joinFederationExecution(L"Namer", L"Names");
    EXPECT_EQ(L"receive", rti->getOrderName(RECEIVE));
    EXPECT_EQ(L"timestamp", rti->getOrderName(TIMESTAMP));
    for (std::wstring const name : {L"timestamp", L"TimeStamp", L"TIMESTAMP"})
      EXPECT_EQ(TIMESTAMP, rti->getOrderType(name)) << std::string(name.begin(), name.end());
    for (std::wstring const name : {L"receive", L"Receive", L"RECEIVE"})
      EXPECT_EQ(RECEIVE, rti->getOrderType(name)) << std::string(name.begin(), name.end());
    EXPECT_TRUE(raises<InvalidOrderName>([&] { rti->getOrderType(L"time stamp"); }));
    // Both refusals carry no text of their own.
    try {
      // Looks only at the exception's text: a call that returned normally would pass here
      // unnoticed, so the raises check above is what proves the throw.
      rti->getOrderType(L"time stamp");
    } catch (InvalidOrderName const& e) {
      // npos means that the refused name is not quoted in the text; an empty text passes too.
      EXPECT_EQ(std::wstring::npos, e.what().find(L"time stamp")) << std::string(e.what().begin(), e.what().end());
    }
    try {
      // Here the proof that the call throws comes later, in the raises check after the
      // transportation lookups.
      rti->getTransportationType(L"HLA reliable");
    } catch (InvalidTransportationName const& e) {
      EXPECT_EQ(std::wstring::npos, e.what().find(L"HLA reliable")) << std::string(e.what().begin(), e.what().end());
    }
    EXPECT_EQ(L"HLAreliable", rti->getTransportationName(RELIABLE));
    EXPECT_EQ(L"HLAbestEffort", rti->getTransportationName(BEST_EFFORT));
    for (std::wstring const name : {L"HLAreliable", L"hlareliable", L"HLARELIABLE"})
      EXPECT_EQ(RELIABLE, rti->getTransportationType(name)) << std::string(name.begin(), name.end());
    EXPECT_EQ(BEST_EFFORT, rti->getTransportationType(L"hlaBestEffort"));
    EXPECT_TRUE(raises<InvalidTransportationName>([&] { rti->getTransportationType(L"HLA reliable"); }));
    rti->resignFederationExecution(NO_ACTION);
    rti->disconnect();
  });
}

}  // namespace
