// Synchronization points through the dorazad program and its hubrelay, between three federates written to the
// standard API, each in a process of its own, inside a private network namespace.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "privateNetns.h"
#include "runInChild.h"
#include "tempDir.h"
#include "dorazadFederation.h"

namespace {

using namespace daztest;

std::wstring wide(std::string const& text) { return std::wstring(text.begin(), text.end()); }
std::string narrow(std::wstring const& text) {
  std::string out;
  for (wchar_t c : text) out += static_cast<char>(c);
  return out;
}

// The local number a handle carries in its encoded form.
unsigned long localNumber(rti1516e::FederateHandle const& handle) {
  rti1516e::VariableLengthData const encoded = handle.encode();
  auto const* bytes = static_cast<unsigned char const*>(encoded.data());
  unsigned long number = 0;
  for (std::size_t i = 0; i < encoded.size(); ++i) number = (number << 8) | bytes[i];
  return number;
}

// Tells each synchronization point callback as one line: "announce P tag", "succeeded P", "failed P reason",
// "synchronized P {2,3}" (local numbers in order; "-" stands for an empty tag).
class SyncTeller : public rti1516e::NullFederateAmbassador {
 public:
  explicit SyncTeller(int fd) : myFd(fd) {}
  void tell(std::string const& line) const { (void)!::write(myFd, (line + "\n").data(), line.size() + 1); }
  void synchronizationPointRegistrationSucceeded(std::wstring const& label) override {
    tell("succeeded " + narrow(label));
  }
  void synchronizationPointRegistrationFailed(std::wstring const& label,
                                              rti1516e::SynchronizationPointFailureReason reason) override {
    tell("failed " + narrow(label) + " " +
         (reason == rti1516e::SYNCHRONIZATION_SET_MEMBER_NOT_JOINED ? "MEMBER_NOT_JOINED" : "LABEL_NOT_UNIQUE"));
  }
  void announceSynchronizationPoint(std::wstring const& label, rti1516e::VariableLengthData const& tag) override {
    std::string const text(static_cast<char const*>(tag.data()), tag.size());
    tell("announce " + narrow(label) + " " + (text.empty() ? "-" : text));
  }
  void federationSynchronized(std::wstring const& label, rti1516e::FederateHandleSet const& failed) override {
    std::vector<unsigned long> numbers;
    for (auto const& handle : failed) numbers.push_back(localNumber(handle));
    std::sort(numbers.begin(), numbers.end());
    std::string list;
    for (unsigned long n : numbers) list += (list.empty() ? "" : ",") + std::to_string(n);
    tell("synchronized " + narrow(label) + " {" + list + "}");
  }

 private:
  int myFd;
};

// One federate of the federation "Meet" in a process of its own. It obeys text commands ("register L tag",
// "registerSet L 1,2", "achieve L 0|1", "quit") and answers each with "done <command>" or "error <command>
// <exception>"; its callbacks come as the lines of SyncTeller. The first federate creates the federation. Extra
// settings (RID expressions) follow the shared ones.
class SyncFederate {
 public:
  SyncFederate(std::string const& name, std::string const& log, std::string const& extra = "") : myExtra(extra) {
    if (::pipe(myEvents) != 0 || ::pipe(myCommands) != 0) return;
    myPid = ::fork();
    if (myPid == 0) {
      ::alarm(90);
      std::FILE* out = std::freopen(log.c_str(), "w", stdout);
      if (out) ::dup2(::fileno(stdout), 2);
      // Nothing may leave the child but its exit code: it would run on in the test's own code.
      int code = 1;
      try {
        code = run(name);
      } catch (rti1516e::Exception const& e) {
        std::fprintf(stderr, "federate %s: %s\n", name.c_str(), narrow(e.what()).c_str());
      } catch (...) {
      }
      std::fflush(nullptr);
      ::_exit(code);
    }
    ::close(myEvents[1]);
    ::close(myCommands[0]);
    if (await("joined", 30.0)) {
      std::string const& line =
          *std::find_if(mySeen.begin(), mySeen.end(), [](std::string const& l) { return l.rfind("joined ", 0) == 0; });
      number = std::stoul(line.substr(7));
    }
  }
  ~SyncFederate() {
    if (myPid <= 0) return;
    ::kill(myPid, SIGKILL);
    int status = 0;
    QorTest::waitChild(myPid, status, 5.0);
  }
  SyncFederate(SyncFederate const&) = delete;
  SyncFederate& operator=(SyncFederate const&) = delete;

