#pragma once

// Collects what the verbose and warning streams print while it lives.

#include "captureNotify.h"

namespace fomtest {

class NotifyCapture : public CaptureNotify {
 public:
  NotifyCapture() : CaptureNotify({&QORRti::DtVerbose, &QORRti::DtWarn}, 3) {}
};

}  // namespace fomtest
