#pragma once

#include <RTI/SpecificConfig.h>

namespace rti1516 {

class VariableLengthDataImplementation;

// The byte buffer of the API: an owned copy, a borrowed pointer, or a pointer handed over to it.
class RTI_EXPORT VariableLengthData {
 public:
  VariableLengthData();
  VariableLengthData(void const* inData, unsigned long inSize);
  VariableLengthData(VariableLengthData const& rhs);
  ~VariableLengthData();

  VariableLengthData& operator=(VariableLengthData const& rhs);

  void const* data() const;
  unsigned long size() const;

  // Copies the bytes; the caller may release its own afterwards.
  void setData(void const* inData, unsigned long inSize);
  // Refers to the caller's bytes, which must outlive this object's use of them.
  void setDataPointer(void* inData, unsigned long inSize);
  // Takes ownership of bytes allocated with new[]; they are released with delete[].
  void takeDataPointer(void* inData, unsigned long inSize);

 private:
  VariableLengthDataImplementation* _impl;
};

}  // namespace rti1516