  void command(std::string const& line) { (void)!::write(myCommands[1], (line + "\n").data(), line.size() + 1); }
  // True once a line that begins with the text has come, within the bound.
  bool await(std::string const& text, double seconds = 20.0) {
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
      for (std::string const& line : mySeen)
        if (line.rfind(text, 0) == 0) return true;
      auto const now = std::chrono::steady_clock::now();
      if (now >= deadline) return false;
      pump(static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count()) + 1);
    }
  }
  // The lines that came so far, after reading for the given time.
  std::vector<std::string> const& seen(double seconds = 0.0) {
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    do pump(10);
    while (std::chrono::steady_clock::now() < deadline);
    return mySeen;
  }
  // How many lines so far begin with the text.
  long count(std::string const& text) {
    seen();
    return std::count_if(mySeen.begin(), mySeen.end(), [&](std::string const& l) { return l.rfind(text, 0) == 0; });
  }
  std::string transcript() {
    std::string all;
    for (std::string const& line : seen()) all += "  " + line + "\n";
    return all;
  }
  // Resigns, destroys the federation when it is the last, and ends; its exit code or -1.
  int quit() {
    if (myPid <= 0) return myExitCode;
    command("quit");
    int status = 0;
    bool const ended = QorTest::waitChild(myPid, status, 20.0);
    if (ended) myPid = -1;
    myExitCode = ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return myExitCode;
  }

  unsigned long number = 0;

 private:
  void pump(int millis) {
    pollfd wait{myEvents[0], POLLIN, 0};
    if (::poll(&wait, 1, std::min(millis, 100)) != 1) return;
    char buffer[512];
    ssize_t const n = ::read(myEvents[0], buffer, sizeof buffer);
    if (n <= 0) return;
    myPartial.append(buffer, static_cast<std::size_t>(n));
    for (std::size_t end; (end = myPartial.find('\n')) != std::string::npos; myPartial.erase(0, end + 1))
      mySeen.push_back(myPartial.substr(0, end));
  }

  // In the child: the federate itself, with only the standard API.
  int run(std::string const& name) {
    SyncTeller federate(myEvents[1]);
    auto rti = connected(federate, false, myExtra);
    try {
      rti->createFederationExecution(L"Meet", theVehicles);
    } catch (rti1516e::FederationExecutionAlreadyExists const&) {
    }
    rti1516e::FederateHandle const self = rti->joinFederationExecution(wide(name), L"Walker", L"Meet", {theVehicles});
    federate.tell("joined " + std::to_string(localNumber(self)));
    std::string pending;
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(80);
    while (std::chrono::steady_clock::now() < deadline) {
      rti->evokeMultipleCallbacks(0.01, 0.02);
      pollfd wait{myCommands[0], POLLIN, 0};
      if (::poll(&wait, 1, 0) != 1) continue;
      char buffer[256];
      ssize_t const n = ::read(myCommands[0], buffer, sizeof buffer);
      if (n <= 0) return 2;
      pending.append(buffer, static_cast<std::size_t>(n));
      for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
        std::string const line = pending.substr(0, end);
        if (line == "quit") {
          rti->resignFederationExecution(rti1516e::NO_ACTION);
          try {
            rti->destroyFederationExecution(L"Meet");
          } catch (rti1516e::FederatesCurrentlyJoined const&) {
          }
          rti->disconnect();
          return 0;
        }
        try {
          obey(*rti, line);
          federate.tell("done " + line);
        } catch (rti1516e::Exception const& e) {
          std::string const what = narrow(e.what());
          federate.tell("error " + line + " " + what.substr(0, what.find(' ')));
        }
      }
    }
    return 3;
  }

  static void obey(rti1516e::RTIambassador& rti, std::string const& line) {
    std::istringstream words(line);
    std::string verb, label, argument;
    words >> verb >> label >> argument;
    if (verb == "register") {
      rti1516e::VariableLengthData const tag = argument == "-"
                                                   ? rti1516e::VariableLengthData()
                                                   : rti1516e::VariableLengthData(argument.data(), argument.size());
      rti.registerFederationSynchronizationPoint(wide(label), tag);
    } else if (verb == "registerSet") {
      // Handles of this federation from their local numbers, through their encoded form.
      rti1516e::FederateHandleSet federates;
      std::istringstream numbers(argument);
      for (std::string number; std::getline(numbers, number, ',');) {
        unsigned long const n = std::stoul(number);
        unsigned char const bytes[4] = {static_cast<unsigned char>(n >> 24), static_cast<unsigned char>(n >> 16),
                                        static_cast<unsigned char>(n >> 8), static_cast<unsigned char>(n)};
        federates.insert(rti.decodeFederateHandle(rti1516e::VariableLengthData(bytes, 4)));
      }
      rti.registerFederationSynchronizationPoint(wide(label), rti1516e::VariableLengthData(), federates);
    } else if (verb == "achieve") {
      rti.synchronizationPointAchieved(wide(label), argument == "1");
    }
  }

  std::string myExtra;
  int myEvents[2] = {-1, -1};
  int myCommands[2] = {-1, -1};
  pid_t myPid = -1;
  int myExitCode = -1;
  std::string myPartial;
  std::vector<std::string> mySeen;
};

