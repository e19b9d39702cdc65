#pragma once

// The federation "Meet" through the dorazad program and its hubrelay, between federates written to the standard
// API, each in a process of its own steered by text commands, inside a private network namespace. A federate
// tells every synchronization point and save callback as one line; it can take part by itself (achieve each
// point announced to it, save when asked) and keep registering points or requesting saves one after the other.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "dorazadFederation.h"
#include "runInChild.h"
#include "tempDir.h"

namespace daztest::meet {

inline std::wstring wide(std::string const& text) { return std::wstring(text.begin(), text.end()); }
inline std::string narrow(std::wstring const& text) {
  std::string out;
  for (wchar_t c : text) out += static_cast<char>(c);
  return out;
}

// The local number a handle carries in its encoded form.
inline unsigned long localNumber(rti1516e::FederateHandle const& handle) {
  rti1516e::VariableLengthData const encoded = handle.encode();
  auto const* bytes = static_cast<unsigned char const*>(encoded.data());
  unsigned long number = 0;
  for (std::size_t i = 0; i < encoded.size(); ++i) number = (number << 8) | bytes[i];
  return number;
}

// Tells each synchronization point and save callback as one line: "announce P tag", "succeeded P", "failed P
// reason", "synchronized P {2,3}" (local numbers in order; "-" stands for an empty tag), "initiate S", "saved",
// "notsaved reason". The federate's own loop takes the lines too.
class SyncTeller : public rti1516e::NullFederateAmbassador {
 public:
  explicit SyncTeller(int fd) : myFd(fd) {}
  void tell(std::string const& line) {
    (void)!::write(myFd, (line + "\n").data(), line.size() + 1);
    std::lock_guard<std::mutex> const lock(myHeardLock);
    myHeard.push_back(line);
  }
  // The next line told and not yet taken by the federate's own loop; false when none is left.
  bool take(std::string& line) {
    std::lock_guard<std::mutex> const lock(myHeardLock);
    if (myHeard.empty()) return false;
    line = myHeard.front();
    myHeard.pop_front();
    return true;
  }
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
  void initiateFederateSave(std::wstring const& label) override { tell("initiate " + narrow(label)); }
  void initiateFederateSave(std::wstring const& label, rti1516e::LogicalTime const&) override {
    initiateFederateSave(label);
  }
  void federationSaved() override { tell("saved"); }
  void federationNotSaved(rti1516e::SaveFailureReason reason) override {
    tell("notsaved " + std::to_string(static_cast<int>(reason)));
  }

 private:
  int myFd;
  // A processing model with a receive thread may call back on that thread.
  std::mutex myHeardLock;
  std::deque<std::string> myHeard;
};

// How a federate takes part by itself. With a hold of 0 or more seconds it achieves every point announced to it
// and saves (begun, then complete) every save it is asked for, that long after the callback, and tells the
// outcome: "done achieve P 1" or "error achieve P 1 <exception>", "done save S" or "error save S <exception>".
struct Behaviour {
  double hold = -1.0;
};

// One federate of the federation "Meet" in a process of its own. It obeys text commands ("register L tag",
// "registerSet L 1,2", "achieve L 0|1", "save L", "churn N", "churnSave N", "stop", "quit") and answers each
// with "done <command>" or "error <command> <exception>"; its callbacks come as the lines of SyncTeller. "churn
// N" registers the points C1 to CN, each once the one before is synchronized; "churnSave N" requests the saves
// V1 to VN, each once the one before has ended; "stop" ends either after the point or save under way. The
// first federate creates the federation; a join refused because a save runs is tried again ("join refused" is
// told each time). Extra settings (RID expressions) follow the shared ones.
class SyncFederate {
 public:
  SyncFederate(std::string const& name, std::string const& log, std::string const& extra = "",
               Behaviour behaviour = Behaviour())
      : myExtra(extra), myBehaviour(behaviour) {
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

  using Clock = std::chrono::steady_clock;

  static std::string exceptionName(rti1516e::Exception const& e) {
    std::string const what = narrow(e.what());
    return what.substr(0, what.find(' '));
  }

  // In the child: the federate itself, with only the standard API.
  int run(std::string const& name) {
    SyncTeller federate(myEvents[1]);
    auto rti = connected(federate, false, myExtra);
    try {
      rti->createFederationExecution(L"Meet", theVehicles);
    } catch (rti1516e::FederationExecutionAlreadyExists const&) {
    }
    rti1516e::FederateHandle self;
    for (int attempt = 0;; ++attempt) {
      try {
        self = rti->joinFederationExecution(wide(name), L"Walker", L"Meet", {theVehicles});
        break;
      } catch (rti1516e::SaveInProgress const&) {
        if (attempt >= 1000) throw;
        federate.tell("join refused");
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
    }
    federate.tell("joined " + std::to_string(localNumber(self)));
    std::string pending;
    std::deque<std::pair<Clock::time_point, std::string>> toAchieve;
    std::deque<std::pair<Clock::time_point, std::string>> toSave;
    Churn churn;
    auto const deadline = Clock::now() + std::chrono::seconds(80);
    while (Clock::now() < deadline) {
      rti->evokeMultipleCallbacks(0.005, 0.01);
      takePart(*rti, federate, toAchieve, toSave, churn);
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
          obey(*rti, line, churn);
          federate.tell("done " + line);
        } catch (rti1516e::Exception const& e) {
          federate.tell("error " + line + " " + exceptionName(e));
        }
      }
    }
    return 3;
  }

