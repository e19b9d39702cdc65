#pragma once

// Symbol visibility of the 1516-2000 API classes exported by the LRC library.
#ifndef RTI_EXPORT
#define RTI_EXPORT __attribute__((visibility("default")))
#endif

#ifndef RTI_EXPORT_FEDTIME
#define RTI_EXPORT_FEDTIME RTI_EXPORT
#endif
