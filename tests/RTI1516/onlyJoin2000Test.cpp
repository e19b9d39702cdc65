// A 1516-2000 federate without the dorazad that joins a federation another process created: it reads the object
// model file named after the execution ("<execution>.fed"); without that file it finds no execution of that name.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTI1516.h>
#include <gtest/gtest.h>

#include "federation1516.h"
#include "onlyJoinPair.h"

namespace {

struct Gen2000 {
  class Federate : public rti1516::NullFederateAmbassador, public QorTest::ReceivedCount {
   public:
    void receiveInteraction(rti1516::InteractionClassHandle, rti1516::ParameterHandleValueMap const&,
                            rti1516::VariableLengthData const&, rti1516::OrderType,
                            rti1516::TransportationType) override {
      ++count;
    }
  };
  static std::unique_ptr<rti1516::RTIambassador> joined(Federate& federate, std::wstring const& settings,
                                                        std::wstring const& federation, std::wstring const& fed) {
    auto rti = fed1516::ambassador(settings, 20);
    if (!fed.empty()) rti->createFederationExecution(federation, fed);
    rti->joinFederationExecution(L"Federate", federation, federate);
    return rti;
  }
};

TEST(OnlyJoin2000, AFederateThatOnlyJoinsReadsTheFileNamedAfterTheExecution) {
  std::vector<QorTest::OnlyJoinCase> const cases = {
      {"the execution's file is there", true, "none"},
      {"no file of that name", false, "FederationExecutionDoesNotExist  Fleet2000"},
  };
  QorTest::expectOnlyJoins<Gen2000>(cases, QorTest::steps::withoutDorazad(L"239.17.0.132", 27532), L"Fleet2000");
}

}  // namespace
