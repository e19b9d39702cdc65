#pragma once

// HLA 1.3 federates in processes of their own for the federation tests: their settings (a RID file the
// ambassador reads through RTI_RID_FILE as it is made), a recorder of the callbacks a test looks at, the steps
// that tick until something arrived, and a forked federate steered through pipes that reports its findings.
// Every wait is bounded; a forked federate ends itself after its life time and is killed with the test.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <RTI.hh>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fedtime.hh>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "runInChild.h"
#include "tempDir.h"

namespace fed13 {

inline std::string const theVehicles = QOR_TEST_DATA_DIR "/vehicles13.fed";

// A region object the RTI did not make, of the given routing space: the services refuse it without reading it.
class ForeignRegion : public RTI::Region {
 public:
  explicit ForeignRegion(RTI::SpaceHandle space = 1) : mySpace(space) {}
  RTI::ULong getRangeLowerBound(RTI::ExtentIndex, RTI::DimensionHandle) const override { return 0; }
  RTI::ULong getRangeUpperBound(RTI::ExtentIndex, RTI::DimensionHandle) const override { return 0; }
  void setRangeLowerBound(RTI::ExtentIndex, RTI::DimensionHandle, RTI::ULong) override {}
  void setRangeUpperBound(RTI::ExtentIndex, RTI::DimensionHandle, RTI::ULong) override {}
  RTI::SpaceHandle getSpaceHandle() const override { return mySpace; }
  RTI::ULong getNumberOfExtents() const override { return 1; }
  RTI::ULong getRangeLowerBoundNotificationLimit(RTI::ExtentIndex, RTI::DimensionHandle) const override { return 0; }
  RTI::ULong getRangeUpperBoundNotificationLimit(RTI::ExtentIndex, RTI::DimensionHandle) const override { return 0; }

