#pragma once

// Federations through the dorazad program and the hubrelay it starts, for tests that drive federates written to
// the standard API in processes of their own inside a private network namespace. Every wait is bounded and every
// process is ended at teardown.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/RTIambassadorFactory.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "dorazadProcess.h"
#include "federateSteps.h"
#include "runInChild.h"
#include "tempDir.h"
#include "testApi.h"
#if !defined(QOR_TEST_RTI1516)
#include "handleHelper.h"
#endif

namespace daztest {

inline std::wstring const theVehicles = L"" QOR_TEST_DATA_DIR "/vehicles.xml";
inline bool startsWith(std::wstring const& text, std::wstring const& lead) {
  return text.compare(0, lead.size(), lead) == 0;
}

#if !defined(QOR_TEST_RTI1516)
// The engine's value of a handle: the encoded form carries only the local federate number.
inline unsigned long long handleValue(rti1516e::FederateHandle const& handle) {
  return rti1516e::makeFederateHandleImpl(handle);
}

// An ambassador that notes that it discovered an object (from whichever thread delivers callbacks).
class DiscoveringFederate : public rti1516e::NullFederateAmbassador {
 public:
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle, rti1516e::ObjectClassHandle,
                              std::wstring const&) override {
    discovered = true;
  }
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle, rti1516e::ObjectClassHandle, std::wstring const&,
                              rti1516e::FederateHandle) override {
    discovered = true;
  }
  std::atomic<bool> discovered{false};
};

// Creates the federation unless another member made it first.
inline void createIfMissing(rti1516e::RTIambassador& rti, std::wstring const& federation, std::wstring const& fom) {
  try {
    rti.createFederationExecution(federation, fom);
  } catch (rti1516e::FederationExecutionAlreadyExists const&) {
  }
}

