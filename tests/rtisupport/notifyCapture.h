#pragma once

#include <QOR/qzutil/qzPrint.h>

#include <algorithm>

#include "captureNotify.h"

// Collects what one notify stream prints while it lives. The notify level is only ever raised to the one given,
// so a capture never hides what the test would print without it.
class NotifyCapture : public CaptureNotify {
 public:
  NotifyCapture(QORRti::DtOutputStream& stream, int level)
      : CaptureNotify(stream, std::max(level, QORRti::DtNotifyLevel)) {}
};
