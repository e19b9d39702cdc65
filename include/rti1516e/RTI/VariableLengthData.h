#pragma once

#include <RTI/SpecificConfig.h>

#include <cstddef>

namespace rti1516e {

class VariableLengthDataImplementation;

// Releases bytes handed over with takeDataPointer.
typedef void (*VariableLengthDataDeleteFunction)(void* data);

// The byte buffer of the API: an owned copy, a borrowed pointer, or a pointer handed over with its deleter.
class RTI_EXPORT VariableLengthData {
 public:
  VariableLengthData();
  VariableLengthData(void const* inData, size_t inSize);
  VariableLengthData(VariableLengthData const& rhs);
  ~VariableLengthData();

  VariableLengthData& operator=(VariableLengthData const& rhs);

  void const* data() const;
  size_t size() const;

  // Copies the bytes; the caller may release its own afterwards.
  void setData(void const* inData, size_t inSize);
  // Refers to the caller's bytes, which must outlive this object's use of them.
  void setDataPointer(void* inData, size_t inSize);
  // Takes ownership; the bytes are released with the given function (array delete when none).
  void takeDataPointer(void* inData, size_t inSize, VariableLengthDataDeleteFunction func = 0);

 private:
  VariableLengthDataImplementation* _impl;
};

}  // namespace rti1516e
