#include <QOR/qzutil/qzMiniDumper.h>
#include <execinfo.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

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
  // Only async-signal-safe calls: the process is in an unknown state, and no shell or helper program is
  // run, so nothing from the environment or the library paths can turn into a command.
  int const fd = STDERR_FILENO;
  char number[16];
  void* frames[theMaxFrames];
  int const count = backtrace(frames, theMaxFrames);

  writeText(fd, "Error: signal ");
  writeText(fd, decimal(signal, number));
  writeText(fd, ": Stacktrace:\n");
  // Frames 0 and 1 are this handler and the signal return.
  for (int i = 2; i < count; ++i) {
    writeText(fd, "[#");
    writeText(fd, decimal(i - 2, number));
    writeText(fd, "] ");
    backtrace_symbols_fd(&frames[i], 1, fd);
  }
  _exit(1);
}

void DtQORRtiMiniDumper::initializeAddressSpace() {
  myAddressSpaceMap.clear();
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    // start-end perms offset dev inode [path]
    std::istringstream fields(line);
    std::string range, perms, offset, dev, inode;
    if (!(fields >> range >> perms >> offset >> dev >> inode)) continue;
    std::string path;
    std::getline(fields >> std::ws, path);
    if (path.empty() || path[0] == '[') continue;
    std::string::size_type slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty()) continue;
    std::uintptr_t start = 0;
    std::istringstream(range.substr(0, range.find('-'))) >> std::hex >> start;
    myAddressSpaceMap.emplace(name, start);
  }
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

  // addr2line is run directly with an argument vector: the object path is never seen by a shell.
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

  if (output.size() > 256) output.resize(256);
  std::string::size_type end = output.find('\n');
  if (end != std::string::npos) output.resize(end);
  return output;
}

}  // namespace QORRti
