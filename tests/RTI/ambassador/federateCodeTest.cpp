// Code written the way a 1516-2010 federate writes it must compile against the standard headers alone.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/RTIambassadorFactory.h>
#include <RTI/encoding/BasicDataElements.h>
#include <RTI/time/HLAfloat64Interval.h>
#include <RTI/time/HLAfloat64Time.h>
#include <gtest/gtest.h>

#include <memory>

namespace {
// Keeps what two callbacks delivered, the text of the last granted time and the size of the last
// reflected value map, so a test can tell that an override was reached. Every other callback falls
// through to NullFederateAmbassador, which does nothing.
class TrackingAmbassador : public rti1516e::NullFederateAmbassador {
 public:
  void timeAdvanceGrant(rti1516e::LogicalTime const& theTime) override { myGranted = theTime.toString(); }
  // Overrides the overload without a time. The overloads that carry a logical time stay with the
  // base class and leave myValues unchanged.
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandleValueMap const& values,
                              rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                              rti1516e::SupplementalReflectInfo) override {
    myValues = values.size();
  }
  std::wstring myGranted;
  size_t myValues = 0;
};

// Walks through a federate's life in the order the standard demands: connect, create, join,
// publish before registering, register before updating, resign before disconnecting. Any service
// that throws ends the walk. The unique_ptr then destroys the ambassador while fedAmb, owned by
// the caller, is still alive.
void runFederate(TrackingAmbassador& fedAmb) {
  rti1516e::RTIambassadorFactory factory;
  std::unique_ptr<rti1516e::RTIambassador> amb = factory.createRTIambassador();
  // Loopback only: the default RID would join its multicast group on the host's real interface.
  amb->connect(fedAmb, rti1516e::HLA_EVOKED,
               L"(setqb RTI_destAddrString \"127.0.0.1\") (setqb RTI_udpPort 9) (setqb RTI_useDorAzad 0) "
               L"(setqb RTI_configureConnectionWithRid 1) (setqb RTI_notifyLevel 0)");
  amb->createFederationExecution(L"Demo", L"no-such-module-demo.xml");
  rti1516e::FederateHandle me = amb->joinFederationExecution(L"type", L"Demo");
  (void)me;
  rti1516e::ObjectClassHandle cls = amb->getObjectClassHandle(L"HLAobjectRoot.Thing");
  rti1516e::AttributeHandleSet attributes;
  attributes.insert(amb->getAttributeHandle(cls, L"Position"));
  amb->publishObjectClassAttributes(cls, attributes);
  rti1516e::ObjectInstanceHandle obj = amb->registerObjectInstance(cls);
  rti1516e::AttributeHandleValueMap values;
  // The set holds the one handle inserted above, so begin() is valid. The encoding is eight bytes,
  // big-endian whatever the host.
  values[*attributes.begin()] = rti1516e::HLAfloat64BE(1.0).encode();
  amb->updateAttributeValues(obj, values, rti1516e::VariableLengthData());
  amb->enableTimeRegulation(rti1516e::HLAfloat64Interval(1.0));
  amb->timeAdvanceRequest(rti1516e::HLAfloat64Time(10.0));
  amb->evokeMultipleCallbacks(0.1, 1.0);
  amb->resignFederationExecution(rti1516e::CANCEL_THEN_DELETE_THEN_DIVEST);
  amb->disconnect();
}
}  // namespace

// The FOM module named does not exist, so the run ends in a standard exception, whatever the working directory.
TEST(FederateCode, CompilesAndEndsInAStandardException) {
  TrackingAmbassador fedAmb;
  EXPECT_THROW(runFederate(fedAmb), rti1516e::Exception);

  // Calls go through the standard's base type, so virtual dispatch must find the override: 2.5
  // goes in as a logical time and comes back as the text "2.5".
  rti1516e::FederateAmbassador& base = fedAmb;
  base.timeAdvanceGrant(rti1516e::HLAfloat64Time(2.5));
  EXPECT_EQ(std::wstring(L"2.5"), fedAmb.myGranted);
  // Not overridden above, so this reaches the inherited empty body; returning without an exception
  // is all that is asked.
  base.federationSynchronized(L"label", rti1516e::FederateHandleSet());
}
