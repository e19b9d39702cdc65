/*
 * Converts raw bytes to text and numbers, and text back to bytes, for booleans, single bytes,
 * enumerations, character data and byte arrays. The stringRep, numberRep and enumVal methods take
 * a pointer into the caller's buffer and report through the optional consumed how far to advance,
 * while valueFromStringRep returns a new byte vector. One-byte types read through byteAt, the
 * wider enumerations go through locate so that padding is counted, and the UTF types share
 * convert. Null input gives empty text or zero, but the count reported for it differs between
 * types.
 */
#include <QOR/omtReader/datatypeRep.h>
#include <QOR/qzutil/qzNetTypes.h>
#include <QOR/qzutil/qzPrint.h>
#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace QORRti {

namespace {

// Null reads as 0, so callers that must tell a missing value from a stored zero test the pointer
// themselves.
unsigned char byteAt(void const* value) { return value ? *static_cast<unsigned char const*>(value) : 0; }

void setConsumed(int* consumed, int n) {
  if (consumed) *consumed = n;
}

}  // namespace

unsigned char DtBoolDatatypeRep::boolVal(void const* value) const { return byteAt(value); }
DtString DtBoolDatatypeRep::stringRep(void const* value, int* consumed) const {
  setConsumed(consumed, value ? 1 : 0);
  if (!value) return DtString();
  return DtString(boolVal(value) ? "true" : "false");
}
// Only the exact lower-case words are accepted. Other text gives an empty vector, which differs
// from the one-byte vector holding 0 that "false" gives.
std::vector<char> DtBoolDatatypeRep::valueFromStringRep(DtString const& text) const {
  if (text == "true") return {1};
  if (text == "false") return {0};
  return {};
}
double DtBoolDatatypeRep::numberRep(void const* value, int* consumed) const {
  setConsumed(consumed, value ? 1 : 0);
  return boolVal(value);
}

unsigned char DtByteDatatypeRep::byteVal(void const* value) const { return byteAt(value); }
DtString DtByteDatatypeRep::stringRep(void const* value, int* consumed) const {
  setConsumed(consumed, value ? 1 : 0);
  if (!value) return DtString();
  return DtConversionString(byteVal(value));
}
// Only the low eight bits are kept: 300 is stored as 44.
std::vector<char> DtByteDatatypeRep::valueFromStringRep(DtString const& text) const {
  return {static_cast<char>(text.toUInt() & 0xFF)};
}
double DtByteDatatypeRep::numberRep(void const* value, int* consumed) const {
  setConsumed(consumed, value ? 1 : 0);
  return byteVal(value);
}

signed char DtCharDatatypeRep::byteVal(void const* value) const { return static_cast<signed char>(byteAt(value)); }
DtString DtCharDatatypeRep::stringRep(void const* value, int* consumed) const {
  setConsumed(consumed, value ? 1 : 0);
  if (!value) return DtString();
  return DtString(static_cast<char>(byteAt(value)));
}
std::vector<char> DtCharDatatypeRep::valueFromStringRep(DtString const& text) const {
  return {text.isEmpty() ? '\0' : text[0]};
}
// Uses the raw byte rather than byteVal, so the result is 0 to 255: byte E9 gives 233, where
// byteVal gives -23.
double DtCharDatatypeRep::numberRep(void const* value, int* consumed) const {
  setConsumed(consumed, value ? 1 : 0);
  return byteAt(value);
}

signed char DtHexDatatypeRep::intVal(void const* value) const { return static_cast<signed char>(byteAt(value)); }
DtString DtHexDatatypeRep::stringRep(void const* value, int* consumed) const {
  setConsumed(consumed, value ? 1 : 0);
  if (!value) return DtString();
  char text[4];
  // byteAt is unsigned, so the output is two digits at most and fits the buffer. Passing intVal
  // instead would sign-extend FF into eight digits.
  std::snprintf(text, sizeof text, "%02X", byteAt(value));
  return DtString(text);
}
// The text form covers one byte, so one byte is what the text gives back.
std::vector<char> DtHexDatatypeRep::valueFromStringRep(DtString const& text) const {
  return {static_cast<char>(std::strtoul(text.c_str(), nullptr, 16) & 0xFF)};
}
// Signed, unlike the text form: byte FF prints as "FF" but gives -1 here.
double DtHexDatatypeRep::numberRep(void const* value, int* consumed) const {
  setConsumed(consumed, value ? 1 : 0);
  return intVal(value);
}

int DtEnum8DatatypeRep::enumVal(void const* value, int* consumed) const {
  setConsumed(consumed, value ? 1 : 0);
  return byteAt(value);
}
// enumVal sets consumed and returns 0 for null, so value is tested again to keep null (empty text)
// apart from a stored 0.
DtString DtEnum8DatatypeRep::stringRep(void const* value, int* consumed) const {
  int n = enumVal(value, consumed);
  return value ? DtString(n) : DtString();
}
std::vector<char> DtEnum8DatatypeRep::valueFromStringRep(DtString const& text) const {
  return {static_cast<char>(text.toInt() & 0xFF)};
}