// The dorazad with its hubrelay, and the federates that meet through it; the federates go first.
class Meeting {
 public:
  explicit Meeting(char const* name, std::string extra = "") : dir(name), dorazad(dir), myExtra(std::move(extra)) {
    // A federate that died must fail the test through its missing answers, not end it by a write to its pipe.
    ::signal(SIGPIPE, SIG_IGN);
  }
  bool ready() const { return dorazad.forwarderStarted() && dorazad.ready(); }
  SyncFederate& join(std::string const& name) {
    myFederates.push_back(std::make_unique<SyncFederate>(name, log(name), myExtra));
    return *myFederates.back();
  }
  // Joins them one after the other; true when each joined.
  bool joinAll(std::initializer_list<char const*> names) {
    for (char const* name : names)
      if (join(name).number == 0) return false;
    return true;
  }
  SyncFederate& operator[](std::size_t index) { return *myFederates.at(index); }
  std::string log(std::string const& name) const { return dir.file(name + ".log"); }
  // The federates leave in the reverse order of their joining, the last destroying the federation; true when
  // each ended well.
  bool allQuit() {
    bool well = true;
    for (auto federate = myFederates.rbegin(); federate != myFederates.rend(); ++federate)
      well = (*federate)->quit() == 0 && well;
    return well;
  }

  QorTest::TempDir dir;
  DorazadRun dorazad;

 private:
  std::string myExtra;
  std::vector<std::unique_ptr<SyncFederate>> myFederates;
};

// What a federate wrote that reports a synchronization point message it could not place.
bool warnedOfAnUnknownKind(std::string const& log) {
  return QorTest::readFile(log).find("Synchronization Point Message kind used is not defined") != std::string::npos;
}

// The same in the processing model with a receive thread (1) and in the one that queues the callbacks for the
// federate's thread (2).
class SyncPointFederationModels : public ::testing::TestWithParam<int> {};

TEST_P(SyncPointFederationModels, RegistrationOutcomesAndSynchronizationWithAnUnsuccessfulFederate) {
  std::string const model = "(setqb RTI_processingModel " + std::to_string(GetParam()) + ")\n";
  QOR_RUN_IN_PRIVATE_NETNS({
    Meeting meeting("sync-fed", model);
    ASSERT_TRUE(meeting.ready()) << "the dorazad or its hubrelay did not start";
    ASSERT_TRUE(meeting.joinAll({"A", "B", "C"})) << "a federate did not join\n" << meeting.dorazad.stop();
    SyncFederate &a = meeting[0], &b = meeting[1], &c = meeting[2];
    SyncFederate* const all[] = {&a, &b, &c};
    std::string const na = std::to_string(a.number);

    // Success: the registering federate is told, then every federate gets the announcement with the tag.
    a.command("register P go");
    EXPECT_TRUE(a.await("succeeded P")) << a.transcript();
    for (SyncFederate* f : all) EXPECT_TRUE(f->await("announce P go")) << f->transcript();
    EXPECT_EQ(0, b.count("succeeded")) << "only the registering federate hears of its success";

    // A label in use that C never saw announced: the dorazad refuses it. One announced here is refused by the
    // federate's own RTI component, for the same reason.
    a.command("registerSet D " + na);
    EXPECT_TRUE(a.await("announce D -")) << a.transcript();
    c.command("register D -");
    EXPECT_TRUE(c.await("failed D LABEL_NOT_UNIQUE")) << c.transcript();
    b.command("register P again");
    EXPECT_TRUE(b.await("failed P LABEL_NOT_UNIQUE")) << b.transcript();

    // A set that names a federate that is not a member.
    a.command("registerSet Q " + na + ",99");
    EXPECT_TRUE(a.await("failed Q MEMBER_NOT_JOINED")) << a.transcript();

    // The federation is synchronized once all three have achieved the point; B's failure is told to all.
    a.command("achieve P 1");
    b.command("achieve P 0");
    EXPECT_TRUE(a.await("done achieve P 1"));
    EXPECT_TRUE(b.await("done achieve P 0"));
    c.seen(0.5);
    for (SyncFederate* f : all) EXPECT_EQ(0, f->count("synchronized P")) << "C has not achieved P yet";
    c.command("achieve P 1");
    std::string const failed = "synchronized P {" + std::to_string(b.number) + "}";
    for (SyncFederate* f : all) EXPECT_TRUE(f->await(failed)) << f->transcript();

    // Nothing more: no announcement of a refused point, one announcement and one synchronization per federate.
    for (SyncFederate* f : all) {
      f->seen(0.3);
      EXPECT_EQ(0, f->count("announce Q")) << f->transcript();
      EXPECT_EQ(1, f->count("announce P")) << f->transcript();
      EXPECT_EQ(1, f->count("synchronized P")) << f->transcript();
    }
    EXPECT_EQ(0, b.count("announce D")) << "D is A's alone";
    c.command("achieve P 1");
    EXPECT_TRUE(c.await("error achieve P 1 SynchronizationPointLabelNotAnnounced")) << c.transcript();

    EXPECT_TRUE(meeting.allQuit());
    for (char const* name : {"A", "B", "C"})
      EXPECT_FALSE(warnedOfAnUnknownKind(meeting.log(name))) << QorTest::readFile(meeting.log(name));
  });
}

