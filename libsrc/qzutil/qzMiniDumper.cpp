#include <QOR/qzutil/qzMiniDumper.h>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

extern char** environ;

namespace QORRti {

std::map<std::string, std::uintptr_t> DtQORRtiMiniDumper::myAddressSpaceMap;

namespace {

constexpr int theMaxFrames = 50;

// The first backtrace() loads the unwinder, which allocates: do it now, not inside a signal handler.
struct BacktraceWarmUp {
  BacktraceWarmUp() {
    void* frames[2];
    backtrace(frames, 2);
  }
} theBacktraceWarmUp;

void writeAll(int fd, char const* text, std::size_t length) {
  while (length > 0) {
    ssize_t n = write(fd, text, length);
    if (n < 0) {
      if (errno == EINTR) continue;
      return;
    }
    text += n;
    length -= static_cast<std::size_t>(n);
  }
}

void writeText(int fd, char const* text) { writeAll(fd, text, std::strlen(text)); }

// Decimal text of value into buf (at least 12 bytes); signal-safe.
char const* decimal(int value, char* buf) {
  char digits[12];
  int n = 0;
  unsigned int v = value < 0 ? 0u - static_cast<unsigned int>(value) : static_cast<unsigned int>(value);
  do {
    digits[n++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v && n < 11);
  int k = 0;
  if (value < 0) buf[k++] = '-';
  while (n > 0) buf[k++] = digits[--n];
  buf[k] = '\0';
  return buf;
}

}  // namespace

void DtQORRtiMiniDumper::installForProgram() {
  struct sigaction crash {};
  crash.sa_sigaction = &DtQORRtiMiniDumper::printCallStack;
  crash.sa_flags = SA_SIGINFO;
  sigemptyset(&crash.sa_mask);
  ::sigaction(SIGSEGV, &crash, nullptr);
  ::signal(SIGPIPE, SIG_IGN);
}

// The crash report runs in the handler of a crashed process, whose heap and locks may be broken: it uses only
// calls that are safe in a signal handler (issue 2). Helper programs are started by fork and execve, their output
// read through pipes into fixed buffers, and frame texts come from backtrace_symbols_fd; no allocation, no stdio.
namespace {

constexpr int theMaxMapped = 512;
constexpr std::size_t theLineSize = 256;  // the line buffer of the tools' output, terminator included
constexpr std::size_t theTextSize = 1024;

struct MappedObject {
  char name[theLineSize];
  std::uintptr_t start;
};
MappedObject theMapped[theMaxMapped];
int theMappedCount = 0;

// Appends text to a fixed buffer, always terminated.
void append(char* buffer, std::size_t size, std::size_t& length, char const* text) {
  while (*text != '\0' && length + 1 < size) buffer[length++] = *text++;
  buffer[length] = '\0';
}

// An address as printf's %p writes it.
void appendPointer(char* buffer, std::size_t size, std::size_t& length, std::uintptr_t value) {
  if (value == 0) {
    append(buffer, size, length, "(nil)");
    return;
  }
  char digits[2 * sizeof value + 1];
  int n = 0;
  for (; value != 0; value >>= 4) digits[n++] = "0123456789abcdef"[value & 0xF];
  append(buffer, size, length, "0x");
  while (n > 0 && length + 1 < size) buffer[length++] = digits[--n];
  buffer[length] = '\0';
}

void reap(pid_t pid) {
  int status = 0;
  while (pid > 0 && waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

// "LD_PRELOAD" taken out of this process's environment in place, so that the tools run without it.
void dropPreload() {
  if (environ == nullptr) return;
  char** kept = environ;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (std::strncmp(*entry, "LD_PRELOAD=", 11) != 0) *kept++ = *entry;
  }
  *kept = nullptr;
}

// Runs a fixed shell command line; its standard output goes to outFd when that is not -1.
pid_t startShell(char const* command, int outFd, int otherEnd) {
  pid_t pid = fork();
  if (pid != 0) return pid;
  if (outFd >= 0) dup2(outFd, STDOUT_FILENO);
  if (otherEnd >= 0) close(otherEnd);
  char sh[] = "sh";
  char dashC[] = "-c";
  char* argv[] = {sh, dashC, const_cast<char*>(command), nullptr};
  execve("/bin/sh", argv, environ);
  _exit(127);
}

// execvp without its allocations: each directory of PATH in turn.
[[noreturn]] void execFromPath(char const* program, char* const argv[]) {
  char const* path = "/usr/bin:/bin";
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    if (std::strncmp(*entry, "PATH=", 5) == 0) {
      path = *entry + 5;
      break;
    }
  }
  char candidate[theTextSize];
  for (char const* dir = path;;) {
    char const* colon = std::strchr(dir, ':');
    std::size_t const n = colon != nullptr ? static_cast<std::size_t>(colon - dir) : std::strlen(dir);
    std::size_t length = 0;
    candidate[0] = '\0';
    if (n == 0) {
      append(candidate, sizeof candidate, length, ".");
    } else {
      for (std::size_t i = 0; i < n && length + 1 < sizeof candidate; ++i) candidate[length++] = dir[i];
      candidate[length] = '\0';
    }
    append(candidate, sizeof candidate, length, "/");
    append(candidate, sizeof candidate, length, program);
    execve(candidate, argv, environ);
    if (colon == nullptr) break;
    dir = colon + 1;
  }
  _exit(127);
}

// Reads a helper's output as fgets would into a buffer of theLineSize bytes, one piece at a time: a piece ends
// after a newline or when theLineSize - 1 bytes are gathered. onLine is called with each piece.
template <typename OnLine>
void readLines(int fd, OnLine onLine) {
  char line[theLineSize];
  std::size_t length = 0;
  char chunk[512];
  for (;;) {
    ssize_t n = read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    for (ssize_t i = 0; i < n; ++i) {
      line[length++] = chunk[i];
      if (chunk[i] == '\n' || length == theLineSize - 1) {
        line[length] = '\0';
        onLine(line, length);
        length = 0;
      }
    }
  }
  if (length > 0) {
    line[length] = '\0';
    onLine(line, length);
  }
}

void fillAddressSpaceTable() {
  theMappedCount = 0;
  char command[64];
  std::size_t length = 0;
  command[0] = '\0';
  char pid[16];
  append(command, sizeof command, length, "pmap -x -q ");
  append(command, sizeof command, length, decimal(static_cast<int>(getpid()), pid));
  append(command, sizeof command, length, " 2> /dev/null | tail -n +2");
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return;
  pid_t child = startShell(command, fds[1], fds[0]);
  close(fds[1]);
  if (child > 0) {
    readLines(fds[0], [](char* line, std::size_t size) {
      // The start address leads the line; the object's name follows its last space, without the final newline.
      std::uintptr_t start = 0;
      char const* p = line;
      while (*p == ' ') ++p;
      if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) p += 2;
      for (;; ++p) {
        int digit = *p >= '0' && *p <= '9' ? *p - '0' : *p >= 'a' && *p <= 'f' ? *p - 'a' + 10
                    : *p >= 'A' && *p <= 'F'               ? *p - 'A' + 10
                                                            : -1;
        if (digit < 0) break;
        start = (start << 4) | static_cast<std::uintptr_t>(digit);
      }
      char* lastSpace = std::strrchr(line, ' ');
      if (lastSpace == nullptr) return;
      char* name = lastSpace + 1;
      std::size_t nameLength = static_cast<std::size_t>(line + size - name);
      if (nameLength > 0) name[nameLength - 1] = '\0';
      if (std::strcmp(name, "]") == 0) return;
      for (int i = 0; i < theMappedCount; ++i) {
        if (std::strcmp(theMapped[i].name, name) == 0) return;
      }
      if (theMappedCount == theMaxMapped) return;
      std::size_t copied = 0;
      theMapped[theMappedCount].name[0] = '\0';
      append(theMapped[theMappedCount].name, sizeof theMapped[theMappedCount].name, copied, name);
      theMapped[theMappedCount].start = start;
      ++theMappedCount;
    });
    reap(child);
  }
  close(fds[0]);
}

// The object path is the frame text up to the first "(" or blank; its name the part after the last "/".
void splitFrame(char const* frame, char* path, char* name, std::size_t size) {
  std::size_t length = 0;
  path[0] = '\0';
  name[0] = '\0';
  if (frame == nullptr) return;
  while (frame[length] != '\0' && frame[length] != '(' && frame[length] != ' ' && length + 1 < size) {
    path[length] = frame[length];
    ++length;
  }
  path[length] = '\0';
  char const* slash = std::strrchr(path, '/');
  std::size_t copied = 0;
  append(name, size, copied, slash != nullptr ? slash + 1 : path);
}

// addr2line's first line for the address in the object, without its last character; empty when none.
void fileInfo(char const* objPath, void const* address, char* out, std::size_t size) {
  out[0] = '\0';
  if (objPath == nullptr || objPath[0] == '\0') return;
  char addressText[32];
  std::size_t length = 0;
  addressText[0] = '\0';
  appendPointer(addressText, sizeof addressText, length, reinterpret_cast<std::uintptr_t>(address));
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return;
  pid_t child = fork();
  if (child == 0) {
    // Run with an argument vector, not a shell command line: an object path with shell syntax in it would
    // otherwise run as a command.
    dup2(fds[1], STDOUT_FILENO);
    int devNull = open("/dev/null", O_WRONLY);
    if (devNull >= 0) dup2(devNull, STDERR_FILENO);
    char program[] = "addr2line";
    char flag[] = "-e";
    char* argv[] = {program, addressText, flag, const_cast<char*>(objPath), nullptr};
    execFromPath(program, argv);
  }
  close(fds[1]);
  if (child > 0) {
    bool first = true;
    readLines(fds[0], [&](char* line, std::size_t lineLength) {
      if (!first) return;
      first = false;
      if (lineLength > 0) line[lineLength - 1] = '\0';
      std::size_t copied = 0;
      append(out, size, copied, line);
    });
    reap(child);
  }
  close(fds[0]);
}

bool unknown(char const* info) { return info[0] == '\0' || std::strcmp(info, "??:0") == 0; }

}  // namespace

void DtQORRtiMiniDumper::printCallStack(int signal, siginfo_t*, void*) {
  dropPreload();
  reap(startShell("pmap -V > /dev/null", -1, -1));
  reap(startShell("addr2line -V > /dev/null", -1, -1));

  void* frames[theMaxFrames];
  int const count = backtrace(frames, theMaxFrames);

  fillAddressSpaceTable();

  int const fd = STDERR_FILENO;
  char number[16];
  writeText(fd, "Error: signal ");
  writeText(fd, decimal(signal, number));
  writeText(fd, ": Stacktrace:\n");
  // Each frame's text is had from backtrace_symbols_fd through a pipe, one line per frame.
  int texts[2];
  bool const haveTexts = pipe2(texts, O_CLOEXEC) == 0;
  // Frames 0 and 1 are this handler and the signal return.
  for (int i = 2; i < count; ++i) {
    writeText(fd, "[#");
    writeText(fd, decimal(i - 2, number));
    writeText(fd, "] ");
    if (!haveTexts) {
      backtrace_symbols_fd(&frames[i], 1, fd);
      continue;
    }
    backtrace_symbols_fd(&frames[i], 1, texts[1]);
    char frame[theTextSize];
    std::size_t length = 0;
    for (char c; read(texts[0], &c, 1) == 1 && c != '\n';) {
      if (length + 1 < sizeof frame) frame[length++] = c;
    }
    frame[length] = '\0';
    writeText(fd, frame);
    writeText(fd, "\n");
    char objPath[theTextSize];
    char objName[theTextSize];
    splitFrame(frame, objPath, objName, sizeof objPath);
    char info[theLineSize];
    fileInfo(objPath, frames[i], info, sizeof info);
    if (unknown(info)) {
      MappedObject const* mapped = nullptr;
      for (int m = 0; m < theMappedCount && mapped == nullptr; ++m) {
        if (std::strcmp(theMapped[m].name, objName) == 0) mapped = &theMapped[m];
      }
      if (mapped == nullptr) continue;
      // A shared object's lines are found by its offset from where it was mapped.
      fileInfo(objPath, reinterpret_cast<void const*>(reinterpret_cast<std::uintptr_t>(frames[i]) - mapped->start),
               info, sizeof info);
      if (unknown(info)) continue;
    }
    writeText(fd, info);
    writeText(fd, "\n");
  }
  _exit(1);
}

void DtQORRtiMiniDumper::initializeAddressSpace() {
  fillAddressSpaceTable();
  myAddressSpaceMap.clear();
  for (int i = 0; i < theMappedCount; ++i) myAddressSpaceMap.emplace(theMapped[i].name, theMapped[i].start);
}

void DtQORRtiMiniDumper::objFileAndNameFromStack(char const* frame, std::string& objPath, std::string& objName) {
  char path[theTextSize];
  char name[theTextSize];
  splitFrame(frame, path, name, sizeof path);
  objPath = path;
  objName = name;
}

std::string DtQORRtiMiniDumper::lookupFileInfo(std::string const& objPath, void const* address) {
  char info[theLineSize];
  fileInfo(objPath.c_str(), address, info, sizeof info);
  return std::string(info);
}

}  // namespace QORRti
