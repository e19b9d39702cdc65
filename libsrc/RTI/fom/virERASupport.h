#pragma once

// File functions of the LRC for object model files: checksums, opening with the RTI_CONFIG fallback, and
// the place of the standard MIM.

#include <QOR/qzutil/qzFilename.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzString.h>

#include <cstdio>

namespace DtVirERASupport {

// The standard CRC-32 of the bytes.
unsigned long crcOfBuff(char const* buffer, unsigned int const& length);
// The name as given, else joined to RTI_CONFIG, else its base name in RTI_CONFIG; null when none opens.
// readable and exists, when given, describe the path opened (or the last one tried).
FILE* openFedFile(char const* name, bool binary, bool* readable, bool* exists);
// 0 when the file cannot be opened or read.
unsigned long crcOfRTIFedFileContents(char const* name);
// <library directory>/../bin/HLAstandardMIM.xml, computed once.
QORRti::DtFilename const& getStandardMimPath();

}  // namespace DtVirERASupport

// Hands the text to the installed pop-up, which writes it on the stream and shows it through the assistant.
void DtFomPopup(QORRti::DtString const& text, QORRti::DtOutputStream& stream);
