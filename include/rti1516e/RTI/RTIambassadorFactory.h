#pragma once

#include <RTI/Exception.h>
#include <RTI/RTIambassador.h>
#include <RTI/SpecificConfig.h>

#include <memory>
#include <string>

namespace rti1516e {

// The name and version of this RTI.
RTI_EXPORT std::wstring rtiName();
RTI_EXPORT std::wstring rtiVersion();

class RTI_EXPORT RTIambassadorFactory {
 public:
  RTIambassadorFactory();
  virtual ~RTIambassadorFactory();

  // Throws RTIinternalError when no ambassador can be made.
  std::unique_ptr<RTIambassador> createRTIambassador();
};

}  // namespace rti1516e