INSTANTIATE_TEST_SUITE_P(ProcessingModels, SyncPointFederationModels, ::testing::Values(1, 2));

TEST(SyncPointFederation, APointForASubsetIsAnnouncedToAndSynchronizesOnlyThatSubset) {
  QOR_RUN_IN_PRIVATE_NETNS({
    Meeting meeting("sync-subset");
    ASSERT_TRUE(meeting.ready()) << "the dorazad or its hubrelay did not start";
    ASSERT_TRUE(meeting.joinAll({"A", "B", "C"})) << "a federate did not join\n" << meeting.dorazad.stop();
    SyncFederate &a = meeting[0], &b = meeting[1], &c = meeting[2];

    // C registers a point for A and B only.
    c.command("registerSet S " + std::to_string(a.number) + "," + std::to_string(b.number));
    EXPECT_TRUE(c.await("succeeded S")) << c.transcript();
    EXPECT_TRUE(a.await("announce S -")) << a.transcript();
    EXPECT_TRUE(b.await("announce S -")) << b.transcript();
    a.command("achieve S 1");
    b.command("achieve S 1");
    EXPECT_TRUE(a.await("synchronized S {}")) << a.transcript();
    EXPECT_TRUE(b.await("synchronized S {}")) << b.transcript();
    c.seen(0.5);
    EXPECT_EQ(0, c.count("announce S")) << c.transcript();
    EXPECT_EQ(0, c.count("synchronized S")) << c.transcript();
    c.command("achieve S 1");
    EXPECT_TRUE(c.await("error achieve S 1 SynchronizationPointLabelNotAnnounced")) << c.transcript();

    EXPECT_TRUE(meeting.allQuit());
  });
}

TEST(SyncPointFederation, AFederateJoiningWhileAPointIsPendingIsAwaitedAndOneLeavingIsNot) {
  QOR_RUN_IN_PRIVATE_NETNS({
    Meeting meeting("sync-late");
    ASSERT_TRUE(meeting.ready()) << "the dorazad or its hubrelay did not start";
    ASSERT_TRUE(meeting.joinAll({"A", "B"})) << "a federate did not join\n" << meeting.dorazad.stop();
    SyncFederate &a = meeting[0], &b = meeting[1];

    a.command("register L late");
    EXPECT_TRUE(a.await("announce L late")) << a.transcript();
    EXPECT_TRUE(b.await("announce L late")) << b.transcript();
    a.command("achieve L 1");
    EXPECT_TRUE(a.await("done achieve L 1"));

    SyncFederate& c = meeting.join("C");
    ASSERT_NE(0u, c.number);
    EXPECT_TRUE(c.await("announce L late")) << "the joiner is announced the open point\n" << c.transcript();
    b.command("achieve L 1");
    EXPECT_TRUE(b.await("done achieve L 1"));
    b.seen(0.5);
    EXPECT_EQ(0, a.count("synchronized L")) << "the joiner has not achieved L yet";
    EXPECT_EQ(0, b.count("synchronized L"));
    c.command("achieve L 1");
    for (SyncFederate* f : {&a, &b, &c}) EXPECT_TRUE(f->await("synchronized L {}")) << f->transcript();
    EXPECT_EQ(1, a.count("announce L")) << "the re-announcement for the joiner is not told twice";

    // A federate that leaves while it is the only one not to have achieved a point completes it.
    a.command("register M -");
    for (SyncFederate* f : {&a, &b, &c}) EXPECT_TRUE(f->await("announce M -")) << f->transcript();
    a.command("achieve M 1");
    b.command("achieve M 0");
    EXPECT_TRUE(b.await("done achieve M 0"));
    EXPECT_EQ(0, c.quit());
    std::string const failed = "synchronized M {" + std::to_string(b.number) + "}";
    EXPECT_TRUE(a.await(failed)) << a.transcript();
    EXPECT_TRUE(b.await(failed)) << b.transcript();

    EXPECT_TRUE(meeting.allQuit());
  });
}

}  // namespace
