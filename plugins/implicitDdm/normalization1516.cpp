// The 1516-2000 plug-in's refusal of explicit normalization extents: the API's internal error, its text widened.
#include <RTI/Exception.h>

#include <string>

#include "ddmNormalization.h"

namespace {
[[noreturn]] void refuse(char const* text) {
  std::string const narrow(text);
  throw rti1516::RTIinternalError(std::wstring(narrow.begin(), narrow.end()));
}
}  // namespace

void DtNormalization1516Traits::refuseExtents(char const* text) { refuse(text); }
void DtNormalizationWireTraits::refuseExtents(char const* text) { refuse(text); }