// locate may step over padding, and its consumed count includes those bytes. The copy into a net
// type allows an unaligned address, and the type's conversion then yields the host value.
int DtEnum16DatatypeRep::enumVal(void const* value, int* consumed) const {
  void const* p = locate(value, 2, 2, consumed);
  if (!p) return 0;
  DtNetU16 net;
  std::memcpy(static_cast<void*>(&net), p, sizeof net);
  return static_cast<unsigned short>(net);
}
DtString DtEnum16DatatypeRep::stringRep(void const* value, int* consumed) const {
  int n = enumVal(value, consumed);
  return value ? DtString(n) : DtString();
}
// The mask wraps large numbers to 16 bits: 70000 is stored as 4464.
std::vector<char> DtEnum16DatatypeRep::valueFromStringRep(DtString const& text) const {
  DtNetU16 net(static_cast<unsigned short>(text.toInt() & 0xFFFF));
  std::vector<char> bytes(2);
  std::memcpy(bytes.data(), static_cast<void const*>(&net), 2);
  return bytes;
}

int DtEnum32DatatypeRep::enumVal(void const* value, int* consumed) const {
  void const* p = locate(value, 4, 4, consumed);
  if (!p) return 0;
  DtNetU32 net;
  std::memcpy(static_cast<void*>(&net), p, sizeof net);
  return static_cast<int>(static_cast<unsigned int>(net));
}
DtString DtEnum32DatatypeRep::stringRep(void const* value, int* consumed) const {
  int n = enumVal(value, consumed);
  // The cast prints the value as unsigned, so four FF bytes show as 4294967295 although enumVal
  // returns -1.
  return value ? DtString(static_cast<unsigned int>(n)) : DtString();
}
std::vector<char> DtEnum32DatatypeRep::valueFromStringRep(DtString const& text) const {
  DtNetU32 net(static_cast<unsigned int>(text.toInt()));
  std::vector<char> bytes(4);
  std::memcpy(bytes.data(), static_cast<void const*>(&net), 4);
  return bytes;
}

// Character data.
DtString DtStringDatatypeRep::stringRep(void const* value, int* consumed) const {
  // Null counts as one byte here, the same as an empty string with just its terminator; the
  // numeric types report 0.
  if (!value) {
    setConsumed(consumed, 1);
    return DtString();
  }
  char const* text = static_cast<char const*>(value);
  // The terminator is counted: "abc" consumes 4. The data must therefore hold a zero byte.
  setConsumed(consumed, static_cast<int>(std::strlen(text)) + 1);
  return DtString(text);
}
// The terminator is added so that stringRep can find the end when it reads these bytes back.
std::vector<char> DtStringDatatypeRep::valueFromStringRep(DtString const& text) const {
  std::vector<char> bytes(text.c_str(), text.c_str() + text.length());
  bytes.push_back('\0');
  return bytes;
}

namespace {

// Maps the errno left by iconv to a message ending; leadingBlank only decides whether it starts
// with a space.
char const* iconvReason(int error, bool leadingBlank) {
  switch (error) {
    case E2BIG:
      return leadingBlank ? " insufficient room in output buffer.\n" : "insufficient room in output buffer.\n";
    case EILSEQ:
      return leadingBlank ? " invalid multi-byte sequence in the input.\n"
                          : "invalid multi-byte sequence in the input.\n";
    case EINVAL:
      return leadingBlank ? " incomplete multi-byte sequence in the input.\n"
                          : "incomplete multi-byte sequence in the input.\n";
    default:
      return leadingBlank ? " unknown error.\n" : "unknown error.\n";
  }
}

// Converts in one call; returns false with the error in *error. out holds what was produced.
bool convert(char const* to, char const* from, char const* in, std::size_t inLength, std::size_t outRoom,
             std::vector<char>& out, int* error, bool* opened) {
  iconv_t cd = iconv_open(to, from);
  *opened = cd != reinterpret_cast<iconv_t>(-1);
  out.clear();
  // On this path *error does not describe the failure, so callers look at opened before they use
  // the error.
  if (!*opened) return false;
  // iconv takes a pointer to non-const input and advances it, hence the private copy.
  std::vector<char> input(in, in + inLength);
  out.resize(outRoom);
  char* inPtr = input.data();
  char* outPtr = out.data();
  std::size_t inLeft = inLength, outLeft = outRoom;
  std::size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  *error = errno;
  iconv_close(cd);
  // Trims to the bytes really produced, which after a failure is the part converted before the
  // error.
  out.resize(outRoom - outLeft);
  return result != static_cast<std::size_t>(-1);
}

}  // namespace

