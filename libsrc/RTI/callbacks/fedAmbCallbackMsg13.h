#pragma once

#include <RTI.hh>
#include <memory>

#include "fedAmbCallback13.h"
#include "rtiMsg.h"

// Carries one HLA 1.3 callback record as an internal message of kind 108, so that a callback captured by the
// HLA 1.3 callback queue can be replayed later on the federate's thread. Local to the process: never written to a
// connection and never cloned.
class DtFedAmbCallbackMsg13 : public DtRtiMsg {
 public:
  // An empty record is refused with QORRti::DtException.
  explicit DtFedAmbCallbackMsg13(std::unique_ptr<DtFedAmbCallback13> callback);
  ~DtFedAmbCallbackMsg13() override;

  DtRtiMsg* clone(bool copyBytes) const override;
  void printData(DtLogicalTimeFactory* factory) const override;
  DtRtiMsgKind internalDtRtiMsgKind() const override { return DtCallbackMsgKind; }
  // Warns and does nothing for a null ambassador; the record's and the federate's exceptions pass through.
  virtual void evokeCallback(RTI::FederateAmbassador* ambassador) const;

  DtFedAmbCallback13 const& callback() const { return *myCallback; }

 private:
  std::unique_ptr<DtFedAmbCallback13> myCallback;
};
