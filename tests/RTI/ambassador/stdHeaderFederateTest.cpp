// A federate written to the standard: only <RTI/...> headers, only liblrc2010.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/RTIambassadorFactory.h>
#include <gtest/gtest.h>

#include "exceptionText.h"

TEST(StandardFederate, GetsAnAmbassadorAndIsToldClearlyBeforeConnecting) {
  EXPECT_EQ(L"QOR RTI", rti1516e::rtiName());
  std::unique_ptr<rti1516e::RTIambassador> rti = rti1516e::RTIambassadorFactory().createRTIambassador();
  ASSERT_NE(nullptr, rti);
  EXPECT_FALSE(rti->evokeCallback(0.5)) << "nothing to evoke before connect, at once";
  EXPECT_NO_THROW(rti->disconnect());
  EXPECT_EQ(L"NotConnected  Connection not established when calling joinFederationExecution",
            whatOf([&] { rti->joinFederationExecution(L"type", L"federation"); }));
  rti1516e::NullFederateAmbassador federate;
  std::wstring const bad = whatOf([&] { rti->connect(federate, rti1516e::HLA_EVOKED, L"(unknownRidFunction 1)"); });
  // The text says what is wrong, without the names of the internal types that raised it.
  EXPECT_EQ(0u, bad.find(L"InvalidLocalSettingsDesignator  Error parsing arguments passed in")) << bad;
  EXPECT_EQ(std::wstring::npos, bad.find(L"Dt")) << bad;
  EXPECT_EQ(L"NotConnected  Connection not established when calling listFederationExecutions",
            whatOf([&] { rti->listFederationExecutions(); }));
}
