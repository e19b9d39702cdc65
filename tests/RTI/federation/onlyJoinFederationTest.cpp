// A 1516-2010 federate without the dorazad that joins, without modules, a federation another process created:
// it reads the object model named after the execution ("<execution>.fed"); without that file the federation is
// unknown to it.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassadorFactory.h>
#include <gtest/gtest.h>

#include "onlyJoinPair.h"

namespace {

struct Gen2010 {
  class Federate : public rti1516e::NullFederateAmbassador, public QorTest::ReceivedCount {
   public:
    void receiveInteraction(rti1516e::InteractionClassHandle, rti1516e::ParameterHandleValueMap const&,
                            rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                            rti1516e::SupplementalReceiveInfo) override {
      ++count;
    }
  };
  static std::unique_ptr<rti1516e::RTIambassador> joined(Federate& federate, std::wstring const& settings,
                                                         std::wstring const& federation, std::wstring const& fed) {
    auto rti = rti1516e::RTIambassadorFactory().createRTIambassador();
    rti->connect(federate, rti1516e::HLA_EVOKED, settings);
    if (!fed.empty()) rti->createFederationExecution(federation, fed);
    rti->joinFederationExecution(L"Federate", federation);
    return rti;
  }
};

TEST(OnlyJoin2010, AFederateThatOnlyJoinsReadsTheObjectModelNamedAfterTheExecution) {
  std::vector<QorTest::OnlyJoinCase> const cases = {
      {"the execution's file is there", true, "none"},
      {"no file of that name", false, "FederationExecutionDoesNotExist  Fleet2010"},
  };
  QorTest::expectOnlyJoins<Gen2010>(cases, QorTest::steps::withoutDorazad(L"239.17.0.133", 27533), L"Fleet2010");
}

}  // namespace
