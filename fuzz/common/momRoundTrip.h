#pragma once

// The checks the MOM value targets share: the notices kept quiet, and a value a reader accepts written back
// to a value that reads the same.

#include <QOR/qzutil/qzPrint.h>

#include "fuzzFinding.h"
#include "momNetParam.h"

namespace qorfuzz {

// Once per run: the targets feed readers that warn of every value they refuse.
inline void quietMomNotices() {
  static bool const quiet = [] {
    QORRti::DtNotifyLevel = 0;
    return true;
  }();
  (void)quiet;
}

// A value the reader takes as a T writes back to a value that reads as the same T.
template <typename T>
void momRoundTrip(char const* target, DtMomNetParameter const& value, char const* what) {
  T read{};
  if (!value.getValue(read)) return;
  T again{};
  if (!DtMomNetParameter(read).getValue(again) || again != read) finding(target, what);
}

}  // namespace qorfuzz
