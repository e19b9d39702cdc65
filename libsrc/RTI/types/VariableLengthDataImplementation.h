#pragma once

#include <RTI/VariableLengthData.h>

#include <cstddef>

#include "lrcGeneration.h"

namespace QOR_API_NAMESPACE {

#if defined(QOR_LRC_1516)
// The 1516-2000 API hands over bytes without a release function: they are always released with delete[].
typedef void (*VariableLengthDataDeleteFunction)(void* data);
#endif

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

}  // namespace QOR_API_NAMESPACE
