// Values larger than the path carries: the update is refused at the call with an error that names the setting,
// instead of being accepted and lost on the way (or taking the federate's connection down with it).
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/RTIambassadorFactory.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "privateNetns.h"
#include "tempDir.h"
#include "dorazadFederation.h"
#include "federateSteps.h"

namespace {

using namespace daztest;

// The text of the RTIinternalError the call raised, or "none" / "other".
template <class F>
std::string internalErrorOf(F const& f) {
  try {
    f();
  } catch (rti1516e::RTIinternalError const& e) {
    std::wstring const what = e.what();
    return std::string(what.begin(), what.end());
  } catch (rti1516e::Exception const& e) {
    std::wstring const what = e.what();
    return "other: " + std::string(what.begin(), what.end());
  }
  return "none";
}

rti1516e::VariableLengthData bytes(size_t n) {
  std::vector<char> v(n, 'v');
  return rti1516e::VariableLengthData(v.data(), v.size());
}

struct Published {
  rti1516e::AttributeHandle position, speed;
  rti1516e::ObjectInstanceHandle car;
};

Published publishCar(rti1516e::RTIambassador& rti) {
  Published p;
  rti1516e::ObjectClassHandle const vehicle = rti.getObjectClassHandle(L"HLAobjectRoot.Vehicle");
  p.position = rti.getAttributeHandle(vehicle, L"position");
  p.speed = rti.getAttributeHandle(vehicle, L"speed");
  rti.publishObjectClassAttributes(vehicle, {p.position, p.speed});
  p.car = rti.registerObjectInstance(vehicle);
  return p;
}

class LargeValuesWithoutDorazad : public ::testing::TestWithParam<int> {};

// Without the dorazad every update travels as a datagram of at most RTI_maxUdpPacketSize bytes.
TEST_P(LargeValuesWithoutDorazad, AValueLargerThanADatagramIsRefusedAtTheCall) {
  int const model = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    rti1516e::NullFederateAmbassador federate;
    auto rti = rti1516e::RTIambassadorFactory().createRTIambassador();
    rti->connect(federate, model == 3 ? rti1516e::HLA_IMMEDIATE : rti1516e::HLA_EVOKED,
                 QorTest::steps::withoutDorazad(L"239.17.0.12", 15012) + L" (setqb RTI_processingModel " +
                     std::to_wstring(model) + L")");
    rti->createFederationExecution(L"Large", theVehicles);
    rti->joinFederationExecution(L"big", L"Driver", L"Large");
    Published p = publishCar(*rti);
    std::string const refused = internalErrorOf(
        [&] { rti->updateAttributeValues(p.car, {{p.position, bytes(20000)}}, rti1516e::VariableLengthData()); });
    EXPECT_NE(refused.find("RTI_maxUdpPacketSize"), std::string::npos) << refused;
    EXPECT_EQ("none", internalErrorOf([&] {
                rti->updateAttributeValues(p.car, {{p.speed, bytes(10000)}}, rti1516e::VariableLengthData());
              })) << "a value that fits a datagram goes";
    rti->evokeMultipleCallbacks(0.01, 0.05);
    rti->resignFederationExecution(rti1516e::DELETE_OBJECTS);
    rti->destroyFederationExecution(L"Large");
    rti->disconnect();
  });
}

INSTANTIATE_TEST_SUITE_P(ProcessingModels, LargeValuesWithoutDorazad, ::testing::Values(0, 1, 2, 3));

