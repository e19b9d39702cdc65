#pragma once

#include <cstddef>

namespace rti1516e {

// The record behind a non-empty VariableLengthData; always taken from a process-wide pool of 32-byte blocks.
class VariableLengthDataImplementation {
 public:
  static void* operator new(size_t size);
  static void operator delete(void* block);

  // Releases bytes allocated with the array form of new.
  static void defaultDelete(void* data);

  unsigned long mySize = 0;
  bool myOwnsData = false;
  void* myData = nullptr;
  VariableLengthDataDeleteFunction myDeleteFunction = &defaultDelete;
};

static_assert(sizeof(VariableLengthDataImplementation) == 32, "the record pool hands out 32-byte blocks");

}  // namespace rti1516e
