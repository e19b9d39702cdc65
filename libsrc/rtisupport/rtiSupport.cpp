#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzUtil.h>
#include <QOR/rtisupport/rtiSupport.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <boost/random/mersenne_twister.hpp>
#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/uuid.hpp>
#include <boost/uuid/uuid_io.hpp>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <memory>
#include <new>

using QORRti::DtFilename;
using QORRti::DtString;

namespace {

// Longest search-path entry or candidate path (terminator excluded); longer ones are skipped, never cut.
constexpr std::size_t theMaxSearchPathText = 511;

bool readSelfExe(std::string& out) {
  char buf[1024];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return false;
  out.assign(buf, static_cast<std::size_t>(n));
  return true;
}

// The absolute path of the object that maps `address`, from the process's own map. The loader's name of a library
// found through a relative search-path entry is relative to the working directory of that moment, which says
// nothing about where the installation is.
bool mappedObjectPath(void const* address, std::string& out) {
  std::ifstream maps("/proc/self/maps");
  auto const at = reinterpret_cast<std::uintptr_t>(address);
  std::string line;
  while (std::getline(maps, line)) {
    unsigned long long start = 0, end = 0;
    if (std::sscanf(line.c_str(), "%llx-%llx", &start, &end) != 2 || at < start || at >= end) continue;
    std::size_t const slash = line.find('/');
    if (slash == std::string::npos) return false;
    out = line.substr(slash);
    return true;
  }
  return false;
}

}  // namespace

DtString DtRtiSearchPathList(DtFilename const& fileName, DtString const& searchPath) {
  DtFilename suffix(fileName);
  if (!suffix.absolute()) {
    // "/" + name, as prepend would join it below an empty root.
    DtString joined("/");
    joined += fileName;
    suffix = joined;
  }
  std::string list;
  if (!searchPath.isEmpty()) {
    list = searchPath.c_str();
  } else {
    char const* ld = std::getenv("LD_LIBRARY_PATH");
    char const* path = std::getenv("PATH");
    list = std::string(ld ? ld : "") + ":" + (path ? path : "");
  }
  std::size_t start = 0;
  while (start <= list.size()) {
    std::size_t end = list.find(':', start);
    if (end == std::string::npos) end = list.size();
    std::string entry = list.substr(start, end - start);
    start = end + 1;
    // A relative entry names a place below whatever the working directory is, never where the installation is: a
    // helper program or plug-in found there is whatever that directory holds (code run from an unchecked place).
    if (entry.empty() || entry[0] != '/' || entry.size() > theMaxSearchPathText) continue;
    std::string candidate = entry + suffix.c_str();
    if (candidate.size() > theMaxSearchPathText) continue;
    if (FILE* f = std::fopen(candidate.c_str(), "rb")) {
      std::fclose(f);
      return DtString(entry.c_str());
    }
  }
  return DtString();
}

DtString DtRtiLibPath(DtString const& searchPath) {
  Dl_info info;
  std::memset(&info, 0, sizeof info);
  if (::dladdr(reinterpret_cast<void*>(&DtRtiLibPath), &info) != 0 && info.dli_fname != nullptr) {
    DtFilename dir(info.dli_fname);
    std::string mapped;
    if (!dir.absolute() && mappedObjectPath(reinterpret_cast<void*>(&DtRtiLibPath), mapped)) dir = mapped.c_str();
    if (dir.absolute()) {
      dir.stripFilename();
      return dir;
    }
  }
  return DtRtiSearchPathList(DtFilename("librtisupport.so"), searchPath);
}

bool DtLocateConfigFile(DtFilename const& name, DtFilename& located) {
  if (name.isEmpty()) return false;
  if (name.exists()) {
    located = name;
    return true;
  }
  char const* config = std::getenv("RTI_CONFIG");
  if (config == nullptr) return false;
  DtString candidate(config);
  candidate += "/";
  if (name.absolute()) {
    candidate += DtFilename::stripPath(name);
  } else {
    candidate += name;
  }
  DtFilename path(candidate);
  if (!path.exists()) return false;
  located = path;
  return true;
}

