#pragma once

#include <RTI/Exception.h>
#include <RTI/RTIambassador.h>
#include <RTI/SpecificConfig.h>

#include <memory>

namespace rti1516e {

class RTI_EXPORT RTIambassadorFactory {
 public:
  RTIambassadorFactory();
  virtual ~RTIambassadorFactory();

  // Throws RTIinternalError when no ambassador can be made.
  std::unique_ptr<RTIambassador> createRTIambassador();
};

}  // namespace rti1516e
