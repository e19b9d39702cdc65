#pragma once

// A desktop session of the test program's own: a home, XDG directories, a runtime directory and no session bus
// or X display of the user's, made before any test runs and removed when the program ends. The programs the tests
// start inherit it, so that neither they nor Qt's dialogs meet the user's own steward, settings, locks or desktop,
// and nothing is written into the user's real home. A session whose program ended without removing it (killed at
// a time-out, or ended by a sanitizer report) is removed by the next test program that starts.

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace QorTest {

class PrivateSession {
 public:
  // A program that runs under xvfb-run keeps the display it was given (and its authority file).
  enum Display { NoDisplay, KeepDisplay };

  explicit PrivateSession(Display display = NoDisplay) {
    char const* base = std::getenv("TMPDIR");
    std::string const parent = base != nullptr && *base != '\0' ? base : "/tmp";
    removeAbandoned(parent);
    std::string pattern = parent + "/qor-session-XXXXXX";
    if (::mkdtemp(&pattern[0]) == nullptr) return;
    myRoot = pattern;
    myOwner = ::getpid();
    std::ofstream(myRoot + "/owner") << myOwner << "\n";
    std::string const home = made("home"), run = made("run");
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", made("config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", made("data").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", made("cache").c_str(), 1);
    ::setenv("XDG_STATE_HOME", made("state").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", run.c_str(), 1);
    // A bus address with nobody behind it: no session bus of the user's (its tray watcher included) is reached.
    ::setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + run + "/no-bus").c_str(), 1);
    // The assistant takes its home from the user database, not from HOME: its settings are sent here by name.
    ::setenv("RTI_ASSISTANT_HOME", (home + "/.qor/RTI/").c_str(), 1);
    for (char const* variable : {"WAYLAND_DISPLAY", "SESSION_MANAGER", "RTI_ASSISTANT_PORT", "RTI_ASSISTANT_CLIENT_PORT",
                                 "RTI_ASSISTANT_INTERFACE", "RTI_ASSISTANT_ADDRESS", "RTI_ASSISTANT_IPV6_ADDRESS"})
      ::unsetenv(variable);
    if (display == NoDisplay) {
      ::unsetenv("DISPLAY");
      ::unsetenv("XAUTHORITY");
    }
  }
  ~PrivateSession() {
    // A forked child that ends through exit() leaves the session to the program that made it.
    std::error_code ignored;
    if (!myRoot.empty() && ::getpid() == myOwner) std::filesystem::remove_all(myRoot, ignored);
  }
  PrivateSession(PrivateSession const&) = delete;
  PrivateSession& operator=(PrivateSession const&) = delete;

  std::string const& root() const { return myRoot; }

 private:
  // The sessions of this user below `parent` whose program is gone. One without an owner file is still being made,
  // or was made before owners were recorded: it is left alone.
  static void removeAbandoned(std::string const& parent) {
    std::error_code error;
    for (auto const& entry : std::filesystem::directory_iterator(parent, error)) {
      if (entry.path().filename().string().rfind("qor-session-", 0) != 0) continue;
      struct stat st {};
      if (::lstat(entry.path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) continue;
      long pid = 0;
      std::ifstream(entry.path() / "owner") >> pid;
      if (pid <= 0 || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
      std::error_code ignored;
      std::filesystem::remove_all(entry.path(), ignored);
    }
  }

  std::string made(char const* name) const {
    std::string const path = myRoot + "/" + name;
    ::mkdir(path.c_str(), 0700);
    return path;
  }

  std::string myRoot;
  pid_t myOwner = 0;
};

}  // namespace QorTest
