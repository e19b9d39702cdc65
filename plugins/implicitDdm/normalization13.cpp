// The HLA 1.3 plug-in's refusal of explicit normalization extents: the API's internal error with the text.
#include <RTI.hh>

#include "ddmNormalization.h"

void DtNormalization13Traits::refuseExtents(char const* text) { throw RTI::RTIinternalError(text); }
