#pragma once

#include "lrcGeneration.h"

// What the two exception reports share: the service that failed and the exception's text, with their steps. Each
// report lists its own parameters in slot order.

#include <string>

#include "mInteraction.h"

class DtMomExceptionReport : public DtMomInteraction {
 public:
  virtual std::wstring const& serviceName() const { return myServiceName; }
  virtual void setServiceName(std::wstring const& value) { myServiceName = value; }
  virtual std::wstring const& exception() const { return myException; }
  virtual void setException(std::wstring const& value) { myException = value; }
  virtual void encodeServiceName(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void encodeException(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void decodeServiceName(DtMomInteraction* target, DtPhvps const& set, int index);
  virtual void decodeException(DtMomInteraction* target, DtPhvps const& set, int index);

 protected:
  // The name is the concrete class's static text; it is not copied.
  DtMomExceptionReport(char const* name, int parameterCount);
  DtMomExceptionReport& operator=(DtMomExceptionReport const& other);
  ~DtMomExceptionReport() override;

  static constexpr char const* theServiceNameParameter = "HLAservice";
  static constexpr char const* theExceptionParameter = "HLAexception";

 private:
  std::wstring myServiceName;
  std::wstring myException;
};
