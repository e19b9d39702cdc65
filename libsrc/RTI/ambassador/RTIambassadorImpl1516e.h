#pragma once

#include <RTI/RTIambassador.h>

#include <memory>

#include "rtiAmbServices1516e.h"

class DtRIDParameters;
class DtRtiAmbassadorImplementor;
class DtRtiAmbObserverList;

// The library's RTI ambassador: each service is a bracket around the implementor's operation of the same
// name. It enters the service call (the service-call lock of models 2 and 3), lets the implementor check
// and perform the service, tells the observers how it ended, leaves the service call and returns or throws.
class DtRTIambassador : public rti1516e::RTIambassador {
 public:
  DtRTIambassador();
  ~DtRTIambassador() override;

  void connect(rti1516e::FederateAmbassador& federateAmbassador, rti1516e::CallbackModel callbackModel,
               std::wstring const& localSettingsDesignator) override;
  void disconnect() override;
  bool evokeCallback(double minimumSeconds) override;
  bool evokeMultipleCallbacks(double minimumSeconds, double maximumSeconds) override;
  void enableCallbacks() override;
  void disableCallbacks() override;
  std::unique_ptr<rti1516e::LogicalTimeFactory> getTimeFactory() const override;

#define DT_DECLARE_BRACKETED(category, kind, result, name, params, args, constness, hook, hookParams, hookArgs) \
  DT_RTIAMB_IF_BRACKETED_##category(DT_AMB_UNPAREN result name params constness override;)
#define DT_AMB_UNPAREN(...) __VA_ARGS__
  DT_RTIAMB_SERVICES_1516E(DT_DECLARE_BRACKETED)
#undef DT_DECLARE_BRACKETED

  virtual DtRtiAmbassadorImplementor* getImplementation() const { return myImplementor.get(); }
  virtual DtRtiAmbObserverList* observers();
  virtual DtRtiAmbObserverList const* observers() const;
  DtRIDParameters* params() const;

 private:
  std::unique_ptr<DtRtiAmbassadorImplementor> myImplementor;
};