DtString& DtMakeFileNameUnique(DtString& name) {
  DtFilename file(name);
  DtString extension = file.extension();
  std::string stem = file.c_str();
  if (!extension.isEmpty()) stem.resize(stem.size() - static_cast<std::size_t>(extension.size()) - 1);
  DtString process = DtGetProcessName();
  boost::uuids::basic_random_generator<boost::mt19937> generator;
  std::string uuid = boost::uuids::to_string(generator());
  // Built without a fixed-size buffer so that a long name is never cut.
  std::string result = stem + "_" + process.c_str() + "_" + std::to_string(QORRti::DtGetPid()) + "_" + uuid;
  if (!extension.isEmpty()) result += std::string(".") + extension.c_str();
  name = result.c_str();
  return name;
}

DtFilename& DtResolveAbsoluteFileLocation(DtString const& directory, DtString const& name, DtFilename& result) {
  DtFilename file(name);
  if (file.absolute()) {
    result = file;
    return result;
  }
  DtFilename dir(directory);
  if (dir.relative()) {
    DtFilename cwd(QORRti::DtGetCwd());
    cwd.append(dir);
    dir = cwd;
  }
  dir.append(file);
  result = dir;
  return result;
}

DtFilename& DtMakeLogFilePath(DtString const& directory, DtString const& name, bool makeUnique, DtFilename& result) {
  DtString copy(name);
  if (makeUnique) DtMakeFileNameUnique(copy);
  return DtResolveAbsoluteFileLocation(directory, copy, result);
}

DtString DtGetProcessName() {
  std::string exe;
  if (!readSelfExe(exe)) return DtString("unknown");
  return DtFilename::stripPath(DtFilename(exe.c_str()));
}

bool DtReadFile(FILE* file, char** buffer, unsigned int* length) {
  *buffer = nullptr;
  *length = 0;
  // No open file: nothing can be read (rewinding it would crash).
  if (file == nullptr) {
    QORRti::DtWarn << "DtFedFileTransport::readFile: Error reading file.\n";
    return false;
  }
  std::rewind(file);
  std::size_t capacity = 1024;
  std::unique_ptr<char[]> data(new (std::nothrow) char[capacity]);
  if (!data) {
    QORRti::DtWarn << "DtFedFileTransport::readFile: Failed to allocate file buffer\n";
    return false;
  }
  std::size_t content = 0;
  for (;;) {
    if (content == capacity) {
      // The length is returned in 32 bits: a larger file cannot be handed over whole.
      std::unique_ptr<char[]> grown(capacity <= UINT_MAX / 2 ? new (std::nothrow) char[capacity * 2] : nullptr);
      if (!grown) {
        QORRti::DtWarn << "DtFedFileTransport::readFile: Failed to allocate file buffer\n";
        return false;
      }
      std::memcpy(grown.get(), data.get(), content);
      data = std::move(grown);
      capacity *= 2;
    }
    std::size_t const want = std::min<std::size_t>(1024, capacity - content);
    std::size_t const got = std::fread(data.get() + content, 1, want, file);
    // A read error fails also when it returned nothing: the file would be handed over cut short as if whole.
    if (std::ferror(file)) {
      QORRti::DtWarn << "DtFedFileTransport::readFile: Error reading file.\n";
      return false;
    }
    if (got == 0) break;
    content += got;
  }
  *buffer = data.release();
  *length = static_cast<unsigned int>(content);
  return true;
}

extern "C" std::string DtQorRtiVersion() {
  return std::string("4.6.1 HLA 1.3") + " " + QORRti::DtOperatingSystem() + " " + QORRti::DtCompiler();
}

