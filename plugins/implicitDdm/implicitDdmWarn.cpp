/*
 * Forwards warnings to the QOR warning stream, adding no newline.
 */
#include <QOR/qzutil/qzPrint.h>

#include <string>

#include "ddmNormalization.h"

void DtImplicitDdmWarn(std::string const& text) { QORRti::DtWarn << text.c_str(); }
