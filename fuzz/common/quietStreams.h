#pragma once

#include <QOR/qzutil/qzPrint.h>

namespace qorfuzz {

// Printing goes nowhere: the text is still formatted, so the printers run, but a run is not flooded with the
// diagnostics that malformed input is meant to produce.
struct QuietStreams {
  QuietStreams() {
    QORRti::DtVerbose.detachPrinter(&QORRti::DtStandardOutConsole);
    QORRti::DtWarn.detachPrinter(&QORRti::DtStandardOutConsole);
    QORRti::DtDebug.detachPrinter(&QORRti::DtStandardOutConsole);
    QORRti::DtInfo.detachPrinter(&QORRti::DtStandardOutConsole);
  }
};

}  // namespace qorfuzz