 private:
  RTI::SpaceHandle mySpace;
};

// An ambassador of the federation, made again while the forwarder does not accept yet (an HLA 1.3 ambassador
// connects while it is made), with the federation created unless another member made it first. The last
// attempt's failure is thrown.
inline std::unique_ptr<RTI::RTIambassador> createdAmbassador(char const* federation,
                                                             std::string const& fed = theVehicles) {
  for (int attempt = 0;; ++attempt) {
    try {
      auto rti = std::make_unique<RTI::RTIambassador>();
      try {
        rti->createFederationExecution(federation, fed.c_str());
      } catch (RTI::FederationExecutionAlreadyExists const&) {
      }
      return rti;
    } catch (RTI::RTIinternalError const&) {
      if (attempt >= 40) throw;
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
  }
}

// An ambassador, made again while the forwarder does not accept yet (an HLA 1.3 ambassador connects while it is
// made).
inline std::unique_ptr<RTI::RTIambassador> madeAmbassador() {
  for (int attempt = 0;; ++attempt) {
    try {
      return std::make_unique<RTI::RTIambassador>();
    } catch (RTI::RTIinternalError const&) {
      if (attempt >= 40) throw;
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
  }
}

// Whether the dorazad answers a federate within the bound, asked from a process of its own with the settings
// file: a destroy of a federation that does not exist is refused by it. The hubrelay accepts federates before
// the dorazad has joined it, and what a federate sends meanwhile reaches no dorazad: a test whose first service
// must be answered waits for this first.
inline bool dorazadAnswers(std::string const& settings) {
  QorTest::ChildResult const probe = QorTest::runInChild(
      [&] {
        ::setenv("RTI_RID_FILE", settings.c_str(), 1);
        auto rti = madeAmbassador();
        auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline) {
          try {
            rti->destroyFederationExecution("NoSuchFederation");
          } catch (RTI::FederationExecutionDoesNotExist const&) {
            return 0;
          } catch (RTI::Exception const&) {
          }
          std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        return 1;
      },
      60);
  return probe.exited && probe.exitCode == 0;
}

// Such an ambassador joined as the name; its federate handle in handle when asked.
inline std::unique_ptr<RTI::RTIambassador> joinedTo(char const* federation, char const* name,
                                                    RTI::FederateAmbassador& federate,
                                                    std::string const& fed = theVehicles,
                                                    RTI::FederateHandle* handle = nullptr) {
  std::unique_ptr<RTI::RTIambassador> rti = createdAmbassador(federation, fed);
  RTI::FederateHandle const joined = rti->joinFederationExecution(name, federation, &federate);
  if (handle) *handle = joined;
  return rti;
}

// Federates that find each other on the group and port without a dorazad.
inline std::string withoutDorazad(std::string const& group, int port, std::string const& extra = std::string()) {
  return "(setqb RTI_destAddrString \"" + group + "\")\n(setqb RTI_udpPort " + std::to_string(port) +
         ")\n(setqb RTI_useDorAzad 0)\n(setqb RTI_configureConnectionWithRid 1)\n(setqb RTI_notifyLevel 1)\n"
         "(setqb RTI_flushTimeoutInterval 0.2)\n(setqb RTI_momServiceAvailable 0)\n(setqb RTI_enableNameReservation "
         "0)\n" +
         extra;
}

// The settings every ambassador made afterwards in this process reads.
inline void useSettings(QorTest::TempDir const& dir, std::string const& name, std::string const& rid) {
  ::setenv("RTI_RID_FILE", dir.file(name, rid).c_str(), 1);
  ::setenv("RTI_ASSISTANT_DISABLE", "1", 1);
}

// A tag or label as text; the RTI hands an empty tag over as null.
inline std::string text(char const* value) { return value ? value : ""; }

inline std::string exceptionText(RTI::Exception const& e) {
  return std::string(e._name ? e._name : "?") + " " + (e._reason ? e._reason : "");
}

// "<class> <reason>" of the exception the call raises, or "" when it returns.
template <class F>
std::string failureOf(F&& call) {
  try {
    call();
  } catch (RTI::Exception const& e) {
    return exceptionText(e);
  }
  return "";
}

// Resigns deleting the federate's objects, then destroys the federation once the other members have left (a
// bounded wait; a federation still joined stays).
inline void resignAndDestroy(RTI::RTIambassador& rti, char const* federation) {
  rti.resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
  for (int i = 0; i < 40; ++i) {
    if (failureOf([&] { rti.destroyFederationExecution(federation); }).empty()) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

// Ticks until done() holds or the seconds pass.
inline bool tickUntil(RTI::RTIambassador& rti, std::function<bool()> const& done, double seconds = 10.0) {
  auto const end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    rti.tick(0.01, 0.05);
  }
  return true;
}

inline void tickFor(RTI::RTIambassador& rti, double seconds) {
  tickUntil(
      rti, [] { return false; }, seconds);
}

inline std::string printable(RTI::FedTime const& time) {
  std::string text(static_cast<std::size_t>(time.getPrintableLength()) + 1, '\0');
  const_cast<RTI::FedTime&>(time).getPrintableString(&text[0]);
  return text.c_str();
}

inline std::unique_ptr<RTI::FedTime> timeOf(double value) {
  std::unique_ptr<RTI::FedTime> time(RTI::FedTimeFactory::makeZero());
  RTIfedTime const step(value);
  *time += step;
  return time;
}

inline std::unique_ptr<RTI::AttributeHandleSet> attributes(std::vector<RTI::AttributeHandle> const& handles) {
  std::unique_ptr<RTI::AttributeHandleSet> set(
      RTI::AttributeHandleSetFactory::create(static_cast<RTI::ULong>(handles.size())));
  for (RTI::AttributeHandle h : handles) set->add(h);
  return set;
}

inline std::unique_ptr<RTI::AttributeHandleValuePairSet> values(
    std::vector<std::pair<RTI::AttributeHandle, std::string>> const& pairs) {
  std::unique_ptr<RTI::AttributeHandleValuePairSet> set(
      RTI::AttributeSetFactory::create(static_cast<RTI::ULong>(pairs.size())));
  for (auto const& [h, v] : pairs) set->add(h, v.data(), static_cast<RTI::ULong>(v.size()));
  return set;
}

inline std::unique_ptr<RTI::ParameterHandleValuePairSet> parameters(
    std::vector<std::pair<RTI::ParameterHandle, std::string>> const& pairs) {
  std::unique_ptr<RTI::ParameterHandleValuePairSet> set(
      RTI::ParameterSetFactory::create(static_cast<RTI::ULong>(pairs.size())));
  for (auto const& [h, v] : pairs) set->add(h, v.data(), static_cast<RTI::ULong>(v.size()));
  return set;
}

// Every callback a test looks at, as lines; reflections and interactions as "<tag>: <handle>=<bytes>..." and
// the time when they carry one.
class Recorder : public NullFederateAmbassador {
 public:
  void synchronizationPointRegistrationSucceeded(char const* label) override {
    lines.push_back("registered " + text(label));
  }
  void announceSynchronizationPoint(char const* label, char const* tag) override {
    lines.push_back("announce " + text(label) + " " + text(tag));
  }
  void federationSynchronized(char const* label) override { lines.push_back("synchronized " + text(label)); }
  void initiateFederateSave(char const* label) override { lines.push_back("save " + text(label)); }
  void federationSaved() override { lines.push_back("saved"); }
  void requestFederationRestoreSucceeded(char const* label) override {
    lines.push_back("restore requested " + text(label));
  }
  void federationRestoreBegun() override { lines.push_back("restore begun"); }
  void initiateFederateRestore(char const* label, RTI::FederateHandle handle) override {
    restoredAs = handle;
    lines.push_back("restore " + text(label));
  }
  void federationRestored() override { lines.push_back("restored"); }
  void discoverObjectInstance(RTI::ObjectHandle object, RTI::ObjectClassHandle, char const* name) override {
    discovered[text(name)] = object;
  }
  void reflectAttributeValues(RTI::ObjectHandle, RTI::AttributeHandleValuePairSet const& set, RTI::FedTime const& time,
                              char const* tag, RTI::EventRetractionHandle) override {
    note(set, tag, " @" + printable(time));
  }
  void reflectAttributeValues(RTI::ObjectHandle, RTI::AttributeHandleValuePairSet const& set,
                              char const* tag) override {
    note(set, tag, "");
  }
  void receiveInteraction(RTI::InteractionClassHandle, RTI::ParameterHandleValuePairSet const& set,
                          RTI::FedTime const& time, char const* tag, RTI::EventRetractionHandle) override {
    note(set, tag, " @" + printable(time));
  }
  void receiveInteraction(RTI::InteractionClassHandle, RTI::ParameterHandleValuePairSet const& set,
                          char const* tag) override {
    note(set, tag, "");
  }
  void requestAttributeOwnershipRelease(RTI::ObjectHandle, RTI::AttributeHandleSet const& set,
                                        char const* tag) override {
    lines.push_back("release? " + std::to_string(set.size()) + " " + text(tag));
  }
  void attributeOwnershipAcquisitionNotification(RTI::ObjectHandle, RTI::AttributeHandleSet const& set) override {
    lines.push_back("acquired " + std::to_string(set.size()));
  }
  void timeRegulationEnabled(RTI::FedTime const& time) override { lines.push_back("regulating " + printable(time)); }
  void timeConstrainedEnabled(RTI::FedTime const& time) override { lines.push_back("constrained " + printable(time)); }
  void timeAdvanceGrant(RTI::FedTime const& time) override { lines.push_back("granted " + printable(time)); }
  void informAttributeOwnership(RTI::ObjectHandle, RTI::AttributeHandle attribute, RTI::FederateHandle owner) override {
    lines.push_back("owner " + std::to_string(attribute) + " " + std::to_string(owner));
  }
  void removeObjectInstance(RTI::ObjectHandle, RTI::FedTime const& time, char const* tag,
                            RTI::EventRetractionHandle) override {
    removals.push_back(text(tag) + " @" + printable(time));
  }
  void removeObjectInstance(RTI::ObjectHandle, char const* tag) override { removals.push_back(text(tag)); }

  bool has(std::string const& line) const {
    for (auto const& l : lines)
      if (l == line) return true;
    return false;
  }

  std::vector<std::string> lines;
  std::vector<std::string> arrivals;
  // The tags of the removals, with the time of a timed one.
  std::vector<std::string> removals;
  std::map<std::string, RTI::ObjectHandle> discovered;
  RTI::FederateHandle restoredAs = 0;

 private:
  template <class Set>
  void note(Set const& set, char const* tag, std::string const& time) {
    std::string line = text(tag) + ":";
    for (RTI::ULong i = set.start(); set.valid(i); i = set.next(i)) {
      RTI::ULong length = 0;
      char const* value = set.getValuePointer(i, length);
      line += " " + std::to_string(set.getHandle(i)) + "=" + std::string(value ? value : "", length);
    }
    arrivals.push_back(line + time);
  }
};

// The next word on the pipe within the milliseconds, or 0.
inline char hear(int fd, int millis) {
  pollfd wait{fd, POLLIN, 0};
  char word = 0;
  return ::poll(&wait, 1, millis) == 1 && ::read(fd, &word, 1) == 1 ? word : 0;
}

inline void say(int fd, char word) { (void)!::write(fd, &word, 1); }

// The next word on the pipe within the milliseconds, ticking the federate while it waits; 0 when none came.
inline char hearTicking(RTI::RTIambassador& rti, int fd, int millis = 30000) {
  for (int waited = 0; waited < millis; waited += 50) {
    if (char const word = hear(fd, 0)) return word;
    rti.tick(0.01, 0.05);
  }
  return 0;
}

// Ticks until the word comes from the other side, or the seconds pass.
inline bool tickUntilWord(RTI::RTIambassador& rti, int fd, char word, double seconds) {
  return tickUntil(
      rti, [&] { return hear(fd, 0) == word; }, seconds);
}

// A federate in a forked child: its body gets the ends it writes to (up) and reads from (down) and returns its
// findings (empty when every check held), which come back through the result pipe when it ends. The child
// ends itself after lifeSeconds; the destructor kills it when it is still running.
class Forked {
 public:
  Forked(unsigned lifeSeconds, std::function<std::string(int, int)> const& body) {
    if (::pipe(myUp) != 0 || ::pipe(myDown) != 0 || ::pipe(myResult) != 0) return;
    myPid = ::fork();
    if (myPid != 0) return;
    ::alarm(lifeSeconds);
    std::string failures;
    try {
      failures = body(myUp[1], myDown[0]);
    } catch (RTI::Exception const& e) {
      failures = "exception: " + exceptionText(e);
    } catch (std::exception const& e) {
      failures = std::string("exception: ") + e.what();
    }
    auto const n = static_cast<std::uint32_t>(failures.size());
    (void)!::write(myResult[1], &n, sizeof n);
    (void)!::write(myResult[1], failures.data(), n);
    ::_exit(0);
  }
  ~Forked() {
    int status = 0;
    if (myPid > 0 && ::waitpid(myPid, &status, WNOHANG) == 0) {
      ::kill(myPid, SIGKILL);
      ::waitpid(myPid, &status, 0);
    }
    for (int* pipe : {myUp, myDown, myResult})
      for (int i = 0; i < 2; ++i)
        if (pipe[i] >= 0) ::close(pipe[i]);
  }
  Forked(Forked const&) = delete;
  Forked& operator=(Forked const&) = delete;

  bool started() const { return myPid > 0; }
  // The test's ends of the two word pipes.
  int fromChild() const { return myUp[0]; }
  int toChild() const { return myDown[1]; }
  char hear(int millis = 30000) const { return fed13::hear(myUp[0], millis); }
  void say(char word) const { fed13::say(myDown[1], word); }
  // The child's findings, waiting a bounded time for it to end.
  std::string report(int millis = 30000) const {
    std::uint32_t n = 0;
    pollfd wait{myResult[0], POLLIN, 0};
    if (::poll(&wait, 1, millis) != 1 || ::read(myResult[0], &n, sizeof n) != sizeof n) return "no report";
    std::string failures(n, '\0');
    std::size_t got = 0;
    while (got < n) {
      ssize_t const r = ::read(myResult[0], &failures[got], n - got);
      if (r <= 0) return "truncated report";
      got += static_cast<std::size_t>(r);
    }
    return failures;
  }

 private:
  int myUp[2] = {-1, -1}, myDown[2] = {-1, -1}, myResult[2] = {-1, -1};
  pid_t myPid = -1;
};

inline std::function<void(bool, std::string const&)> checkInto(std::string& failures) {
  return [&failures](bool ok, std::string const& what) {
    if (!ok) failures += what + "; ";
  };
}

}  // namespace fed13
