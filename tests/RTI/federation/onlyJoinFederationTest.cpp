// A 1516-2010 federate without the dorazad that joins, without modules, a federation another process created:
// it reads the object model named after the execution ("<execution>.fed"); without that file the federation is
// unknown to it.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassadorFactory.h>
#include <gtest/gtest.h>

#include <atomic>

#include "onlyJoinPair.h"

namespace {

struct Gen2010 {
  class Federate : public rti1516e::NullFederateAmbassador {
   public:
    void receiveInteraction(rti1516e::InteractionClassHandle, rti1516e::ParameterHandleValueMap const&,
                            rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                            rti1516e::SupplementalReceiveInfo) override {
      ++myReceived;
    }
    int received() const { return myReceived; }

   private:
    std::atomic<int> myReceived{0};
  };
  static std::unique_ptr<rti1516e::RTIambassador> joined(Federate& federate, std::wstring const& settings,
                                                         std::wstring const& federation, std::wstring const& fed) {
    auto rti = rti1516e::RTIambassadorFactory().createRTIambassador();
    rti->connect(federate, rti1516e::HLA_EVOKED, settings);
    if (!fed.empty()) rti->createFederationExecution(federation, fed);
    rti->joinFederationExecution(L"Federate", federation);
    return rti;
  }
  static void subscribe(rti1516e::RTIambassador& rti) {
    rti.subscribeInteractionClass(rti.getInteractionClassHandle(L"Fire"));
  }
  static void send(rti1516e::RTIambassador& rti) {
    rti1516e::InteractionClassHandle const fire = rti.getInteractionClassHandle(L"Fire");
    rti.publishInteractionClass(fire);
    rti.sendInteraction(fire, {{rti.getParameterHandle(fire, L"target"), QorTest::steps::data("car")}},
                        QorTest::steps::data(""));
  }
};

TEST(OnlyJoin2010, AFederateThatOnlyJoinsReadsTheObjectModelNamedAfterTheExecution) {
  std::vector<QorTest::OnlyJoinCase> const cases = {
      {"the execution's file is there", true, "none"},
      {"no file of that name", false, "FederationExecutionDoesNotExist  Fleet2010"},
  };
  for (QorTest::OnlyJoinCase const& c : cases) {
    SCOPED_TRACE(c.what);
    QorTest::expectOnlyJoin<Gen2010>(c, QorTest::steps::withoutDorazad(L"239.17.0.133", 27533), L"Fleet2010");
  }
}

}  // namespace
