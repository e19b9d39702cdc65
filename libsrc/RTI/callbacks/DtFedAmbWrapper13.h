#pragma once

#include <RTI.hh>

#include "fedAmbCallbacks13.h"

// One link of the HLA 1.3 callback chain: passes every callback on, unchanged, to the next federate
// ambassador, and drops it when there is none. The next one is not owned. The links of the HLA 1.3 chain
// derive from it, override the callbacks they act on and reach the next ambassador through fedAmb(). (The
// engine's own chain, which carries the engine's values, is ::DtFedAmbWrapper, in this library too: hence the
// namespace, as two classes of one name in one library would break the one-definition rule.)
namespace QORHla13 {

class DtFedAmbWrapper : public NullFederateAmbassador {
 public:
  explicit DtFedAmbWrapper(RTI::FederateAmbassador* next = nullptr) : myFedAmb(next) {}
  ~DtFedAmbWrapper() override;

#define DT_DECLARE_FORWARD13(name, params, args) void name params override;
  DT_FEDAMB_CALLBACKS_13(DT_DECLARE_FORWARD13)
#undef DT_DECLARE_FORWARD13

  virtual RTI::FederateAmbassador* fedAmb() { return myFedAmb; }
  virtual void setFedAmb(RTI::FederateAmbassador* next) { myFedAmb = next; }

 private:
  RTI::FederateAmbassador* myFedAmb;
};

}  // namespace QORHla13
