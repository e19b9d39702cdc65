#pragma once

#include <RTI/Exception.h>
#include <RTI/SpecificConfig.h>

#include <string>

namespace rti1516e {

// The failure of every encoding helper; what() is the bare message, without a class-name prefix.
class RTI_EXPORT EncoderException : public Exception {
 public:
  EncoderException(std::wstring const& message) noexcept;
  ~EncoderException() override;
  std::wstring what() const noexcept override;

 private:
  std::wstring myMessage;
};

}  // namespace rti1516e
