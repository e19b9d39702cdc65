#include <QOR/qzutil/qzFatal.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/createProcess__rti__.h>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

extern char** environ;

namespace {

// Closes every inherited descriptor except `keep` (-1 for none), then puts /dev/null on 0, 1 and 2 where
// they are free, so that files the program opens later never land on the standard descriptors (issue 32: a daemon's
// descriptor 2 became a client's socket). Not only 0 to 15: a daemon that kept its starter's sockets above them
// would hold their ports after the starter has ended.
void closeInheritedDescriptors(int keep) {
  struct rlimit limit;
  long last = 1024;
  if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
    last = static_cast<long>(limit.rlim_cur);
  }
  if (last > 65536) last = 65536;
  for (long fd = 0; fd < last; ++fd) {
    if (fd != keep) ::close(static_cast<int>(fd));
  }
  for (int fd = 0; fd < 3; ++fd) {
    if (fd == keep) continue;
    int null = ::open("/dev/null", O_RDWR);
    if (null >= 0 && null != fd) {
      ::dup2(null, fd);
      ::close(null);
    }
  }
}

void waitAndReport(pid_t pid) {
  int status = 0;
  pid_t done;
  do {
    done = ::waitpid(pid, &status, 0);
  } while (done < 0 && errno == EINTR);
  QORRti::DtVerbose << "Child process: " << pid << " started in background ( " << status << " )\n";
}

}  // namespace

void addArgument(std::vector<QORRti::DtString>& arguments, QORRti::DtString option, QORRti::DtString value,
                 bool quote) {
  arguments.push_back(option);
  if (value.isEmpty()) return;
  if (quote) {
    QORRti::DtString quoted("\"");
    quoted += value;
    quoted += "\"";
    arguments.push_back(quoted);
  } else {
    arguments.push_back(value);
  }
}

bool DtCreateProcess__rti__(QORRti::DtFilename const& program, QORRti::DtFilename const& workingDirectory,
                            std::vector<QORRti::DtString> const& arguments, int childFd, int parentFd,
                            DtProcessInteractivity_enum__rti__ mode, int) {
  std::string previousDir;
  {
    char buf[4096];
    if (::getcwd(buf, sizeof buf) != nullptr) previousDir = buf;
  }
  // One that cannot be entered leaves the directory as it is; the program still starts.
  if (!workingDirectory.isEmpty() && workingDirectory.exists()) (void)::chdir(workingDirectory.c_str());
  struct sigaction defaultAction, oldPipe, oldAlarm;
  std::memset(&defaultAction, 0, sizeof defaultAction);
  defaultAction.sa_handler = SIG_DFL;
  sigemptyset(&defaultAction.sa_mask);
  ::sigaction(SIGPIPE, &defaultAction, &oldPipe);
  ::sigaction(SIGALRM, &defaultAction, &oldAlarm);

  // Everything the child needs is built before the fork: after it only async-signal-safe calls follow.
  std::string path = program.c_str();
  std::vector<std::string> words;
  words.push_back(QORRti::DtFilename::stripPath(program).c_str());
  for (auto const& a : arguments) words.push_back(a.c_str());
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(&w[0]);
  argv.push_back(nullptr);
  bool daemon = mode == DtDaemonProcess__rti__ || mode == DtDetachedProcess__rti__;
  bool piped = childFd != 0 && parentFd != 0;

  bool ok = true;
  pid_t pid = ::fork();
  if (pid < 0) {
    QORRti::DtWarn << "Could not fork process" << std::endl;
    ok = false;
  } else if (pid == 0) {
    int keep = -1;
    if (piped) {
      ::close(parentFd);
      if (childFd != 2) {
        if (::dup2(childFd, 2) < 0) {
          QORRti::DtWarn << "DtCreateProcess could not dup2 the child pipe" << std::endl;
          ::close(childFd);
        }
      }
      keep = 2;
    }
    if (daemon) {
      ::setsid();
      ::signal(SIGTTOU, SIG_IGN);
      ::signal(SIGTTIN, SIG_IGN);
      ::signal(SIGTSTP, SIG_IGN);
      // A pipe handed to the child on descriptor 2 stays: it is how the program reports its start-up.
      closeInheritedDescriptors(keep);
      ::signal(SIGHUP, SIG_IGN);
      ::signal(SIGINT, SIG_IGN);
      pid_t second = ::fork();
      if (second < 0) {
        QORRti::DtWarn << "Daemon startup failed - stage 2.\n";
        ::_exit(-1);
      }
      if (second > 0) ::_exit(0);
    } else if (mode == DtBackgroundProcess__rti__) {
      ::signal(SIGHUP, SIG_IGN);
      ::signal(SIGINT, SIG_IGN);
      ::setpgid(0, 0);  // also here, so that the group exists whichever side runs first
    }
    ::execve(path.c_str(), argv.data(), environ);
    QORRti::DtFatal << "Fatal Error: Encountered error " << errno << "when  starting process " << path
                    << "\nExiting...\n";
    QORRti::DtFatal.flush();
    QORRti::DtAbort();
    ::_exit(-1);
  } else {
    if (piped) {
      ::close(childFd);
      waitAndReport(pid);
    } else if (mode == DtBackgroundProcess__rti__) {
      if (::setpgid(pid, pid) != 0 && errno != EACCES) {
        QORRti::DtWarn << "Background process " << path << " startup failed" << std::endl;
      }
    } else if (daemon) {
      waitAndReport(pid);
    }
  }
  ::sigaction(SIGPIPE, &oldPipe, nullptr);
  ::sigaction(SIGALRM, &oldAlarm, nullptr);
  if (!previousDir.empty()) (void)::chdir(previousDir.c_str());
  return ok;
}
