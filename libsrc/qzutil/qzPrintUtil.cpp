/*
 * Prints labelled values and hex dumps, one attribute per line, for diagnostic listings. The
 * functions without a stream parameter write to DtInfo and so follow its threshold. Labels go
 * through one padding helper, which keeps values in a common column, and byte ranges are cut into
 * rows of eight before being printed.
 */
#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzPrintUtil.h>

#include <cstring>

namespace QORRti {

namespace {

constexpr int theLabelWidth = 20;

// Lets a null label print as an empty one, with colon and padding intact.
char const* orEmpty(char const* text) { return text != nullptr ? text : ""; }

}  // namespace

void DtPrintAndIndent(std::ostream& out, DtString const& label, int width) {
  out << label.c_str() << ": ";
  // Padding counts the label without its colon and space: "Id" at width 20 gets 18 blanks, so the
  // value follows 22 characters. A longer label gets none and pushes its value to the right.
  for (int n = label.length(); n < width; ++n) out << ' ';
}

void DtDumpInteger(char const* label, long value) {
  DtPrintAndIndent(DtInfo, orEmpty(label), theLabelWidth);
  DtInfo << value << std::endl;
}

void DtDumpFloat(char const* label, double value) {
  DtPrintAndIndent(DtInfo, orEmpty(label), theLabelWidth);
  DtInfo << value << std::endl;
}

void DtDumpString(char const* label, char const* value) {
  DtPrintAndIndent(DtInfo, orEmpty(label), theLabelWidth);
  if (value != nullptr) DtInfo << value;
  DtInfo << std::endl;
}

void DtDumpString(char const* label, DtString const& value) {
  DtPrintAndIndent(DtInfo, orEmpty(label), theLabelWidth);
  DtInfo << value.c_str() << std::endl;
}

void DtDumpEnum(char const* label, char const* name, int value) { DtPrintAttribute(DtInfo, label, name, value); }

void DtDumpBoolean(char const* label, bool value, int skipFalse) {
  // A nonzero skipFalse leaves out the whole line for false values, label included.
  if (!value && skipFalse != 0) return;
  DtPrintAttribute(DtInfo, label, value);
}

void DtDumpHexBytes(char const* label, void const* bytes, int count) {
  DtPrintAttributeHex(DtInfo, label, bytes, count);
}

void DtDumpHexWord(char const* label, unsigned int value) { DtPrintAttributeHex(DtInfo, label, value); }

void DtPrintAttribute(std::ostream& out, char const* label, bool value) {
  DtPrintAndIndent(out, orEmpty(label), theLabelWidth);
  out << (value ? "TRUE" : "FALSE") << std::endl;
}

void DtPrintAttribute(std::ostream& out, char const* label, unsigned char value) {
  DtPrintAndIndent(out, orEmpty(label), theLabelWidth);
  // Without the cast the stream would print a character: 65 would appear as A.
  out << static_cast<unsigned int>(value) << std::endl;
}

void DtPrintAttribute(std::ostream& out, char const* label, char const* name, int value) {
  DtPrintAndIndent(out, orEmpty(label), theLabelWidth);
  // Without a name only the number in parentheses follows the label.
  if (name != nullptr) out << name;
  out << "   (" << value << ")" << std::endl;
}

void DtPrintAttributeHex(std::ostream& out, char const* label, unsigned int value) {
  DtPrintAndIndent(out, orEmpty(label), theLabelWidth);
  // std::hex stays set on a stream, so the flags are put back or later numbers would print in hex
  // too.
  std::ios::fmtflags flags = out.flags();
  out << std::hex << std::nouppercase << value;
  out.flags(flags);
  out << std::endl;
}

void DtPrintAttributeHex(std::ostream& out, char const* label, void const* bytes, int count) {
  DtPrintAndIndent(out, orEmpty(label), theLabelWidth);
  out << std::endl;
  // The count test also keeps a negative value from turning into a huge unsigned one.
  if (bytes != nullptr && count > 0) DtDumpHex(out, static_cast<char const*>(bytes), static_cast<unsigned long>(count));
}

void DtDumpHex(std::ostream& out, char const* bytes, unsigned long count) {
  if (bytes == nullptr) return;
  std::ios::fmtflags flags = out.flags();
  for (unsigned long offset = 0; offset < count; offset += 8) {
    unsigned char line[8];
    // The last row may be short: 20 bytes give rows of 8, 8 and 4.
    unsigned long n = count - offset < 8 ? count - offset : 8;
    // Copying into unsigned char keeps a byte such as 0xff from being sign-extended and printed as
    // ffffffff.
    std::memcpy(line, bytes + offset, n);
    DtDumpLineOfHex(out, line, n);
  }
  out.flags(flags);
}

void DtDumpLineOfHex(std::ostream& out, unsigned char* bytes, unsigned long count) {
  std::ios::fmtflags flags = out.flags();
  out << std::hex << std::nouppercase;
  out.fill('0');
  for (unsigned long i = 0; i < count; ++i) {
    // The width falls back to 0 after each number, so it is set per byte; 10 then prints as 0a.
    out.width(2);
    out << static_cast<unsigned int>(bytes[i]) << ' ';
  }
  out << std::endl;
  out.flags(flags);
}

}  // namespace QORRti