// Connects with the given settings, retrying while the forwarder is not accepting yet.
inline std::unique_ptr<rti1516e::RTIambassador> connectedWith(rti1516e::FederateAmbassador& federate,
                                                              std::wstring const& settings,
                                                              rti1516e::CallbackModel model = rti1516e::HLA_EVOKED) {
  auto rti = rti1516e::RTIambassadorFactory().createRTIambassador();
  for (int attempt = 0;; ++attempt) {
    try {
      rti->connect(federate, model, settings);
      return rti;
    } catch (rti1516e::ConnectionFailed const&) {
      if (attempt >= 20) throw;
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
  }
}

// Connects an evoked federate of the federation through the dorazad.
inline std::unique_ptr<rti1516e::RTIambassador> connected(rti1516e::FederateAmbassador& federate,
                                                          bool distribute = false, std::string const& extra = "") {
  return connectedWith(federate, federateSettings(distribute, extra));
}

// Destroys the federation once the other federates have resigned: while some are still joined it tries again,
// 100 ms apart, up to attempts times.
inline void destroyOnceResigned(rti1516e::RTIambassador& rti, std::wstring const& name, int attempts = 20) {
  for (int i = 0; i < attempts; ++i) {
    try {
      rti.destroyFederationExecution(name);
      return;
    } catch (rti1516e::FederatesCurrentlyJoined const&) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
}

// A federate's end when the test says so (evoking meanwhile): it resigns, the last one also destroying the
// federation once the others have resigned, and disconnects.
inline void leaveWhenTold(rti1516e::RTIambassador& rti, int fromTest, std::wstring const& federation, bool last) {
  QorTest::steps::evokeUntilWord(rti, fromTest, 30.0);
  rti.resignFederationExecution(rti1516e::DELETE_OBJECTS);
  if (last) {
    try {
      destroyOnceResigned(rti, federation, 50);
    } catch (rti1516e::FederationExecutionDoesNotExist const&) {
    }
  }
  rti.disconnect();
}

#endif

#if !defined(QOR_TEST_RTI1516)
// Collects the answers to list requests.
class ListReports : public rti1516e::NullFederateAmbassador {
 public:
  void reportFederationExecutions(rti1516e::FederationExecutionInformationVector const& list) override {
    reports.push_back(list);
  }
  std::vector<rti1516e::FederationExecutionInformationVector> reports;
};

// Asks until a dorazad on the network answers a list request, from a process of its own so that this one stays
// without threads for the federates it forks. False when no answer came within the bound.
inline bool answersListRequest(Network const& net) {
  pid_t const probe = ::fork();
  if (probe == 0) {
    ::alarm(30);
    try {
      ListReports federate;
      auto rti = connectedWith(federate, federateSettings(false, std::string(), net));
      auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      while (federate.reports.empty() && std::chrono::steady_clock::now() < deadline) {
        rti->listFederationExecutions();
        for (int i = 0; i < 10 && federate.reports.empty(); ++i) rti->evokeMultipleCallbacks(0.05, 0.1);
      }
      bool const answered = !federate.reports.empty();
      rti->disconnect();
      ::_exit(answered ? 0 : 1);
    } catch (...) {
    }
    ::_exit(2);
  }
  int status = 0;
  return QorTest::waitChild(probe, status, 30.0) && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

inline bool DorazadRun::ready() const { return answersListRequest(myNet); }

#endif

// A federate in a process of its own, steered through two pipes: it reports numbers and waits for words. Its
// exit code is the body's result; an exception that leaves the body is printed and gives 1.
class ChildFederate {
 public:
  explicit ChildFederate(std::function<int(ChildFederate&)> const& body, unsigned lifeSeconds = 60) {
    if (::pipe(myReport) != 0 || ::pipe(myGo) != 0) return;
    myPid = ::fork();
    if (myPid == 0) {
      ::alarm(lifeSeconds);
      int code = 1;
      try {
        code = body(*this);
      } catch (QorTestApi::Exception const& e) {
        std::fprintf(stderr, "child federate: %ls\n", e.what().c_str());
      } catch (...) {
      }
      ::_exit(code);
    }
  }
  ~ChildFederate() {
    if (myPid <= 0) return;
    int status = 0;
    if (!QorTest::waitChild(myPid, status, 1.0)) ::kill(myPid, SIGKILL);
  }
  ChildFederate(ChildFederate const&) = delete;
  ChildFederate& operator=(ChildFederate const&) = delete;

  // In the child.
  void report(long long value) { (void)!::write(myReport[1], &value, sizeof value); }
  char awaitWord(int millis = 30000) { return QorTest::steps::hear(myGo[0], millis); }
  // In the child: the next word, evoking callbacks while it waits (the federate's heartbeats keep it in the
  // federation meanwhile); 0 when none came within the seconds.
  char evokeUntilWord(QorTestApi::RTIambassador& rti, double seconds = 30.0) {
    for (int i = 0; i < static_cast<int>(seconds * 50); ++i) {
      if (char const word = awaitWord(1)) return word;
      rti.evokeMultipleCallbacks(0.01, 0.02);
    }
    return 0;
  }
  // In the parent.
  bool read(long long& value, int millis = 20000) {
    pollfd wait{myReport[0], POLLIN, 0};
    return ::poll(&wait, 1, millis) == 1 && ::read(myReport[0], &value, sizeof value) == sizeof value;
  }
  void say(char word) { (void)!::write(myGo[1], &word, 1); }
  void kill() { ::kill(myPid, SIGKILL); }
  pid_t pid() const { return myPid; }
  // The child's exit code, or -1 when it did not end in time.
  int finish(double seconds = 20.0) {
    int status = 0;
    bool const ended = QorTest::waitChild(myPid, status, seconds);
    myPid = -1;
    return ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  int myReport[2] = {-1, -1};
  int myGo[2] = {-1, -1};
  pid_t myPid = -1;
};

#if !defined(QOR_TEST_RTI1516)
// The body of a creator: it creates the federation from the modules given (reporting 1), joins it as "creator"
// (reporting 2) and stays joined until told 'q'.
inline std::function<int(ChildFederate&)> creatorJoining(std::wstring const& federation,
                                                         std::vector<std::wstring> const& modules,
                                                         std::string const& extra = "") {
  return [federation, modules, extra](ChildFederate& self) {
    rti1516e::NullFederateAmbassador federate;
    auto rti = connected(federate, true, extra);
    rti->createFederationExecution(federation, modules);
    self.report(1);
    rti->joinFederationExecution(L"creator", L"Driver", federation);
    self.report(2);
    if (self.awaitWord() != 'q') return 3;
    rti->resignFederationExecution(rti1516e::NO_ACTION);
    rti->disconnect();
    return 0;
  };
}

#endif

}  // namespace daztest