QORRti::DtException const& DtInitialException(QORRti::DtException const& e) {
  QORRti::DtException const* current = &e;
  while (QORRti::DtException const* cause = current->lastException()) current = cause;
  return *current;
}

unsigned int DtBitsRequiredToRepresent(unsigned long value) {
  if (value == 0) return 1;
  return static_cast<unsigned int>(std::floor(std::log10(static_cast<double>(value)) / 0.3010299956639812)) + 1;
}

void DtSetNotifyLevel(unsigned int level) { QORRti::DtStoreNotifyLevel(static_cast<int>(level)); }

QORRti::DtOutputStream& DtRtiOutputStream(QORRti::DtNotifyLevelType level) {
  switch (level) {
    case 0:
      return QORRti::DtFatal;
    case 1:
      return QORRti::DtWarn;
    case 2:
      return QORRti::DtInfo;
    case 3:
      return QORRti::DtVerbose;
    default:
      return QORRti::DtDebug;
  }
}

void DtRtiAttachNotificationPrinter(QORRti::DtNotifyLevelType, QORRti::DtPrinter*) {}
void DtRtiDetachNotificationPrinter(QORRti::DtNotifyLevelType, QORRti::DtPrinter*) {}

bool changeAssistantStartup(DtStewardStartupRequest) { return false; }
bool removeAssistantStartup() { return false; }
void queryAssistantStartup(bool&, bool&) {}

DtString timeString() {
  std::time_t now = std::time(nullptr);
  std::tm local;
  localtime_r(&now, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%H:%M:%S", &local);
  return DtString(buf);
}

DtString timeString(QORRti::DtClock const& clock) {
  DtString result(clock.elapsedRealTime());
  result += " - ";
  result += DtString(clock.absRealTime());
  result += " - ";
  result += timeString();
  return result;
}

void writeMessageToStdErrPipe(DtString const& text) {
  std::cerr << text.c_str();
  std::cerr.flush();
  std::fflush(stderr);
  // Ending the pipe by putting /dev/null on descriptor 2 keeps 2 taken, so a later open cannot land there
  // and receive what the process still writes to standard error (issue 32: the hubrelay's descriptor 2 became a
  // client's socket).
  int null = ::open("/dev/null", O_WRONLY);
  if (null >= 0) {
    ::dup2(null, 2);
    if (null != 2) ::close(null);
  } else {
    ::close(2);
  }
}

int DtKBHit() {
  int waiting = 0;
  if (::ioctl(0, FIONREAD, &waiting) != 0) return 0;
  return waiting;
}

int DtGetKey() {
  termios saved;
  bool haveTerm = ::tcgetattr(0, &saved) == 0;
  if (haveTerm) {
    termios raw = saved;
    raw.c_lflag &= static_cast<tcflag_t>(~(ECHO | ICANON));
    raw.c_cc[VMIN] = 0;
    ::tcsetattr(0, TCSANOW, &raw);
  }
  // One byte straight from the descriptor: stdio would take the keys behind it into its buffer, where DtKBHit no
  // longer sees them and DtNonBlockingPollInputLine would leave them unread.
  unsigned char c = 0;
  ssize_t n = ::read(0, &c, 1);
  if (haveTerm) ::tcsetattr(0, TCSANOW, &saved);
  return n == 1 ? static_cast<int>(c) : EOF;
}

bool DtNonBlockingPollInputLine(DtString& line) {
  while (DtKBHit() > 0) {
    int key = DtGetKey();
    if (key == EOF) break;
    if (key == 8) {
      std::string text = line.c_str();
      if (!text.empty()) text.pop_back();
      line = text.c_str();
      std::cout << "\n" << line.c_str();
    } else if (key == 10 || key == 13) {
      std::cout.flush();
      return true;
    } else {
      char c[2] = {static_cast<char>(key), 0};
      line += c;
      std::cout << c;
    }
    std::cout.flush();
  }
  return false;
}
