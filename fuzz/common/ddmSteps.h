#pragma once

// What the DDM targets share: region handles from a small range and the run of steps over the input.

#include <RTI/Exception.h>

#include "fuzzInput.h"

namespace qorfuzz {

// Six federates of four regions each, so that steps meet each other's regions.
inline unsigned long regionHandleOf(FuzzInput& in) { return 100000ul * in.choose(6) + in.choose(4); }

// Up to 256 steps while input is left.
template <class Step>
void runSteps(FuzzInput& in, Step step) {
  for (int steps = 0; steps < 256 && !in.empty(); ++steps) {
    try {
      step();
    } catch (rti1516e::Exception const&) {
      // Refusals of the services are answers, not findings.
    }
  }
}

}  // namespace qorfuzz