// Through the dorazad a reliable message may be as long as RTI_tcpBufferSize; the hubrelay drops the connection
// of one longer than that, so the call refuses it and the federate stays connected.
TEST(LargeValuesThroughDorazad, AReliableValueLongerThanTheTcpBufferAndABestEffortOneLongerThanADatagramAreRefused) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("large-values");
    Network const net = networkWith("(setqb RTI_use32BitsForValueSize 1)\n");
    DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    rti1516e::NullFederateAmbassador federate;
    auto rti = connectedWith(federate, federateSettings(false, std::string(), net));
    rti->createFederationExecution(L"LargeThrough", theVehicles);
    rti->joinFederationExecution(L"big", L"Driver", L"LargeThrough");
    Published p = publishCar(*rti);
    std::string const reliable = internalErrorOf(
        [&] { rti->updateAttributeValues(p.car, {{p.position, bytes(1 << 20)}}, rti1516e::VariableLengthData()); });
    EXPECT_NE(reliable.find("RTI_tcpBufferSize"), std::string::npos) << reliable;
    std::string const bestEffort = internalErrorOf(
        [&] { rti->updateAttributeValues(p.car, {{p.speed, bytes(20000)}}, rti1516e::VariableLengthData()); });
    EXPECT_NE(bestEffort.find("RTI_maxUdpPacketSize"), std::string::npos) << bestEffort;
    EXPECT_EQ("none", internalErrorOf([&] {
                rti->updateAttributeValues(p.car, {{p.position, bytes(400000)}}, rti1516e::VariableLengthData());
              })) << "a reliable value within the TCP buffer goes";
    // The connection is still there.
    EXPECT_EQ("none", internalErrorOf([&] {
                for (int i = 0; i < 20; ++i) rti->evokeMultipleCallbacks(0.01, 0.05);
              }));
    rti->resignFederationExecution(rti1516e::DELETE_OBJECTS);
    EXPECT_NO_THROW(rti->destroyFederationExecution(L"LargeThrough"));
    rti->disconnect();
  });
}

// A federate whose RTI_tcpBufferSize says more than the hubrelay takes (or 0, no limit) learns the hubrelay's limit
// as it connects: an update above it is refused at the call instead of being accepted and costing the connection.
struct MismatchedBuffer {
  char const* setting;
  size_t refused;
  size_t goes;
};

class LargeValuesWithMismatchedBuffers : public ::testing::TestWithParam<MismatchedBuffer> {};

TEST_P(LargeValuesWithMismatchedBuffers, AnUpdateAboveTheHubrelaysLimitIsRefusedAtTheCallAndTheFederateStays) {
  MismatchedBuffer const c = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("mismatched-buffers");
    Network const net = networkWith("(setqb RTI_use32BitsForValueSize 1)\n");
    DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    rti1516e::NullFederateAmbassador federate;
    auto rti = connectedWith(
        federate, federateSettings(false, std::string("(setqb RTI_tcpBufferSize ") + c.setting + ")\n", net));
    rti->createFederationExecution(L"Mismatched", theVehicles);
    rti->joinFederationExecution(L"big", L"Driver", L"Mismatched");
    Published p = publishCar(*rti);
    std::string const refused = internalErrorOf(
        [&] { rti->updateAttributeValues(p.car, {{p.position, bytes(c.refused)}}, rti1516e::VariableLengthData()); });
    EXPECT_NE(refused.find("RTI_tcpBufferSize"), std::string::npos) << refused;
    EXPECT_EQ("none", internalErrorOf([&] {
                rti->updateAttributeValues(p.car, {{p.position, bytes(c.goes)}}, rti1516e::VariableLengthData());
              })) << "a value within both limits goes";
    // The connection is still there: the hubrelay did not close it for the refused update.
    EXPECT_EQ("none", internalErrorOf([&] {
                for (int i = 0; i < 20; ++i) rti->evokeMultipleCallbacks(0.01, 0.05);
              }));
    EXPECT_NO_THROW(rti->resignFederationExecution(rti1516e::DELETE_OBJECTS));
    EXPECT_NO_THROW(rti->destroyFederationExecution(L"Mismatched"));
    rti->disconnect();
  });
}

// The hubrelay keeps its default of 500,000 bytes. 0, below the setting's least, is refused for the default; a size
// above the hubrelay's comes down to the hubrelay's at connect.
INSTANTIATE_TEST_SUITE_P(Settings, LargeValuesWithMismatchedBuffers,
                         ::testing::Values(MismatchedBuffer{"0", 600000, 400000},
                                           MismatchedBuffer{"200000000", 600000, 400000},
                                           MismatchedBuffer{"1000000", 700000, 400000}),
                         [](::testing::TestParamInfo<MismatchedBuffer> const& info) {
                           return std::string("Buffer") + info.param.setting;
                         });

}  // namespace
