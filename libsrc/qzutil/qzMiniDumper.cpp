#include <QOR/qzutil/qzMiniDumper.h>
#include <execinfo.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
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

void DtQORRtiMiniDumper::printCallStack(int signal, siginfo_t*, void*) {
  // The tools run without any preloaded library of ours.
  ::unsetenv("LD_PRELOAD");
  std::system("pmap -V > /dev/null");
  std::system("addr2line -V > /dev/null");

  void* frames[theMaxFrames];
  int const count = backtrace(frames, theMaxFrames);
  char** symbols = backtrace_symbols(frames, count);

  initializeAddressSpace();

  int const fd = STDERR_FILENO;
  char number[16];
  writeText(fd, "Error: signal ");
  writeText(fd, decimal(signal, number));
  writeText(fd, ": Stacktrace:\n");
  // Frames 0 and 1 are this handler and the signal return.
  for (int i = 2; i < count; ++i) {
    writeText(fd, "[#");
    writeText(fd, decimal(i - 2, number));
    writeText(fd, "] ");
    if (symbols == nullptr) {
      backtrace_symbols_fd(&frames[i], 1, fd);
      continue;
    }
    writeText(fd, symbols[i]);
    writeText(fd, "\n");
    std::string objPath;
    std::string objName;
    objFileAndNameFromStack(symbols[i], objPath, objName);
    std::string info = lookupFileInfo(objPath, frames[i]);
    if (info.empty() || info == "??:0") {
      auto mapped = myAddressSpaceMap.find(objName);
      if (mapped == myAddressSpaceMap.end()) continue;
      // A shared object's lines are found by its offset from where it was mapped.
      info = lookupFileInfo(
          objPath, reinterpret_cast<void const*>(reinterpret_cast<std::uintptr_t>(frames[i]) - mapped->second));
      if (info.empty() || info == "??:0") continue;
    }
    writeText(fd, info.c_str());
    writeText(fd, "\n");
  }
  _exit(1);
}

void DtQORRtiMiniDumper::initializeAddressSpace() {
  myAddressSpaceMap.clear();
  char command[64];
  std::snprintf(command, sizeof command, "pmap -x -q %i 2> /dev/null | tail -n +2", static_cast<int>(getpid()));
  FILE* pmap = ::popen(command, "r");
  if (pmap == nullptr) return;
  char line[256];
  while (std::fgets(line, sizeof line, pmap) != nullptr) {
    std::uintptr_t const start = std::strtoull(line, nullptr, 16);
    char const* lastSpace = std::strrchr(line, ' ');
    if (lastSpace == nullptr) continue;
    std::string name(lastSpace + 1);
    if (!name.empty()) name.pop_back();
    if (name == "]") continue;
    myAddressSpaceMap.emplace(name, start);
  }
  ::pclose(pmap);
}

void DtQORRtiMiniDumper::objFileAndNameFromStack(char const* frame, std::string& objPath, std::string& objName) {
  objPath.clear();
  objName.clear();
  if (!frame) return;
  std::string text(frame);
  objPath = text.substr(0, text.find_first_of("( "));
  std::string::size_type slash = objPath.find_last_of('/');
  objName = slash == std::string::npos ? objPath : objPath.substr(slash + 1);
}

std::string DtQORRtiMiniDumper::lookupFileInfo(std::string const& objPath, void const* address) {
  if (objPath.empty()) return std::string();
  char addressText[32];
  std::snprintf(addressText, sizeof addressText, "%p", address);

  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return std::string();

  // addr2line is run with an argument vector, not a shell command line: an object path with shell syntax in
  // it would otherwise run as a command.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::string program("addr2line");
  std::string flag("-e");
  std::string path(objPath);
  char* argv[] = {&program[0], addressText, &flag[0], &path[0], nullptr};
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, "addr2line", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);

  std::string output;
  if (rc == 0) {
    char buf[256];
    ssize_t n;
    while (output.size() < 256 && (n = read(pipeFds[0], buf, sizeof buf)) != 0) {
      if (n < 0) {
        if (errno == EINTR) continue;
        break;
      }
      output.append(buf, static_cast<std::size_t>(n));
    }
  }
  close(pipeFds[0]);
  if (rc == 0) {
    int status;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }

  // The first line as a 256-byte line buffer holds it, without its last character (the newline).
  std::string::size_type end = output.find('\n');
  std::string::size_type length = end == std::string::npos ? output.size() : end + 1;
  if (length > 255) length = 255;
  output.resize(length);
  if (!output.empty()) output.pop_back();
  return output;
}

}  // namespace QORRti