DtString DtUtf8DatatypeRep::stringRep(void const* value, int* consumed) const {
  // Set to 0 up front, so every early return below reports nothing consumed.
  setConsumed(consumed, 0);
  if (!value) return DtString();
  char const* bytes = static_cast<char const*>(value);
  // The text ends at the first byte of value 00, 03, 04 or 13 (hex). There is no length limit, so
  // one of these must be present.
  std::size_t end = 0;
  while (bytes[end] != 0x00 && bytes[end] != 0x03 && bytes[end] != 0x04 && bytes[end] != 0x13) ++end;
  std::vector<char> out;
  int error = 0;
  bool opened = false;
  // The end byte is converted along with the text. All four end bytes are ASCII and stay one byte
  // long, which lets the last output byte be dropped below. For "Hi" plus a zero byte, end is 2,
  // three bytes are converted and "Hi" remains.
  bool ok = convert("ASCII", "UTF-8", bytes, end + 1, end + 1, out, &error, &opened);
  if (!opened) return DtString();
  if (!ok) {
    DtWarn << "Failed to convert from UTF-8 to ASCII when creating string representation: "
           << iconvReason(error, false);
    return DtString();
  }
  DtString text(out.data(), static_cast<int>(out.empty() ? 0 : out.size() - 1));
  // Counts the characters only; the end byte is not included.
  setConsumed(consumed, text.length());
  return text;
}

std::vector<char> DtUtf8DatatypeRep::valueFromStringRep(DtString const& text) const {
  std::vector<char> out;
  int error = 0;
  bool opened = false;
  // The extra one takes in the terminator, so the result is terminated too.
  std::size_t length = static_cast<std::size_t>(text.length()) + 1;
  // Every ASCII character is one UTF-8 byte; more room lets a longer result show as what it is.
  if (!convert("UTF-8", "ASCII", text.c_str(), length, length * 4, out, &error, &opened) && opened) {
    DtWarn << "Failed to convert from ASCII to UTF-8 when creating value from string representation: "
           << iconvReason(error, false);
  }
  // After a failed conversion this still returns the bytes produced before the error; if no
  // converter could be opened it is empty.
  return out;
}

DtString DtUtf16DatatypeRep::stringRep(void const* value, int* consumed) const {
  // Handles a single two-byte unit per call. The count stays 2 even if the conversion below fails,
  // so a caller can still step past the unit.
  setConsumed(consumed, value ? 2 : 0);
  if (!value) return DtString();
  std::vector<char> out;
  int error = 0;
  bool opened = false;
  // Bytes 00 41 give "A". A unit outside ASCII makes iconv fail, which leads to a warning and
  // empty text.
  if (!convert("ASCII", "UTF-16BE", static_cast<char const*>(value), 2, 2, out, &error, &opened)) {
    if (opened) {
      DtWarn << "Failed to convert from UTF-16BE to ASCII when creating string representation: "
             << iconvReason(error, false);
    }
    return DtString();
  }
  return out.empty() ? DtString() : DtString(out.data(), 1);
}

// Each ASCII character becomes two bytes, and so does the terminator: "A" gives 00 41 00 00.
// Naming the byte order in the encoding keeps iconv from putting a byte order mark in front.
std::vector<char> DtUtf16DatatypeRep::valueFromStringRep(DtString const& text) const {
  std::vector<char> out;
  int error = 0;
  bool opened = false;
  std::size_t length = static_cast<std::size_t>(text.length()) + 1;
  if (!convert("UTF-16BE", "ASCII", text.c_str(), length, 2 * length, out, &error, &opened) && opened) {
    DtWarn << "Failed to convert from ASCII to UTF-16BE when creating value from string representation: "
           << iconvReason(error, true);
  }
  return out;
}

// Without a size there is nothing to bound the read, so this overload looks at no bytes and
// consumes none.
DtString DtArrayDatatypeRep::stringRep(void const*, int* consumed) const {
  setConsumed(consumed, 0);
  return DtString();
}

DtString DtArrayDatatypeRep::stringRep(void const* value, int size, int* consumed) const {
  // A null or empty array still reports one byte consumed, unlike the overload without a size.
  if (!value || size <= 0) {
    setConsumed(consumed, 1);
    return DtString();
  }
  std::string text;
  unsigned char const* bytes = static_cast<unsigned char const*>(value);
  char piece[4];
  for (int i = 0; i < size; ++i) {
    // Two digits, a space and the terminator exactly fill piece. Bytes 0A FF become "0A FF ", with
    // the trailing space kept.
    std::snprintf(piece, sizeof piece, "%02X ", bytes[i]);
    text += piece;
  }
  setConsumed(consumed, size);
  return DtString(text);
}

}  // namespace QORRti
