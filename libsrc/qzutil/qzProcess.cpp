#include <QOR/qzutil/qzFatal.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzUtil.h>
#include <sched.h>
#include <signal.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <string>

extern char** environ;

namespace QORRti {

int DtSelect(int count, fd_set* readSet, fd_set* writeSet, fd_set* exceptSet, double seconds) {
  struct timeval timeout;
  double whole = std::trunc(seconds);
  timeout.tv_sec = static_cast<time_t>(whole);
  timeout.tv_usec = static_cast<suseconds_t>((seconds - whole) * 1e6);
  return select(count, readSet, writeSet, exceptSet, &timeout);
}

void DtSleep(double seconds) {
  if (!(seconds > 0)) return;
  if (DtSelect(0, nullptr, nullptr, nullptr, seconds) < 0) DtWarnPerror("select");
}

void DtYield() { sched_yield(); }

namespace {

void ignore(int signal) { ::signal(signal, SIG_IGN); }

// Runs in the child: never returns.
[[noreturn]] void runChild(std::string const& program, std::vector<char*>& argv, DtProcessInteractivityMode mode) {
  if (mode == DtDaemonProcess || mode == DtDetachedProcess) {
    setsid();
    ignore(SIGTTOU);
    ignore(SIGTTIN);
    ignore(SIGTSTP);
    for (int fd = 0; fd <= 15; ++fd) close(fd);
    ignore(SIGHUP);
    ignore(SIGINT);
    pid_t second = fork();
    if (second < 0) {
      DtWarn << "Daemon startup failed - stage 2.\n";
      DtWarn.flush();
      _exit(255);
    }
    // The intermediate process ends at once; _exit keeps it from running the caller's exit handlers.
    if (second > 0) _exit(0);
  } else if (mode == DtBackgroundProcess) {
    ignore(SIGHUP);
    ignore(SIGINT);
    // Also done by the parent; doing it here too means the program never starts in the caller's group.
    setpgid(0, 0);
  }

  execve(program.c_str(), argv.data(), environ);

  int error = errno;
  DtFatal << "Fatal Error: Encountered error " << error << "when starting process " << program << "\nExiting...\n"
          << std::endl;
  DtAbort();
  // An installed abort function may return; the child must still never continue the caller's code.
  std::fflush(nullptr);
  _exit(255);
}

}  // namespace

bool DtCreateProcess(DtFilename const& program, std::vector<char*> const& args, DtProcessInteractivityMode mode) {
  if (mode != DtDaemonProcess && mode != DtDetachedProcess && mode != DtBackgroundProcess) mode = DtAttachedProcess;

  // Everything the child needs is made before the fork: allocating in the child of a threaded process is unsafe.
  std::string const fullName(program.c_str());
  std::string baseName(DtFilename::stripPath(program).c_str());
  std::vector<char*> argv;
  argv.reserve(args.size() + 2);
  argv.push_back(&baseName[0]);
  for (char* arg : args) argv.push_back(arg);
  argv.push_back(nullptr);

  struct sigaction defaultAction;
  struct sigaction oldPipe;
  struct sigaction oldAlarm;
  sigemptyset(&defaultAction.sa_mask);
  defaultAction.sa_flags = 0;
  defaultAction.sa_handler = SIG_DFL;
  sigaction(SIGPIPE, &defaultAction, &oldPipe);
  sigaction(SIGALRM, &defaultAction, &oldAlarm);

  // Output still buffered would otherwise be written twice, once by each process.
  std::fflush(nullptr);
  pid_t child = fork();
  if (child < 0) {
    DtWarn << "Could not fork process" << std::endl;
    sigaction(SIGPIPE, &oldPipe, nullptr);
    sigaction(SIGALRM, &oldAlarm, nullptr);
    return false;
  }
  if (child == 0) runChild(fullName, argv, mode);

  if (mode == DtBackgroundProcess) {
    // EACCES: the child has already run its program, after putting itself in its own group.
    if (setpgid(child, 0) != 0 && errno != EACCES)
      DtWarn << "Background process " << fullName << " startup failed" << std::endl;
  } else if (mode == DtDaemonProcess || mode == DtDetachedProcess) {
    // Reap the intermediate process we started, and no other child of the caller, whose status that caller would
    // then never see (issue 2).
    int status = 0;
    pid_t reaped;
    do {
      reaped = waitpid(child, &status, 0);
    } while (reaped < 0 && errno == EINTR);
    DtVerbose << "Child process: " << child << " started in background ( " << status << " )\n";
    DtVerbose.flush();
  }

  sigaction(SIGPIPE, &oldPipe, nullptr);
  sigaction(SIGALRM, &oldAlarm, nullptr);
  return true;
}

}  // namespace QORRti
