#pragma once

// A federate ambassador that hands every time-stamped interaction it receives, with a retraction handle or
// without, to one function: what the time tests check of an event is its time and the order it came in.

#include <RTI/NullFederateAmbassador.h>

namespace daztest {

class TimedReceiver : public rti1516e::NullFederateAmbassador {
 public:
  void receiveInteraction(rti1516e::InteractionClassHandle, rti1516e::ParameterHandleValueMap const&,
                          rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                          rti1516e::LogicalTime const& time, rti1516e::OrderType received,
                          rti1516e::SupplementalReceiveInfo) override {
    timed(time, received);
  }
  void receiveInteraction(rti1516e::InteractionClassHandle, rti1516e::ParameterHandleValueMap const&,
                          rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                          rti1516e::LogicalTime const& time, rti1516e::OrderType received,
                          rti1516e::MessageRetractionHandle, rti1516e::SupplementalReceiveInfo) override {
    timed(time, received);
  }
  using rti1516e::NullFederateAmbassador::receiveInteraction;

 protected:
  virtual void timed(rti1516e::LogicalTime const& time, rti1516e::OrderType received) = 0;
};

}  // namespace daztest
