#pragma once

#include <QOR/qzutil/qzString.h>

#include <ostream>

namespace QORRti {

// Label-and-value dumps: the label, ": ", then blanks up to the width so that values line up.
void DtPrintAndIndent(std::ostream& out, DtString const& label, int width);

// The DtDump functions write to DtInfo, with a width of 20.
void DtDumpInteger(char const* label, long value);
void DtDumpFloat(char const* label, double value);
void DtDumpString(char const* label, char const* value);
void DtDumpString(char const* label, DtString const& value);
void DtDumpEnum(char const* label, char const* name, int value);
// With skipFalse not 0 a false value writes nothing at all.
void DtDumpBoolean(char const* label, bool value, int skipFalse);
void DtDumpHexBytes(char const* label, void const* bytes, int count);
void DtDumpHexWord(char const* label, unsigned int value);

void DtPrintAttribute(std::ostream& out, char const* label, bool value);
void DtPrintAttribute(std::ostream& out, char const* label, unsigned char value);
void DtPrintAttribute(std::ostream& out, char const* label, char const* name, int value);
void DtPrintAttributeHex(std::ostream& out, char const* label, unsigned int value);
void DtPrintAttributeHex(std::ostream& out, char const* label, void const* bytes, int count);

// Bytes as two-digit lower-case hex, 8 a line.
void DtDumpHex(std::ostream& out, char const* bytes, unsigned long count);
void DtDumpLineOfHex(std::ostream& out, unsigned char* bytes, unsigned long count);

}  // namespace QORRti
