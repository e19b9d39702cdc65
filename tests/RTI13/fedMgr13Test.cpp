// The federate manager of the HLA 1.3 build: transportation and ordering names as the HLA 1.3 API has them, and
// the conversions of the HLA 1.3 resign actions, transports and orders into the engine's.
#include <gtest/gtest.h>

#include <RTI.hh>

#include <functional>
#include <string>

#include "apiValues13.h"
#include "exceptions13.h"
#include "simpleFedMgr.h"

namespace {

// The HLA 1.3 form of what the call throws, "class:reason", or what it returns.
std::string outcome(std::function<std::string()> const& call) {
  try {
    try {
      return call();
    } catch (...) {
      DtRethrow13();
    }
  } catch (RTI::Exception const& e) {
    return std::string(e._name) + ":" + e._reason;
  }
}

}  // namespace

TEST(FederateMgr13, TransportationAndOrderingNamesOfTheHlaApi) {
  DtSimpleFederateMgr mgr(nullptr, nullptr, nullptr, nullptr);
  auto handle = [](unsigned long h) { return std::to_string(h); };
  struct Case {
    std::function<std::string()> call;
    char const* expected;
  } const cases[] = {
      {[&] { return std::string(mgr.getTransportationName(0).get()); }, "best_effort"},
      {[&] { return std::string(mgr.getTransportationName(1).get()); }, "reliable"},
      {[&] { return std::string(mgr.getOrderName(0).get()); }, "receive"},
      {[&] { return std::string(mgr.getOrderName(1).get()); }, "timestamp"},
      // Case is ignored.
      {[&] { return handle(mgr.getTransportationHandle("BEST_EFFORT")); }, "0"},
      {[&] { return handle(mgr.getTransportationHandle("Reliable")); }, "1"},
      {[&] { return handle(mgr.getOrderHandle("Timestamp")); }, "1"},
      {[&] { return handle(mgr.getOrderHandle("RECEIVE")); }, "0"},
      // Unknown names carry the name; unknown handles are the HLA 1.3 handle errors.
      {[&] { return handle(mgr.getTransportationHandle("HLAreliable")); }, "NameNotFound:HLAreliable"},
      {[&] { return handle(mgr.getOrderHandle("causal")); }, "NameNotFound:causal"},
      {[&] { return std::string(mgr.getTransportationName(2).get()); }, "InvalidTransportationHandle:"},
      {[&] { return std::string(mgr.getOrderName(2).get()); }, "InvalidOrderingHandle:"},
  };
  for (Case const& c : cases) EXPECT_EQ(outcome(c.call), c.expected);
}

TEST(FederateMgr13, ResignActionsTransportsAndOrdersConvertOrAreRefused) {
  EXPECT_EQ(DtResignAction13(RTI::RELEASE_ATTRIBUTES), rti1516e::UNCONDITIONALLY_DIVEST_ATTRIBUTES);
  EXPECT_EQ(DtResignAction13(RTI::DELETE_OBJECTS), rti1516e::DELETE_OBJECTS);
  EXPECT_EQ(DtResignAction13(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES), rti1516e::DELETE_OBJECTS_THEN_DIVEST);
  EXPECT_EQ(DtResignAction13(RTI::NO_ACTION), rti1516e::NO_ACTION);
  EXPECT_THROW(DtResignAction13(static_cast<RTI::ResignAction>(0)), RTI::InvalidResignAction);
  EXPECT_THROW(DtResignAction13(static_cast<RTI::ResignAction>(5)), RTI::InvalidResignAction);
  for (RTI::TransportType t : {0u, 1u}) EXPECT_EQ(DtTransportType13(DtTransportType13(t)), t);
  for (RTI::OrderType o : {0u, 1u}) EXPECT_EQ(DtOrderType13(DtOrderType13(o)), o);
  EXPECT_EQ(DtTransportType13(RTI::TransportType(1)), rti1516e::RELIABLE);
  EXPECT_EQ(DtOrderType13(RTI::OrderType(1)), rti1516e::TIMESTAMP);
  EXPECT_THROW(DtTransportType13(RTI::TransportType(2)), RTI::InvalidTransportationHandle);
  EXPECT_THROW(DtOrderType13(RTI::OrderType(2)), RTI::InvalidOrderingHandle);
}
