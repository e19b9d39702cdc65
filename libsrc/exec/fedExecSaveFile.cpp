/*
 * Turns the saved state of a federation execution into one byte string and back again. The string
 * starts with newline-terminated text rows and ends with a binary section of big-endian 32-bit
 * numbers and length-prefixed byte strings. The writing side builds the whole string in memory
 * before it touches the file. The parsing side passes one Reader from helper to helper, and that
 * Reader carries the position and the first error. No field carries a name or a type mark, so each
 * read must come in the same order as the matching write. Loading takes two steps: the file is
 * read whole into a string, then that string is parsed.
 */
#include "fedExecSaveFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>

namespace {

// A save file larger than this is not one of ours.
std::size_t const theMaxFileSize = 256u * 1024u * 1024u;

char const theHex[] = "0123456789abcdef";

// Most significant byte first, whatever the host's byte order: 0x01020304 becomes the bytes 01 02
// 03 04. The file keeps 32 bits per number even where unsigned long is wider.
void writeU32(std::string& out, unsigned long value) {
  unsigned int const v = static_cast<unsigned int>(value);
  out.push_back(static_cast<char>((v >> 24) & 0xFF));
  out.push_back(static_cast<char>((v >> 16) & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
  out.push_back(static_cast<char>(v & 0xFF));
}

// A time or an interval: its byte count, then its own encoding.
void writeEncoded(std::string& out, std::vector<unsigned char> const& bytes) {
  writeU32(out, bytes.size());
  out.append(reinterpret_cast<char const*>(bytes.data()), bytes.size());
}
void writeTime(std::string& out, std::vector<unsigned char> const& time) { writeEncoded(out, time); }
void writeInterval(std::string& out, std::vector<unsigned char> const& interval) { writeEncoded(out, interval); }

// Stores the count, then the handles; Reader::handles() is the matching read.
void writeTimeInfoIndex(std::string& out, std::vector<unsigned long> const& handles) {
  writeU32(out, handles.size());
  for (unsigned long h : handles) writeU32(out, h);
}

// Writes the byte count in decimal, a blank, then two lowercase hex digits per byte, so a tag may
// hold any byte, a newline included, without breaking its row. The bytes 0A FF give "2 0aff". An
// empty tag gives "0 " with the blank kept, because tagLine() insists on it.
void putTagLine(std::string& out, std::vector<unsigned char> const& tag) {
  out += std::to_string(tag.size()) + " ";
  for (unsigned char c : tag) {
    out.push_back(theHex[c >> 4]);
    out.push_back(theHex[c & 0xF]);
  }
  out += "\n";
}

// Text rows end at the first newline, so a newline inside a field would shift every row after it.
// The writer checks its free-text fields with this before adding them.
bool oneLine(std::string const& text) { return text.find('\n') == std::string::npos; }

// Reads the file's rows and binary section in order; every read is checked against the bytes left.
class Reader {
 public:
  // Keeps a reference, not a copy, so the string must outlive the Reader.
  explicit Reader(std::string const& bytes) : myBytes(bytes) {}

  // The newline is consumed but not returned. A last row without one counts as cut short. After
  // the final text row the position stands on the first byte of the binary section.
  bool line(std::string& out) {
    std::size_t const end = myBytes.find('\n', myAt);
    if (end == std::string::npos) return fail("a text row is cut short");
    out.assign(myBytes, myAt, end - myAt);
    myAt = end + 1;
    return true;
  }
  bool skipLines(int count) {
    std::string ignored;
    for (int i = 0; i < count; ++i)
      if (!line(ignored)) return false;
    return true;
  }
  bool readU32(unsigned long& out) {
    // The position never passes the end of the string, so this subtraction cannot wrap around.
    if (myBytes.size() - myAt < 4) return fail("the binary section is cut short");
    auto const* p = reinterpret_cast<unsigned char const*>(myBytes.data() + myAt);
    // The bytes are widened before the shift; as a plain int, a top byte of 0x80 or more would not
    // fit once shifted by 24.
    out = (static_cast<unsigned long>(p[0]) << 24) | (static_cast<unsigned long>(p[1]) << 16) |
          (static_cast<unsigned long>(p[2]) << 8) | p[3];
    myAt += 4;
    return true;
  }
  bool bytes(std::vector<unsigned char>& out) {
    unsigned long size = 0;
    if (!readU32(size)) return false;
    // Compares the size with what is left instead of adding it to the position, so a huge size
    // read from the file cannot overflow the sum.
    if (size > myBytes.size() - myAt) return fail("an encoded time runs past the end of the file");
    out.assign(myBytes.begin() + static_cast<long>(myAt), myBytes.begin() + static_cast<long>(myAt + size));
    myAt += size;
    return true;
  }
  bool handles(std::vector<unsigned long>& out) {
    unsigned long count = 0;
    if (!readU32(count)) return false;
    // Dividing the bytes left by 4 avoids the overflow that multiplying the count could cause.
    // With 10 bytes left, at most 2 handles are accepted. Once this holds, the reads in the loop
    // cannot run out of bytes, which is why their result is not tested.
    if (count > (myBytes.size() - myAt) / 4) return fail("a handle list runs past the end of the file");
    out.clear();
    for (unsigned long i = 0; i < count; ++i) {
      unsigned long h = 0;
      readU32(h);
      out.push_back(h);
    }
    return true;
  }
  bool atEnd() const { return myAt == myBytes.size(); }
  // Keeps the first reason only, so the message names the place where parsing broke. It returns
  // false so that callers can report and give up in one statement.
  bool fail(std::string const& why) {
    if (myError.empty()) myError = why;
    return false;
  }
  std::string const& error() const { return myError; }

 private:
  std::string const& myBytes;
  std::size_t myAt = 0;
  std::string myError;
};

// A decimal number at the front of the text, up to the blank or the end; the rest after one blank.
bool number(std::string const& text, std::size_t& at, unsigned long& out) {
  // The digit test comes first because strtoull itself would accept leading white space and a
  // sign.
  if (at >= text.size() || (text[at] < '0' || text[at] > '9')) return false;
  // strtoull sets errno on overflow but does not clear it on success, so an old value would look
  // like a failure.
  errno = 0;
  char* end = nullptr;
  unsigned long long const value = std::strtoull(text.c_str() + at, &end, 10);
  // Numbers in the text rows are held to the same 32-bit range as those in the binary section.
  if (errno != 0 || value > 0xFFFFFFFFull) return false;
  at = static_cast<std::size_t>(end - text.c_str());
  out = static_cast<unsigned long>(value);
  return true;
}

bool blank(std::string const& text, std::size_t& at) {
  if (at >= text.size() || text[at] != ' ') return false;
  ++at;
  return true;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool tagLine(Reader& in, std::vector<unsigned char>& tag) {
  std::string text;
  if (!in.line(text)) return false;
  std::size_t at = 0;
  unsigned long size = 0;
  if (!number(text, at, size) || !blank(text, at)) return in.fail("a tag line is malformed");
  // Makes both digits of each byte certain to exist before the loop indexes them. For "2 0aff" the
  // digits start at 2, four characters remain, and two bytes are allowed.
  if (size > (text.size() - at) / 2) return in.fail("a tag is shorter than its byte count");
  tag.clear();
  for (unsigned long i = 0; i < size; ++i, at += 2) {
    int const high = hexValue(text[at]), low = hexValue(text[at + 1]);
    if (high < 0 || low < 0) return in.fail("a tag holds a character that is not a hexadecimal digit");
    tag.push_back(static_cast<unsigned char>(high * 16 + low));
  }
  return true;
}

// "<number> <label>": the label is the rest of the line after the first blank.
bool numberAndLabel(Reader& in, unsigned long& value, std::string& label) {
  std::string text;
  if (!in.line(text)) return false;
  std::size_t at = 0;
  if (!number(text, at, value) || !blank(text, at)) return in.fail("a synchronization point line is malformed");
  label = text.substr(at);
  return true;
}

// The leading number is a flag here, and any value other than zero means achieved. In
// restoreFederationSyncPoint() the same place holds a count of federates.
bool restoreFederateSyncPoint(Reader& in, DtSavedSyncPoint& point) {
  unsigned long achieved = 0;
  if (!numberAndLabel(in, achieved, point.label)) return false;
  point.achieved = achieved != 0;
  return tagLine(in, point.tag);
}

bool restoreFederationSyncPoint(Reader& in, DtSavedSyncPoint& point) {
  unsigned long count = 0;
  if (!numberAndLabel(in, count, point.label) || !tagLine(in, point.tag)) return false;
  point.federates.clear();
  for (unsigned long i = 0; i < count; ++i) {
    std::string text;
    if (!in.line(text)) return false;
    std::size_t at = 0;
    while (at < text.size() && text[at] == ' ') ++at;
    unsigned long handle = 0;
    if (!number(text, at, handle) || at != text.size())
      return in.fail("a synchronization point's federate is malformed");
    point.federates.push_back(handle);
  }
  return true;
}

// "<handle> <connection> <points> <type>;<name>": type before the last ';', name after the first.
bool federateRecord(Reader& in, DtSavedFederate& federate, unsigned long& points) {
  std::string text;
  if (!in.line(text)) return false;
  std::size_t at = 0;
  if (!number(text, at, federate.handle) || !blank(text, at) || !number(text, at, federate.connection) ||
      !blank(text, at) || !number(text, at, points) || !blank(text, at))
    return in.fail("a federate record is malformed");
  std::string const rest = text.substr(at);
  std::size_t const first = rest.find(';'), last = rest.rfind(';');
  if (first == std::string::npos) return in.fail("a federate record names no type and name");
  federate.type = rest.substr(0, last);
  federate.name = rest.substr(first + 1);
  return true;
}

// The suffix includes its leading blank and must match the rest of the row exactly. These rows
// separate the sections, so a wrong count further up usually shows itself here.
bool countLine(Reader& in, char const* suffix, unsigned long& count) {
  std::string text;
  if (!in.line(text)) return false;
  std::size_t at = 0;
  if (!number(text, at, count) || text.substr(at) != suffix)
    return in.fail(std::string("the \"") + suffix + "\" row is malformed");
  return true;
}

bool numberLine(Reader& in, unsigned long& value) {
  std::string text;
  if (!in.line(text)) return false;
  std::size_t at = 0;
  if (!number(text, at, value) || at != text.size()) return in.fail("a number row is malformed");
  return true;
}

bool federatesRow(Reader& in, unsigned long& count, unsigned long& next) {
  std::string text;
  if (!in.line(text)) return false;
  std::size_t at = 0;
  if (!number(text, at, count) || !blank(text, at) || !number(text, at, next) || at != text.size())
    return in.fail("the federate count row is malformed");
  return true;
}

bool federates(Reader& in, unsigned long count, std::vector<DtSavedFederate>& out) {
  out.clear();
  // The count comes from the file and is not used to reserve memory; one that is too large fails
  // at the first missing or malformed row.
  for (unsigned long i = 0; i < count; ++i) {
    DtSavedFederate federate;
    unsigned long points = 0;
    if (!federateRecord(in, federate, points)) return false;
    for (unsigned long p = 0; p < points; ++p) {
      DtSavedSyncPoint point;
      if (!restoreFederateSyncPoint(in, point)) return false;
      federate.points.push_back(std::move(point));
    }
    out.push_back(std::move(federate));
  }
  return true;
}

bool readTime(Reader& in, std::vector<unsigned char>& time) { return in.bytes(time); }
bool readInterval(Reader& in, std::vector<unsigned char>& interval) { return in.bytes(interval); }

// The order is the handle, four flags as full 32-bit numbers, then four length-prefixed values. It
// must stay in step with writeTimeInfo().
bool readTimeInfo(Reader& in, DtSavedTimeInfo& info) {
  unsigned long flags[4] = {};
  if (!in.readU32(info.handle)) return false;
  for (unsigned long& flag : flags)
    if (!in.readU32(flag)) return false;
  info.constrained = flags[0] != 0;
  info.regulating = flags[1] != 0;
  info.timeAvailable = flags[2] != 0;
  info.nerPending = flags[3] != 0;
  return readTime(in, info.time) && readInterval(in, info.lookahead) && readTime(in, info.nerTime) &&
         readInterval(in, info.nerLookahead);
}

// The count, then that many records.
bool readTimeInfoSet(Reader& in, std::vector<DtSavedTimeInfo>& set) {
  // Records are appended without clearing the set, so the caller must pass an empty one.
  unsigned long count = 0;
  if (!in.readU32(count)) return false;
  for (unsigned long i = 0; i < count; ++i) {
    DtSavedTimeInfo info;
    if (!readTimeInfo(in, info)) return false;
    set.push_back(std::move(info));
  }
  return true;
}

void saveFederateSyncPoint(std::string& out, DtSavedSyncPoint const& point) {
  out += std::string(point.achieved ? "1" : "0") + " " + point.label + "\n";
  putTagLine(out, point.tag);
}

void saveFederationSyncPoint(std::string& out, DtSavedSyncPoint const& point) {
  // The federate count shares the row with the label, but the handles come after the tag row, one
  // per row.
  out += std::to_string(point.federates.size()) + " " + point.label + "\n";
  putTagLine(out, point.tag);
  for (unsigned long handle : point.federates) out += "  " + std::to_string(handle) + "\n";
}

void writeTimeInfo(std::string& out, DtSavedTimeInfo const& info) {
  writeU32(out, info.handle);
  writeU32(out, info.constrained ? 1 : 0);
  writeU32(out, info.regulating ? 1 : 0);
  writeU32(out, info.timeAvailable ? 1 : 0);
  writeU32(out, info.nerPending ? 1 : 0);
  writeTime(out, info.time);
  writeInterval(out, info.lookahead);
  writeTime(out, info.nerTime);
  writeInterval(out, info.nerLookahead);
}

void writeTimeInfoSet(std::string& out, std::vector<DtSavedTimeInfo> const& set) {
  writeU32(out, set.size());
  for (DtSavedTimeInfo const& info : set) writeTimeInfo(out, info);
}

}  // namespace

bool DtWriteFedExecSaveFile(std::FILE* file, DtFedExecSaveData const& data, std::string& error) {
  if (!file) {
    error = "the file is not open";
    return false;
  }
  std::string out;
  std::time_t const now = std::time(nullptr);
  // ctime's text ends in a newline, which also ends the heading row. The initial value supplies
  // that newline when ctime returns null.
  char stamp[64] = "\n";
  if (char const* text = std::ctime(&now)) std::snprintf(stamp, sizeof stamp, "%s", text);
  if (!oneLine(data.label) || !oneLine(data.federation)) {
    error = "the label or the federation name holds a new line";
    return false;
  }
  // From here the order of the rows is the file format; both parsing functions depend on it.
  out += "Saved to " + data.label + " at " + stamp;
  out += data.federation + "\n";
  for (std::string const& module : data.modules) {
    if (!oneLine(module)) {
      error = "a module name holds a new line";
      return false;
    }
    out += module + " ";
  }
  // Each module name is followed by a blank, and the row is written even when there are no
  // modules, because the parsers count rows.
  out += "\n";
  out += std::to_string(data.federates.size()) + " " + std::to_string(data.nextFederateHandle) + "\n";
  out += std::to_string(data.designatedFederate) + "\n";
  out += std::to_string(data.nerFederate) + "\n";
  out += std::string(data.saveTimeFlag1 ? "1" : "0") + "\n";
  out += std::string(data.saveTimeFlag2 ? "1" : "0") + "\n";
  out += std::to_string(data.nerCycle) + "\n";
  for (DtSavedFederate const& federate : data.federates) {
    if (!oneLine(federate.type) || !oneLine(federate.name)) {
      error = "a federate's type or name holds a new line";
      return false;
    }
    out += std::to_string(federate.handle) + " " + std::to_string(federate.connection) + " " +
           std::to_string(federate.points.size()) + " " + federate.type + ";" + federate.name + "\n";
    for (DtSavedSyncPoint const& point : federate.points) {
      if (!oneLine(point.label)) {
        error = "a synchronization point label holds a new line";
        return false;
      }
      saveFederateSyncPoint(out, point);
    }
  }
  out += std::to_string(data.syncPoints.size()) + " sync points\n";
  for (DtSavedSyncPoint const& point : data.syncPoints) {
    if (!oneLine(point.label)) {
      error = "a synchronization point label holds a new line";
      return false;
    }
    saveFederationSyncPoint(out, point);
  }
  out += std::to_string(data.reservedNames.size()) + " reserved names\n";
  for (auto const& entry : data.reservedNames) {
    if (!oneLine(entry.second)) {
      error = "a reserved name holds a new line";
      return false;
    }
    out += std::to_string(entry.first) + " " + entry.second + "\n";
  }
  // The binary section starts here, directly after the last text row with no marker between them.
  writeTime(out, data.nerLbts);
  writeTime(out, data.lagNerLbts);
  writeTimeInfoSet(out, data.timeInfos);
  // The number of lists is not stored. The parser reads as many as a default-constructed data
  // object holds.
  for (auto const& list : data.lists) writeTimeInfoIndex(out, list);
  writeTimeInfoIndex(out, data.constrainedSyncWaiting);
  // Nothing is written until all fields have passed their checks, so a refused field leaves the
  // file untouched. The flush brings out errors that buffering would otherwise hide until later.
  // The file stays open for the caller.
  if (std::fwrite(out.data(), 1, out.size(), file) != out.size() || std::fflush(file) != 0) {
    error = std::string("the file could not be written: ") + std::strerror(errno);
    return false;
  }
  return true;
}

// Reads just the federates and stops there. The three rows skipped first are the heading, the
// federation and the modules; the five skipped later are the two federate numbers, the two flags
// and the cycle. A row added to the header changes these counts. The heading is not checked, and
// on failure the output may hold the federates read so far.
bool DtParseFedExecSaveFileFederates(std::string const& bytes, std::vector<DtSavedFederate>& out, std::string& error) {
  Reader in(bytes);
  unsigned long count = 0, next = 0;
  bool const ok = in.skipLines(3) && federatesRow(in, count, next) && in.skipLines(5) && federates(in, count, out);
  if (!ok) error = in.error();
  return ok;
}

bool DtParseFedExecSaveFile(std::string const& bytes, DtFedExecSaveData& data, std::string& error) {
  Reader in(bytes);
  // Starting from fresh data matters because several of the reads below append to what is there.
  data = DtFedExecSaveData();
  std::string first, modules;
  unsigned long count = 0, next = 0, flag1 = 0, flag2 = 0, points = 0, names = 0;
  // The chain stops at the first failure, and each later step tests ok, so nothing is read from a
  // wrong position.
  bool ok = in.line(first) && in.line(data.federation) && in.line(modules) && federatesRow(in, count, next) &&
            numberLine(in, data.designatedFederate) && numberLine(in, data.nerFederate) && numberLine(in, flag1) &&
            numberLine(in, flag2) && numberLine(in, data.nerCycle) && federates(in, count, data.federates) &&
            countLine(in, " sync points", points);
  if (ok && first.compare(0, 9, "Saved to ") != 0) ok = in.fail("the first row is not a save heading");
  // The value is stored as an int further down, so it must fit in 31 bits.
  if (ok && next > 0x7FFFFFFFul) ok = in.fail("the next federate handle is out of range");
  for (unsigned long i = 0; ok && i < points; ++i) {
    DtSavedSyncPoint point;
    ok = restoreFederationSyncPoint(in, point);
    if (ok) data.syncPoints.push_back(std::move(point));
  }
  ok = ok && countLine(in, " reserved names", names);
  for (unsigned long i = 0; ok && i < names; ++i) {
    std::string label;
    unsigned long handle = 0;
    ok = numberAndLabel(in, handle, label);
    if (ok) data.reservedNames.emplace_back(handle, label);
  }
  ok = ok && readTime(in, data.nerLbts) && readTime(in, data.lagNerLbts) && readTimeInfoSet(in, data.timeInfos);
  for (auto& list : data.lists) ok = ok && in.handles(list);
  ok = ok && in.handles(data.constrainedSyncWaiting);
  // A complete save uses up every byte; anything left over means the data and this layout
  // disagree.
  if (ok && !in.atEnd()) ok = in.fail("bytes follow the end of the save");
  // On failure the data keeps whatever was filled in so far and should not be used.
  if (!ok) {
    error = in.error();
    return false;
  }
  // Searching from the end lets the label itself contain " at ". In "Saved to run1 at ..." the
  // match is at 13, and the 13 - 9 = 4 characters from position 9 give "run1". Without a match
  // from position 9 on, the label is the rest of the row.
  std::size_t const at = first.rfind(" at ");
  data.label = first.substr(9, at == std::string::npos || at < 9 ? std::string::npos : at - 9);
  data.nextFederateHandle = static_cast<int>(next);
  data.saveTimeFlag1 = flag1 != 0;
  data.saveTimeFlag2 = flag2 != 0;
  std::size_t start = 0;
  while (start < modules.size()) {
    std::size_t const end = modules.find(' ', start);
    std::string const module = modules.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // Empty pieces from repeated blanks are dropped. The trailing blank left by the writer ends
    // the loop without adding a name.
    if (!module.empty()) data.modules.push_back(module);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return true;
}

bool DtReadWholeFile(std::string const& name, std::string& bytes, std::string& error) {
  // The pointer closes the file on every return path and does not call fclose when the open
  // failed.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(name.c_str(), "rb"), &std::fclose);
  if (!file) {
    error = std::string("unable to open save file ") + name;
    return false;
  }
  struct stat info;
  // The checks use the open descriptor, so they describe the very file that will be read. The size
  // limit is applied before any memory is set aside for the contents.
  if (fstat(fileno(file.get()), &info) != 0 || !S_ISREG(info.st_mode) ||
      static_cast<unsigned long long>(info.st_size) > theMaxFileSize) {
    error = std::string("save file ") + name + " is not a regular file of a save's size";
    return false;
  }
  bytes.resize(static_cast<std::size_t>(info.st_size));
  // An empty file skips the read and succeeds with no bytes; the parser then rejects it at its
  // first row. A file that shrank after its size was taken gives a short read and fails.
  if (!bytes.empty() && std::fread(&bytes[0], 1, bytes.size(), file.get()) != bytes.size()) {
    error = std::string("save file ") + name + " could not be read whole";
    return false;
  }
  return true;
}
