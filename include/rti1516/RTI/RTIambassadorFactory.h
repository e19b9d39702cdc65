#pragma once

#include <RTI/Exception.h>
#include <RTI/RTIambassador.h>
#include <RTI/SpecificConfig.h>

#include <memory>
#include <string>
#include <vector>

namespace rti1516 {

// The name and version of this RTI.
RTI_EXPORT std::wstring RTIname();
RTI_EXPORT std::wstring RTIversion();

class RTI_EXPORT RTIambassadorFactory {
 public:
  RTIambassadorFactory();
  virtual ~RTIambassadorFactory();

  // Makes and connects an ambassador. Throws BadInitializationParameter, RTIinternalError.
  std::unique_ptr<RTIambassador> createRTIambassador(std::vector<std::wstring>& args);
};

}  // namespace rti1516
