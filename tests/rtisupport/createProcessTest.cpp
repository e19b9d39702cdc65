/*
 * Starts real shell processes through DtCreateProcess__rti__ and checks what they inherit: working
 * directory, open descriptors, standard error and process group. Each start happens inside a
 * forked child run by runInChild, because these properties belong to the whole process and would
 * otherwise leak into other tests. The lambda's return value becomes that child's exit code, with
 * 0 for success and a different number for each failed check. The shells report back through
 * files, which readWhenThere polls, or through a pipe.
 */
#include <QOR/rtisupport/createProcess__rti__.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <sstream>

#include "notifyCapture.h"
#include "runInChild.h"

namespace {

using QORRti::DtFilename;
using QORRti::DtString;

// The file's text once it ends with the given line end (the writer may still be between two writes).
std::string readWhenThere(std::string const& path, std::string const& ending = "\n", int ms = 5000) {
  // One try per millisecond, so the default waits at least five seconds before giving up. A file
  // that does not exist yet reads as empty text, and running out of tries returns an empty string,
  // which then fails the caller's comparison.
  for (int i = 0; i < ms; ++i) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    std::string text = s.str();
    // The size is tested first because the unsigned subtraction would wrap around for a text
    // shorter than the ending.
    if (text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0)
      return text;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return "";
}

// Gives the arguments after the program name: the shell option and the script as one single
// argument, so the script needs no further quoting.
std::vector<DtString> shell(std::string const& script) { return {DtString("-c"), DtString(script.c_str())}; }

TEST(CreateProcess, AddArgumentQuotesOnlyNonEmptyValues) {
  std::vector<DtString> args;
  addArgument(args, "-a", "", true);
  addArgument(args, "-b", "x y", true);
  addArgument(args, "-c", "z", false);
  // The empty value leaves the option standing alone, so the count is 1 + 2 + 2 = 5 and the quoted
  // value sits at index 2.
  ASSERT_EQ(args.size(), 5u);
  EXPECT_STREQ(args[0].c_str(), "-a");
  EXPECT_STREQ(args[2].c_str(), "\"x y\"");
  EXPECT_STREQ(args[4].c_str(), "z");
}

TEST(CreateProcess, ForegroundRunsInTheWorkingDirectoryAndRestoresOurs) {
  QorTest::TempDir dir;
  int code = QorTest::runInChild([&] {
               std::string before = QORRti::DtGetCwd().c_str();
               // The start does not promise that the shell has finished, so the output is polled
               // for. The caller's directory is compared right after the call because it has to be
               // restored by then.
               bool ok = DtCreateProcess__rti__(DtFilename("/bin/sh"), DtFilename(dir.path().c_str()),
                                                shell("pwd > " + dir.file("out")), 0, 0, DtAttachedProcess__rti__);
               if (!ok) return 1;
               if (before != QORRti::DtGetCwd().c_str()) return 2;
               if (readWhenThere(dir.file("out")) != dir.path() + "\n") return 3;
               // A missing working directory changes nothing; the program still runs.
               ok = DtCreateProcess__rti__(DtFilename("/bin/sh"), DtFilename((dir.path() + "/none").c_str()),
                                           shell("echo ran > " + dir.file("out2")), 0, 0, DtAttachedProcess__rti__);
               if (!ok || readWhenThere(dir.file("out2")) != "ran\n") return 4;
               // One that exists but cannot be entered (a plain file) is passed over in silence: the program runs
               // in ours, and neither the change nor the change back says a word.
               std::ofstream(dir.file("plain")) << "x";
               {
                 NotifyCapture warn(QORRti::DtWarn, 1);
                 ok = DtCreateProcess__rti__(DtFilename("/bin/sh"), DtFilename(dir.file("plain").c_str()),
                                             shell("pwd > " + dir.file("out3")), 0, 0, DtAttachedProcess__rti__);
                 if (!ok || readWhenThere(dir.file("out3")) != before + "\n") return 5;
                 if (before != QORRti::DtGetCwd().c_str()) return 6;
                 if (!warn.all().empty()) return 7;
               }
               return 0;
             }).exitCode;
  EXPECT_EQ(code, 0);
}

TEST(CreateProcess, DaemonClosesInheritedDescriptorsAndWaitsForItsOwnChild) {
  QorTest::TempDir dir;
  int code =
      QorTest::runInChild([&] {
        // A child of the caller that has already ended: the start must not collect it.
        pid_t other = ::fork();
        // _exit ends the forked copy without running exit handlers or flushing buffers it shares
        // with its parent.
        if (other == 0) ::_exit(7);
        // Wait until it has ended, yet leave it to be collected.
        siginfo_t ended{};
        // WNOWAIT reports the end but leaves the child uncollected, so the later waitpid can tell
        // whether the start took it.
        if (::waitid(P_PID, static_cast<id_t>(other), &ended, WEXITED | WNOWAIT) != 0) return 11;
        int inherited = ::open("/dev/null", O_RDONLY);
        // The copy gets a known number to look for, and dup2 leaves it without the close-on-exec
        // flag, so it would reach the shell unless it is closed explicitly.
        if (inherited < 0 || ::dup2(inherited, 40) < 0) return 10;
        // The shell lists its own open descriptors, one number per line, stripped of the directory
        // part. The final word tells the reader that the list is complete.
        std::string script =
            "for f in /proc/$$/fd/*; do echo ${f##*/}; done > " + dir.file("fds") + "; echo done >> " + dir.file("fds");
        if (!DtCreateProcess__rti__(DtFilename("/bin/sh"), DtFilename(), shell(script), 0, 0, DtDaemonProcess__rti__))
          return 1;
        int status = 0;
        // If the start had waited for any child instead of its own, this one would already be gone
        // and waitpid would return -1.
        if (::waitpid(other, &status, WNOHANG) != other || WEXITSTATUS(status) != 7) return 2;
        std::string fds = readWhenThere(dir.file("fds"), "done\n");
        if (fds.find("done") == std::string::npos) return 3;
        // The newlines on both sides make this match the whole number 40 and not a part of a
        // longer one.
        if (fds.find("\n40\n") != std::string::npos) return 4;
        return 0;
      }).exitCode;
  EXPECT_EQ(code, 0);
}

TEST(CreateProcess, PipeReachesTheChildsStandardErrorAlsoAsDaemon) {
  for (auto mode : {DtAttachedProcess__rti__, DtDaemonProcess__rti__}) {
    int code = QorTest::runInChild([&] {
                 int fds[2];
                 if (::pipe(fds) != 0) return 10;
                 // The write end is passed first, then the read end. The script writes to standard
                 // error, which must be the pipe.
                 if (!DtCreateProcess__rti__(DtFilename("/bin/sh"), DtFilename(), shell("echo started >&2"), fds[1],
                                             fds[0], mode))
                   return 1;
                 // The loop below ends when read returns 0, which happens once no process holds
                 // the write end. The test does not close its own copy, so it depends on the start
                 // having done so; otherwise read would block.
                 std::string got;
                 char buf[64];
                 ssize_t n;
                 while ((n = ::read(fds[0], buf, sizeof buf)) > 0) got.append(buf, static_cast<std::size_t>(n));
                 return got == "started\n" ? 0 : 2;
               }).exitCode;
    EXPECT_EQ(code, 0) << "mode " << mode;
  }
}

// Only a pipe that could not be put on descriptor 2 is closed in the child: a program not made a daemon keeps the
// pipe's own descriptor as well.
TEST(CreateProcess, ForegroundChildKeepsThePipesOwnDescriptor) {
  int code = QorTest::runInChild([&] {
               int fds[2];
               if (::pipe(fds) != 0) return 10;
               // The shell looks for the descriptor under its original number and answers through
               // standard error, which is the same pipe.
               std::string const script = "if [ -e /proc/$$/fd/" + std::to_string(fds[1]) +
                                          " ]; then echo kept >&2; else echo closed >&2; fi";
               if (!DtCreateProcess__rti__(DtFilename("/bin/sh"), DtFilename(), shell(script), fds[1], fds[0],
                                           DtAttachedProcess__rti__))
                 return 1;
               std::string got;
               char buf[64];
               ssize_t n;
               while ((n = ::read(fds[0], buf, sizeof buf)) > 0) got.append(buf, static_cast<std::size_t>(n));
               return got == "kept\n" ? 0 : 2;
             }).exitCode;
  EXPECT_EQ(code, 0);
}

TEST(CreateProcess, UnrunnableProgramEndsTheChildButTheStartSucceeds) {
  int code = QorTest::runInChild([&] {
               // The program is looked up in the new process after the start has returned success,
               // so the failure shows in the child's exit status and not in the result here.
               if (!DtCreateProcess__rti__(DtFilename("/nonexistent/program"), DtFilename(), {}, 0, 0,
                                           DtAttachedProcess__rti__))
                 return 1;
               int status = 0;
               if (::wait(&status) < 0) return 2;
               // The exit status has a meaning only after a normal exit, so that is tested first;
               // death by a signal gives 3.
               return WIFEXITED(status) && WEXITSTATUS(status) != 0 ? 0 : 3;
             }).exitCode;
  EXPECT_EQ(code, 0);
}

TEST(CreateProcess, BackgroundChildLeadsItsOwnGroup) {
  QorTest::TempDir dir;
  int code = QorTest::runInChild([&] {
               // Field 5 of /proc/<pid>/stat is the process group.
               std::string script = "set -- $(cut -d' ' -f5 /proc/$$/stat); echo \"$1 $$\" > " + dir.file("g");
               if (!DtCreateProcess__rti__(DtFilename("/bin/sh"), DtFilename(), shell(script), 0, 0,
                                           DtBackgroundProcess__rti__))
                 return 1;
               std::string text = readWhenThere(dir.file("g"));
               std::istringstream in(text);
               // The two start values differ, so an empty text after a timeout cannot pass as a
               // match. Equal numbers mean that the shell is the leader of its process group.
               long group = 0, pid = -1;
               in >> group >> pid;
               ::wait(nullptr);
               return group == pid ? 0 : 2;
             }).exitCode;
  EXPECT_EQ(code, 0);
}

}  // namespace
