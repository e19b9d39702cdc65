// The host assistant stewardd on a host without a display, with the real dorazad program and a standard-API
// federate that ask it which connection to use, inside a private network namespace: nobody can be asked there, so
// each query is refused at once, and each component goes on as a refused one does (the dorazad on its own
// settings, the federate failing to connect with the refusal's text) instead of waiting for an answer.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/RTIambassadorFactory.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "../common/privateNetns.h"
#include "../common/tempDir.h"
#include "dorazadFederation.h"

namespace {

// bin/stewardd in a process group of its own with a bounded life, its output in a file; ended with the scope.
class Stewardd {
 public:
  explicit Stewardd(std::string log) : myLog(std::move(log)) {
    myPid = ::fork();
    if (myPid == 0) {
      ::setpgid(0, 0);
      ::alarm(150);
      if (!std::freopen(myLog.c_str(), "w", stdout)) ::_exit(98);
      ::dup2(::fileno(stdout), 2);
      std::string const program = std::string(QOR_BIN_DIR) + "/stewardd";
      ::execl(program.c_str(), "stewardd", static_cast<char*>(nullptr));
      ::_exit(99);
    }
    ::setpgid(myPid, myPid);
  }
  ~Stewardd() {
    if (myPid <= 0) return;
    ::kill(-myPid, SIGTERM);
    int status = 0;
    if (!QorTest::waitChild(myPid, status, 10.0)) ::kill(-myPid, SIGKILL);
  }
  Stewardd(Stewardd const&) = delete;
  Stewardd& operator=(Stewardd const&) = delete;
  // Waits (bounded) until the output holds the text.
  bool said(std::string const& text, double seconds) const {
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    do {
      if (output().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
  }
  std::string output() const { return QorTest::readFile(myLog); }

 private:
  std::string myLog;
  pid_t myPid = -1;
};

}  // namespace

TEST(StewarddQueryFederation, WithoutADisplayTheQueriesOfADorazadAndAFederateAreRefusedAtOnce) {
  QOR_RUN_IN_PRIVATE_NETNS({
    // A host without a display, whose components ask their assistant.
    for (char const* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "RTI_ASSISTANT_DISABLE"})
      ::unsetenv(variable);
    QorTest::TempDir dir("stewardd-query");
    Stewardd assistant(dir.file("stewardd.log"));
    ASSERT_TRUE(assistant.said("stewardd listening", 30.0)) << assistant.output();

    // The dorazad as the README starts it, on the built-in defaults: it asks which connection to serve.
    daztest::Network net;
    net.port = 4000;
    net.group = "229.7.7.7";
    net.arguments = std::vector<std::string>{};
    net.assistant = true;
    QorTest::TempDir empty("stewardd-query-dorazad");
    daztest::DorazadRun dorazad(empty, false, net);
    ASSERT_TRUE(dorazad.startedWithin(60.0)) << "the dorazad did not come up:\n"
                                             << dorazad.log() << "\nstewardd:\n"
                                             << assistant.output();
    // It comes up on its own settings; the refusal is the query's answer alone, nothing the client prints.
    EXPECT_EQ(dorazad.log().find("No connection was chosen"), std::string::npos) << dorazad.log();

    // A federate given no RID file asks too, and fails to connect with the refusal's text.
    QorTest::TempDir federateDir("stewardd-query-federate");
    auto const federate = QorTest::runInChild(
        [&] {
          if (::chdir(federateDir.path().c_str()) != 0) return 97;
          rti1516e::NullFederateAmbassador ambassador;
          auto rti = rti1516e::RTIambassadorFactory().createRTIambassador();
          try {
            rti->connect(ambassador, rti1516e::HLA_EVOKED, L"");
          } catch (rti1516e::Exception const& e) {
            std::fprintf(stderr, "connect: %ls\n", e.what().c_str());
            return 0;
          }
          return 1;
        },
        60);
    EXPECT_TRUE(federate.exited && federate.exitCode == 0) << federate.output << "\nstewardd:\n" << assistant.output();
    EXPECT_NE(federate.output.find("No connection configuration was specified."), std::string::npos)
        << federate.output;
    EXPECT_EQ(federate.output.find("Waiting for response from Steward."), std::string::npos) << federate.output;

    EXPECT_NE(assistant.output().find("No display to show the Steward on: it is not started."), std::string::npos)
        << assistant.output();
    dorazad.stop();
  });
}
