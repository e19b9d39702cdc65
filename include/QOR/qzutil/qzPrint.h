#pragma once

#include <QOR/qzutil/qzMutex.h>

#include <atomic>
#include <cstdint>
#include <ctime>
#include <fstream>
#include <map>
#include <ostream>
#include <streambuf>
#include <string>
#include <thread>
#include <vector>

namespace QORRti {

// The process-wide notify level: a stream of level L prints while DtNotifyLevel >= L.
extern int DtNotifyLevel;
// The level read and set atomically: for code that sets it, or reads it, while other threads may do the same.
inline int DtLoadNotifyLevel() { return __atomic_load_n(&DtNotifyLevel, __ATOMIC_RELAXED); }
inline void DtStoreNotifyLevel(int level) { __atomic_store_n(&DtNotifyLevel, level, __ATOMIC_RELAXED); }

// A sink for the text of the notify streams.
class DtPrinter {
 public:
  virtual ~DtPrinter();
  // level: that of the producing stream; lineEnd: the text ends a line (handed on at a newline).
  virtual void write(std::string const& text, int level, bool lineEnd) = 0;
};

class DtStdoutPrinter : public DtPrinter {
 public:
  ~DtStdoutPrinter() override;
  void write(std::string const& text, int level, bool lineEnd) override;

 private:
  DtMutex myMutex;
};

class DtStderrPrinter : public DtPrinter {
 public:
  ~DtStderrPrinter() override;
  void write(std::string const& text, int level, bool lineEnd) override;

 private:
  DtMutex myMutex;
};

// Writes to a log file, with optional time stamps and periodic rolling: after each rolling interval the
// file is renamed to <stem>_<n><extension> and a fresh file is started under the original name.
class DtFilePrinter : public DtPrinter {
 public:
  DtFilePrinter();
  explicit DtFilePrinter(char const* fileName);
  DtFilePrinter(DtFilePrinter const&) = delete;
  DtFilePrinter& operator=(DtFilePrinter const&) = delete;
  ~DtFilePrinter() override;

  void write(std::string const& text, int level, bool lineEnd) override;
  virtual void setPrintTimestamps(bool on);
  // Seconds between rolls; 0 turns rolling off.
  virtual void setLogRollingInterval(unsigned int seconds);
  virtual void resetFile(char const* fileName);
  virtual bool isOpen();
  virtual void cacheFilename(std::string const& fileName);

 private:
  std::string rolledName(std::uint32_t number) const;
  void roll(std::time_t now);

  DtMutex myMutex;
  bool myPrintTimestamps = false;
  std::time_t myStartTime = 0;
  std::uint32_t myRollCount = 0;
  std::uint32_t myRollingInterval = 0;
  std::string myFileName;
  std::string myStem;
  std::string myExtension;
  std::ofstream myFile;
};

class DtOutputStream;

// Has no put area: every character arrives in overflow() or xsputn(), so a silent stream drops it at once. Each
// thread assembles its own pending line, and a line goes to the printers whole when its newline arrives, so lines
// written by several threads at once never mix; a flush hands on the calling thread's partial line.
class DtOutputStreamBuffer : public std::streambuf {
 public:
  DtOutputStreamBuffer();
  ~DtOutputStreamBuffer() override;
  virtual void setOutputStream(DtOutputStream* stream);
  // Hands on the partial lines of every thread (used when the stream goes away).
  void flushAllThreads();

 protected:
  int sync() override;
  int_type overflow(int_type c) override;
  std::streamsize xsputn(char const* text, std::streamsize count) override;

 private:
  // Appends to the calling thread's pending line, handing on each completed line; the mutex is held.
  void append(char const* text, std::size_t count);
  // Whether a stream is attached and prints at the current notify level.
  bool printing() const;

  std::map<std::thread::id, std::string> myPending;
  DtMutex myMutex;
  // Read without the mutex: a silent stream drops its text before any lock.
  std::atomic<DtOutputStream*> myStream{nullptr};
};

// A notify stream: prints while the shared notify level reaches its own level, handing its text to
// every attached printer (not owned).
class DtOutputStream : public std::ostream {
 public:
  DtOutputStream(DtOutputStreamBuffer* buffer, int& notifyLevel, int level, DtPrinter* printer);
  DtOutputStream(DtOutputStream const&) = delete;
  DtOutputStream& operator=(DtOutputStream const&) = delete;
  ~DtOutputStream() override;

  virtual void attachPrinter(DtPrinter* printer);
  virtual bool detachPrinter(DtPrinter* printer);
  virtual void detachAllPrinters();
  using std::ostream::write;
  virtual void write(std::string const& text, bool lineEnd);
  virtual void setThreshold(int level);
  virtual int threshold() const;
  virtual bool okToPrint() const;
  // printf-style output, after flushing pending text; nothing is formatted while the stream is silent.
  virtual void operator()(char const* format, ...) __attribute__((format(printf, 2, 3)));

 private:
  DtOutputStreamBuffer* myBuffer;
  DtMutex myConnectionMutex;
  std::vector<DtPrinter*> myPrinters;
  DtMutex myPrintersMutex;
  int myLevel;
  int& myNotifyLevel;
};

extern DtStdoutPrinter DtStandardOutConsole;
extern DtStderrPrinter DtStandardErrorConsole;

extern DtOutputStream DtFatal;
extern DtOutputStream DtWarn;
extern DtOutputStream DtInfo;
extern DtOutputStream DtVerbose;
extern DtOutputStream DtDebug;

// "**FATAL ERROR**: " + text on DtFatal, then DtAbort() in every case.
void DtFatalError(char const* format, ...) __attribute__((format(printf, 1, 2)));
// As DtFatalError, with ": " and strerror(errno) appended.
void DtFatalPerror(char const* format, ...) __attribute__((format(printf, 1, 2)));
void DtFatalNetPerror(char const* format, ...) __attribute__((format(printf, 1, 2)));
// The text, ": " and strerror(errno) on DtWarn.
void DtWarnPerror(char const* format, ...) __attribute__((format(printf, 1, 2)));
void DtWarnNetPerror(char const* format, ...) __attribute__((format(printf, 1, 2)));

// Replaces the printers of all five notify streams by the one given (none when null).
void DtSetXolbarPrinter(DtPrinter* printer);
// Writes the process environment, one entry a line; values of names that look secret are masked.
void DtPrintEnvironmentVariables(DtOutputStream& out);

}  // namespace QORRti
