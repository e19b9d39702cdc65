#pragma once

// Symbol visibility of the HLA 1.3 API classes exported by the LRC and by the federate's time library.
#ifndef RTI_EXPORT
#define RTI_EXPORT __attribute__((visibility("default")))
#endif

#ifndef RTI_EXPORT_FEDTIME
#define RTI_EXPORT_FEDTIME RTI_EXPORT
#endif