  // Points registered or saves requested one after the other.
  struct Churn {
    char kind = 0;  // 'C' points, 'V' saves, 0 none
    int last = 0, next = 1;
    bool waiting = false;
    Clock::time_point retry;
  };

  // What the federate does by itself after each evoke: its part in what it heard, and the next step of a churn.
  void takePart(rti1516e::RTIambassador& rti, SyncTeller& federate,
                std::deque<std::pair<Clock::time_point, std::string>>& toAchieve,
                std::deque<std::pair<Clock::time_point, std::string>>& toSave, Churn& churn) {
    auto const hold = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(myBehaviour.hold));
    for (std::string line; federate.take(line);) {
      std::istringstream words(line);
      std::string verb, label;
      words >> verb >> label;
      if (verb == "announce" && myBehaviour.hold >= 0) toAchieve.emplace_back(Clock::now() + hold, label);
      if (verb == "initiate" && myBehaviour.hold >= 0) toSave.emplace_back(Clock::now() + hold, label);
      std::string const own = churn.kind + std::to_string(churn.next);
      if (churn.waiting && ((churn.kind == 'C' && verb == "synchronized" && label == own) ||
                            (churn.kind == 'V' && (verb == "saved" || verb == "notsaved")))) {
        churn.waiting = false;
        ++churn.next;
      }
    }
    while (!toAchieve.empty() && toAchieve.front().first <= Clock::now()) {
      std::string const label = toAchieve.front().second;
      toAchieve.pop_front();
      try {
        rti.synchronizationPointAchieved(wide(label), true);
        federate.tell("done achieve " + label + " 1");
      } catch (rti1516e::Exception const& e) {
        federate.tell("error achieve " + label + " 1 " + exceptionName(e));
      }
    }
    while (!toSave.empty() && toSave.front().first <= Clock::now()) {
      std::string const label = toSave.front().second;
      toSave.pop_front();
      try {
        rti.federateSaveBegun();
        rti.federateSaveComplete();
        federate.tell("done save " + label);
      } catch (rti1516e::Exception const& e) {
        federate.tell("error save " + label + " " + exceptionName(e));
      }
    }
    if (churn.kind == 0 || churn.waiting || churn.next > churn.last || Clock::now() < churn.retry) return;
    std::string const label = churn.kind + std::to_string(churn.next);
    try {
      if (churn.kind == 'C')
        rti.registerFederationSynchronizationPoint(wide(label), rti1516e::VariableLengthData());
      else
        rti.requestFederationSave(wide(label));
      churn.waiting = true;
    } catch (rti1516e::SaveInProgress const&) {
      // The save before has not ended everywhere yet.
      churn.retry = Clock::now() + std::chrono::milliseconds(5);
    }
  }

  static void obey(rti1516e::RTIambassador& rti, std::string const& line, Churn& churn) {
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
    } else if (verb == "save") {
      rti.requestFederationSave(wide(label));
    } else if (verb == "churn" || verb == "churnSave") {
      churn.kind = verb == "churn" ? 'C' : 'V';
      churn.last = churn.next - 1 + std::stoi(label);
    } else if (verb == "stop") {
      churn.last = churn.waiting ? churn.next : churn.next - 1;
    }
  }

  std::string myExtra;
  Behaviour myBehaviour;
  int myEvents[2] = {-1, -1};
  int myCommands[2] = {-1, -1};
  pid_t myPid = -1;
  int myExitCode = -1;
  std::string myPartial;
  std::vector<std::string> mySeen;
};

// The dorazad with its hubrelay, and the federates that meet through it; the federates go first. Shared
// settings go to the dorazad and every federate, extra ones to the federates only.
class Meeting {
 public:
  explicit Meeting(char const* name, std::string extra = "", std::string const& shared = "")
      : dir(name), dorazad(dir, false, networkWith(shared)), myExtra(shared + extra) {
    // A federate that died must fail the test through its missing answers, not end it by a write to its pipe.
    ::signal(SIGPIPE, SIG_IGN);
  }
  bool ready() const { return dorazad.forwarderStarted() && dorazad.ready(); }
  SyncFederate& join(std::string const& name, Behaviour behaviour = Behaviour()) {
    myFederates.push_back(std::make_unique<SyncFederate>(name, log(name), myExtra, behaviour));
    return *myFederates.back();
  }
  // Joins them one after the other; true when each joined.
  bool joinAll(std::initializer_list<char const*> names, Behaviour behaviour = Behaviour()) {
    for (char const* name : names)
      if (join(name, behaviour).number == 0) return false;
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

}  // namespace daztest::meet
