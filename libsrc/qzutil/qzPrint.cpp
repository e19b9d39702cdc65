/*
 * Carries diagnostic text from stream insertions and printf-style calls to the attached printers.
 * Insertions pass through a buffer that gathers each thread's text into lines, then through the
 * stream's write, which drops them unless the shared notify level reaches the stream's threshold.
 * Printf-style calls first flush the caller's pending text and then go straight to write. Locks
 * are taken in the order connection, buffer, printer list, printer, and new code must keep to it.
 * Fatal reports use the same path and then abort.
 */
#include <QOR/qzutil/qzFatal.h>
#include <QOR/qzutil/qzPrint.h>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <iostream>

// POSIX leaves this declaration to the program. It has to stand outside the namespace, or it would
// name a different variable.
extern char** environ;

namespace QORRti {

namespace {

constexpr std::size_t theFormatBufferSize = 2048;

// printf-style formatting into a stack buffer; a longer text is formatted again into a heap buffer
// of the exact size instead of being cut.
std::string formatText(char const* format, va_list args) {
  char buffer[theFormatBufferSize];
  va_list again;
  // The first vsnprintf uses up args, so the second pass needs a copy made beforehand.
  va_copy(again, args);
  int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  std::string result;
  if (n < 0) {
    result = buffer;
  } else if (static_cast<std::size_t>(n) < sizeof buffer) {
    // vsnprintf returns the length without the terminator: 2047 characters still fit, while 2048
    // take the heap path with 2049 bytes.
    result.assign(buffer, static_cast<std::size_t>(n));
  } else {
    std::vector<char> big(static_cast<std::size_t>(n) + 1);
    std::vsnprintf(big.data(), big.size(), format, again);
    result.assign(big.data(), static_cast<std::size_t>(n));
  }
  va_end(again);
  return result;
}

char const* const FATAL_HDR = "**FATAL ERROR**: ";

void fatalOutput(char const* format, va_list args, bool withErrno) {
  // Saved first, because the formatting and string work below may change errno.
  int savedErrno = errno;
  if (format == nullptr || DtLoadNotifyLevel() < 0) return;
  std::string text = FATAL_HDR;
  text += formatText(format, args);
  if (withErrno) {
    text += ": ";
    text += std::strerror(savedErrno);
  }
  // The text is put together first and inserted in one piece, and std::endl completes the line so
  // that it goes out at once.
  DtFatal << text << std::endl;
}

void warnOutput(char const* format, va_list args) {
  int savedErrno = errno;
  // Level 1 is also the threshold of DtWarn, so this skips formatting a text that would be
  // dropped. With ENOENT, "open failed" becomes "open failed: No such file or directory".
  if (format == nullptr || DtLoadNotifyLevel() < 1) return;
  std::string text = formatText(format, args);
  text += ": ";
  text += std::strerror(savedErrno);
  DtWarn << text << std::endl;
}

// Matches anywhere in an upper-cased copy of the name, so "db_password" is caught, and so is a
// harmless "KEYBOARD". The lambda takes unsigned char because toupper is undefined for negative
// values other than EOF.
bool looksSecret(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
  static char const* const theWords[] = {"PASSWORD",   "PASSWD", "PASS",    "SECRET", "TOKEN",  "KEY",
                                         "CREDENTIAL", "AUTH",   "PRIVATE", "COOKIE", "SESSION"};
  for (char const* word : theWords) {
    if (name.find(word) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

// ---- printers ----------------------------------------------------------------------------------------

DtPrinter::~DtPrinter() = default;

DtStdoutPrinter::~DtStdoutPrinter() = default;

void DtStdoutPrinter::write(std::string const& text, int, bool) {
  DtScopedLock guard(myMutex, true);
  std::fwrite(text.data(), 1, text.size(), stdout);
  // Flushing at once keeps the text from being lost in the stdio buffer if the process ends
  // abruptly.
  std::fflush(stdout);
}

DtStderrPrinter::~DtStderrPrinter() = default;

void DtStderrPrinter::write(std::string const& text, int, bool) {
  DtScopedLock guard(myMutex, true);
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

DtFilePrinter::DtFilePrinter() = default;

DtFilePrinter::DtFilePrinter(char const* fileName) {
  DtScopedLock guard(myMutex, true);
  // Without a name the printer stays closed, and write drops its text until resetFile opens a
  // file.
  if (fileName == nullptr) return;
  myFile.open(fileName, std::ios::out | std::ios::trunc);
  myStartTime = std::time(nullptr);
  cacheFilename(fileName);
}

DtFilePrinter::~DtFilePrinter() {
  if (myFile.is_open()) myFile.close();
}

void DtFilePrinter::setPrintTimestamps(bool on) {
  DtScopedLock guard(myMutex, true);
  myPrintTimestamps = on;
}

void DtFilePrinter::setLogRollingInterval(unsigned int seconds) {
  DtScopedLock guard(myMutex, true);
  myRollingInterval = seconds;
}

void DtFilePrinter::resetFile(char const* fileName) {
  // A null name leaves the current file in use.
  if (fileName == nullptr) return;
  DtScopedLock guard(myMutex, true);
  if (myFile.is_open()) myFile.close();
  myFile.clear();
  myFile.open(fileName, std::ios::out | std::ios::trunc);
  myStartTime = std::time(nullptr);
  cacheFilename(fileName);
  // Numbering starts again for the new name; roll skips numbers that are already taken.
  myRollCount = 0;
}

bool DtFilePrinter::isOpen() {
  DtScopedLock guard(myMutex, true);
  return myFile.is_open();
}

void DtFilePrinter::cacheFilename(std::string const& fileName) {
  myFileName = fileName;
  // Split at the last '.' of the whole name, directories included.
  std::string::size_type dot = fileName.rfind('.');
  // "run.log" becomes "run" and ".log", so its first rolled file is "run_1.log". Without a dot,
  // "run" gives "run_1".
  if (dot == std::string::npos) {
    myStem = fileName;
    myExtension.clear();
  } else {
    myStem = fileName.substr(0, dot);
    myExtension = fileName.substr(dot);
  }
}

std::string DtFilePrinter::rolledName(std::uint32_t number) const {
  return myStem + "_" + std::to_string(number) + myExtension;
}

// The caller must hold myMutex. The file is closed under its old name, renamed to a numbered one
// and opened again, so myFileName stays the name of the live log.
void DtFilePrinter::roll(std::time_t now) {
  myFile.flush();
  myFile.close();
  myFile.clear();
  // Never replace an earlier rolled file (one left before a resetFile or by an earlier run), which would
  // lose that log (issue 2): take the next number whose name is free, atomically.
  bool renamed = false;
  // Bounds the search. If no free name turns up, the rename counts as failed and the file is
  // reopened for appending.
  constexpr std::uint32_t theMaxProbes = 100000;
  for (std::uint32_t probe = 0; probe < theMaxProbes && !renamed; ++probe) {
    std::uint32_t number = myRollCount + 1;
    std::string target = rolledName(number);
    // The kernel tests for the target and renames in one step. If run_1.log exists and the count
    // is 0, the first probe fails with EEXIST and sets the count to 1, and the second tries
    // run_2.log.
    int rc = renameat2(AT_FDCWD, myFileName.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
    if (rc == 0) {
      myRollCount = number;
      renamed = true;
    } else if (errno == EEXIST) {
      myRollCount = number;
    } else if (errno == EINVAL || errno == ENOSYS) {
      // File system without no-replace renames: test, then rename.
      if (access(target.c_str(), F_OK) == 0) {
        myRollCount = number;
        continue;
      }
      // A plain rename silently replaces an existing target, hence the test before it.
      renamed = std::rename(myFileName.c_str(), target.c_str()) == 0;
      if (renamed) myRollCount = number;
      break;
    } else {
      // Other errors do not depend on the number, so further probes would not help.
      break;
    }
  }
  // A failed rename keeps the current file, appended to: truncated, its text would be lost.
  myFile.open(myFileName, renamed ? (std::ios::out | std::ios::trunc) : (std::ios::out | std::ios::app));
  // Set after a failed rename too, so the next attempt waits a full interval instead of coming
  // with every write.
  myStartTime = now;
}

void DtFilePrinter::write(std::string const& text, int, bool lineEnd) {
  DtScopedLock guard(myMutex, true);
  if (!myFile.is_open()) return;
  // Only text that ends a line is stamped; flushed pieces and printf-style output arrive with
  // lineEnd false.
  bool stamp = myPrintTimestamps && lineEnd;
  std::time_t now = 0;
  if (myRollingInterval != 0 || stamp) now = std::time(nullptr);
  // Age is checked only when something is written, and the comparison is strict: with an interval
  // of 3600, a write at 3600 seconds stays in the file and one at 3601 rolls it.
  if (myRollingInterval != 0 && std::difftime(now, myStartTime) > static_cast<double>(myRollingInterval)) {
    roll(now);
    if (!myFile.is_open()) return;
  }
  if (stamp) {
    std::tm local{};
    char when[64] = {0};
    if (localtime_r(&now, &local) != nullptr && asctime_r(&local, when) != nullptr) {
      std::size_t n = std::strlen(when);
      // asctime_r ends its text with a newline, which would part the stamp from its line.
      if (n > 0 && when[n - 1] == '\n') when[n - 1] = '\0';
      myFile << "[" << when << "] ";
    }
  }
  myFile << text;
  myFile.flush();
}

// ---- stream buffer -----------------------------------------------------------------------------------

DtOutputStreamBuffer::DtOutputStreamBuffer() = default;

DtOutputStreamBuffer::~DtOutputStreamBuffer() = default;

void DtOutputStreamBuffer::setOutputStream(DtOutputStream* stream) {
  // Pairs with the acquire loads, so a thread that sees the pointer also sees what was written to
  // the stream before it was stored.
  myStream.store(stream, std::memory_order_release);
}

// The caller must hold myMutex and have found a stream connected. With nothing pending, "a\nb"
// sends "a\n" out at once and keeps "b" under the thread's id until a newline or a flush comes.
void DtOutputStreamBuffer::append(char const* text, std::size_t count) {
  DtOutputStream* stream = myStream.load(std::memory_order_relaxed);
  auto slot = myPending.find(std::this_thread::get_id());
  std::string* pending = slot != myPending.end() ? &slot->second : nullptr;
  while (count != 0) {
    char const* newline = static_cast<char const*>(std::memchr(text, '\n', count));
    std::size_t piece = newline != nullptr ? static_cast<std::size_t>(newline - text) + 1 : count;
    if (newline != nullptr && pending == nullptr) {
      // A whole line of one insertion goes straight out.
      stream->write(std::string(text, piece), true);
    } else {
      if (pending == nullptr) pending = &myPending[std::this_thread::get_id()];
      pending->append(text, piece);
      if (newline != nullptr) {
        std::string line;
        line.swap(*pending);
        // Dropping the slot with its line means the map holds only threads with unfinished text.
        myPending.erase(std::this_thread::get_id());
        pending = nullptr;
        stream->write(line, true);
      }
    }
    text += piece;
    count -= piece;
  }
}

bool DtOutputStreamBuffer::printing() const {
  DtOutputStream const* stream = myStream.load(std::memory_order_acquire);
  return stream != nullptr && stream->okToPrint();
}

// A silent stream is the common case (debug insertions on hot paths): it is seen before the lock is taken.
DtOutputStreamBuffer::int_type DtOutputStreamBuffer::overflow(int_type c) {
  // Ignored characters are reported as accepted; returning eof would set badbit on the stream and
  // stop later output.
  if (traits_type::eq_int_type(c, traits_type::eof()) || !printing()) return traits_type::not_eof(c);
  DtScopedLock guard(myMutex, true);
  // Tested again because the level or the stream may have changed while waiting for the lock.
  if (printing()) {
    char ch = traits_type::to_char_type(c);
    append(&ch, 1);
  }
  return traits_type::not_eof(c);
}

std::streamsize DtOutputStreamBuffer::xsputn(char const* text, std::streamsize count) {
  // The full count is returned even when nothing prints, as a short count would put the stream
  // into an error state.
  if (count <= 0 || !printing()) return count;
  DtScopedLock guard(myMutex, true);
  if (printing()) append(text, static_cast<std::size_t>(count));
  return count;
}

int DtOutputStreamBuffer::sync() {
  // Without a stream, -1 makes the flush report an error to the ostream.
  if (myStream.load(std::memory_order_acquire) == nullptr) return -1;
  DtScopedLock guard(myMutex, true);
  // Only the calling thread's text is flushed, so another thread's half line is not broken up.
  // After std::endl there is usually nothing here, since the newline already sent the line.
  auto slot = myPending.find(std::this_thread::get_id());
  if (slot != myPending.end()) {
    std::string text;
    text.swap(slot->second);
    myPending.erase(slot);
    if (!text.empty()) myStream.load(std::memory_order_relaxed)->write(text, false);
  }
  return 0;
}

void DtOutputStreamBuffer::flushAllThreads() {
  DtScopedLock guard(myMutex, true);
  std::map<std::thread::id, std::string> pending;
  pending.swap(myPending);
  DtOutputStream* stream = myStream.load(std::memory_order_relaxed);
  // With no stream connected, the collected text is discarded.
  if (stream == nullptr) return;
  for (auto const& entry : pending)
    if (!entry.second.empty()) stream->write(entry.second, false);
}

// ---- stream ------------------------------------------------------------------------------------------

DtOutputStream::DtOutputStream(DtOutputStreamBuffer* buffer, int& notifyLevel, int level, DtPrinter* printer)
    : std::ostream(buffer), myBuffer(buffer), myLevel(level), myNotifyLevel(notifyLevel) {
  // A null buffer leaves the ostream base with badbit set, so insertions do nothing, but the
  // printf-style operator still writes.
  if (myBuffer != nullptr) {
    DtScopedLock guard(myConnectionMutex, true);
    myBuffer->setOutputStream(this);
  }
  // No unit buffering: a line is handed on when it ends, not piece by piece after each insertion, so that lines
  // of several threads never mix (issue 12) and a stamping file printer stamps the start of a line, not its
  // newline alone.
  if (printer != nullptr) attachPrinter(printer);
}

DtOutputStream::~DtOutputStream() {
  if (myBuffer != nullptr) {
    DtScopedLock guard(myConnectionMutex, true);
    // Flushing comes before disconnecting, because flushAllThreads needs the stream pointer to
    // deliver unfinished lines.
    myBuffer->flushAllThreads();
    myBuffer->setOutputStream(nullptr);
  }
}

void DtOutputStream::attachPrinter(DtPrinter* printer) {
  if (printer == nullptr) return;
  DtScopedLock guard(myPrintersMutex, true);
  // Each printer is listed once, so a text is not doubled. The stream does not delete printers:
  // one that dies earlier must be detached first.
  if (std::find(myPrinters.begin(), myPrinters.end(), printer) == myPrinters.end()) myPrinters.push_back(printer);
}

bool DtOutputStream::detachPrinter(DtPrinter* printer) {
  if (printer == nullptr) return false;
  DtScopedLock guard(myPrintersMutex, true);
  auto it = std::find(myPrinters.begin(), myPrinters.end(), printer);
  if (it == myPrinters.end()) return false;
  myPrinters.erase(it);
  return true;
}

void DtOutputStream::detachAllPrinters() {
  DtScopedLock guard(myPrintersMutex, true);
  myPrinters.clear();
}

void DtOutputStream::write(std::string const& text, bool lineEnd) {
  // Insertions were tested on entry, but text kept back since then is dropped here if the level
  // has fallen below the threshold.
  if (!okToPrint()) return;
  // Held during the printing, so once detachPrinter returns, no other thread is still writing to
  // that printer through this stream.
  DtScopedLock guard(myPrintersMutex, true);
  for (DtPrinter* printer : myPrinters) printer->write(text, myLevel, lineEnd);
}

void DtOutputStream::setThreshold(int level) { myLevel = level; }

int DtOutputStream::threshold() const { return myLevel; }

// The level is set by one thread (a connection manager taking its RID, a scoped change) while others print: an
// atomic read of the plain int, which its writers store atomically too (DtStoreNotifyLevel).
bool DtOutputStream::okToPrint() const { return __atomic_load_n(&myNotifyLevel, __ATOMIC_RELAXED) >= myLevel; }

void DtOutputStream::operator()(char const* format, ...) {
  if (!okToPrint()) return;
  if (myBuffer != nullptr) {
    DtScopedLock guard(myConnectionMutex, true);
    // Sends the caller's unfinished insertions first, so they come before the formatted text.
    myBuffer->pubsync();
  }
  if (format == nullptr) return;
  va_list args;
  va_start(args, format);
  std::string text = formatText(format, args);
  va_end(args);
  // The text bypasses the buffer and gets no newline of its own, so an unfinished line goes out as
  // it is.
  write(text, false);
}

// ---- process-wide streams ----------------------------------------------------------------------------
// Built before any other static object of the library, so that static initialisers elsewhere may write
// diagnostics; destroyed in the reverse order.

int DtNotifyLevel = 2;

// 101 is the lowest priority number open to programs. Objects of equal priority in one file are
// built in order of definition, so printers and buffers must stay above the streams that use them.
__attribute__((init_priority(101))) DtStdoutPrinter DtStandardOutConsole;
__attribute__((init_priority(101))) DtStderrPrinter DtStandardErrorConsole;

namespace {
__attribute__((init_priority(101))) DtOutputStreamBuffer DtInfoBuffer;
__attribute__((init_priority(101))) DtOutputStreamBuffer DtWarnBuffer;
__attribute__((init_priority(101))) DtOutputStreamBuffer DtFatalBuffer;
__attribute__((init_priority(101))) DtOutputStreamBuffer DtVerboseBuffer;
__attribute__((init_priority(101))) DtOutputStreamBuffer DtDebugBuffer;
}  // namespace

// A stream prints when the level is at least its threshold, so at the starting level 2 fatal,
// warning and info text appears while verbose and debug stay silent. All five write to standard
// output.
__attribute__((init_priority(101))) DtOutputStream DtFatal(&DtFatalBuffer, DtNotifyLevel, 0, &DtStandardOutConsole);
__attribute__((init_priority(101))) DtOutputStream DtWarn(&DtWarnBuffer, DtNotifyLevel, 1, &DtStandardOutConsole);
__attribute__((init_priority(101))) DtOutputStream DtInfo(&DtInfoBuffer, DtNotifyLevel, 2, &DtStandardOutConsole);
__attribute__((init_priority(101))) DtOutputStream DtVerbose(&DtVerboseBuffer, DtNotifyLevel, 3, &DtStandardOutConsole);
__attribute__((init_priority(101))) DtOutputStream DtDebug(&DtDebugBuffer, DtNotifyLevel, 4, &DtStandardOutConsole);

// ---- fatal errors and warnings -----------------------------------------------------------------------

void DtFatalError(char const* format, ...) {
  va_list args;
  va_start(args, format);
  fatalOutput(format, args, false);
  va_end(args);
  // Reached even when nothing was printed, as with a null format or a level below 0.
  DtAbort();
}

void DtFatalPerror(char const* format, ...) {
  va_list args;
  va_start(args, format);
  fatalOutput(format, args, true);
  va_end(args);
  DtAbort();
}

void DtFatalNetPerror(char const* format, ...) {
  va_list args;
  va_start(args, format);
  fatalOutput(format, args, true);
  va_end(args);
  DtAbort();
}

void DtWarnPerror(char const* format, ...) {
  va_list args;
  va_start(args, format);
  warnOutput(format, args);
  va_end(args);
}

void DtWarnNetPerror(char const* format, ...) {
  va_list args;
  va_start(args, format);
  warnOutput(format, args);
  va_end(args);
}

void DtSetXolbarPrinter(DtPrinter* printer) {
  DtOutputStream* streams[] = {&DtWarn, &DtInfo, &DtVerbose, &DtFatal, &DtDebug};
  for (DtOutputStream* s : streams) s->detachAllPrinters();
  // attachPrinter ignores null, so passing null leaves these five streams without a printer.
  for (DtOutputStream* s : streams) s->attachPrinter(printer);
}

void DtPrintEnvironmentVariables(DtOutputStream& out) {
  out << "DtPrintEnvironmentVariables\n";
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    // Works on a copy, so masking does not touch the environment itself. An entry such as
    // API_TOKEN=abc keeps its name and prints as API_TOKEN=********.
    std::string line(*entry);
    std::string::size_type eq = line.find('=');
    // Diagnostics must never carry credentials in the clear (issue 2).
    if (eq != std::string::npos && looksSecret(line.substr(0, eq))) line = line.substr(0, eq + 1) + "********";
    out << line << "\n";
  }
  out << "End of DtPrintEnvironmentVariables\n";
}

}  // namespace QORRti
