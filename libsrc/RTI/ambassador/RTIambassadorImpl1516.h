#pragma once

#include <RTI/RTIambassador.h>

#include <memory>
#include <string>
#include <vector>

#include "rtiAmbServices1516.h"

class DtRIDParameters;
class DtRtiAmbassadorImplementor;
class DtRtiAmbObserverList;

// The library's 1516-2000 RTI ambassador. Building it builds the implementor, which connects at once (the API
// has no connect service). Each service is a bracket around the implementor's operation of the same name: it
// enters the service call (the service-call lock of models 2 and 3, and a late connection attempt), lets the
// implementor check and perform the service, tells the observers how it ended, leaves the service call and
// returns or throws.
class DtRTIambassador : public rti1516::RTIambassador {
 public:
  explicit DtRTIambassador(std::vector<std::wstring> const& arguments) noexcept;
  ~DtRTIambassador() override;

#define DT_DECLARE_BRACKETED(category, kind, result, name, params, args, constness, hook, hookParams, hookArgs) \
  DT_AMB_UNPAREN result name params constness override;
#define DT_AMB_UNPAREN(...) __VA_ARGS__
  DT_RTIAMB_SERVICES_1516(DT_DECLARE_BRACKETED)
#undef DT_DECLARE_BRACKETED

  virtual DtRtiAmbassadorImplementor* getImplementation() const { return myImplementor.get(); }
  virtual DtRtiAmbObserverList* observers();
  virtual DtRtiAmbObserverList const* observers() const;
  virtual bool isConnected() const { return myConnected; }
  // Why making the implementor (its connection) failed, empty when unknown.
  std::wstring const& connectionFailure() const { return myConnectionFailure; }
  // Whether the construction failed on the creation arguments themselves (an expression that could not be read
  // or evaluated), rather than on the connection.
  bool argumentsRefused() const { return myArgumentsRefused; }
  DtRIDParameters* params() const;

 private:
  std::unique_ptr<DtRtiAmbassadorImplementor> myImplementor;
  bool myConnected = false;
  std::wstring myConnectionFailure;
  bool myArgumentsRefused = false;
};
