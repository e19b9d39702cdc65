// Federates without a dorazad take datagrams from anyone who can send to their group and port. Two standard-API
// federate processes, an owner that registers and updates a car and a watcher that reflects it, meet in a private
// network namespace while this test process sends them crafted and replayed datagrams, built with the message
// classes: a Resign in the owner's name, a deletion claiming to come from the owner, the owner's updates sent
// again, and an owner's update under another handle. The honest federates go on: nobody is forced out, the car
// lives, no reflection goes backwards and the owner never reflects its own car, and a warning says what was
// dropped.
#include <QOR/qzutil/qzFedTargetTypes.h>
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/RTIambassadorFactory.h>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "captureNotify.h"
#include "childReport.h"
#include "federateSteps.h"
#include "msgFactory.h"
#include "privateNetns.h"
#include "rtiMsgs.h"
#include "runInChild.h"
#include "valueMsgs.h"

namespace {

using namespace QorTest::steps;
using namespace rti1516e;

std::wstring const theCars = L"" QOR_TEST_DATA_DIR "/cars.xml";
char const theGroup[] = "239.17.0.41";
unsigned short const thePort = 27401;
// The owner's updates before the attack; one more follows it.
int const theUpdatesBefore = 5;

enum class Attack {
  SpoofedResign,
  DeleteClaimingTheOwner,
  ReplayFromElsewhere,
  ReplayFromTheOwnersSource,
  OwnUpdateUnderAnotherHandle
};

struct Case {
  char const* name;
  Attack attack;
  int model;
  // Where the attack can be told from honest traffic, the watcher sees no harm.
  bool watcherUnharmed;
  // The warning each federate must print; empty when none is asked of it.
  char const* watcherWarning;
  char const* ownerWarning;
};

std::ostream& operator<<(std::ostream& out, Case const& c) { return out << c.name; }

std::wstring settings(int model) {
  // One message per datagram, so that what the test captures is one update.
  return withoutDorazad(L"239.17.0.41", thePort) + L" (setqb RTI_processingModel " + std::to_wstring(model) +
         L") (setqb RTI_enablePacketBundling 0) (setqb RTI_deleteOrphans 1)";
}

// What a federate saw, from whichever thread delivers callbacks.
class Recorder : public NullFederateAmbassador {
 public:
  void discoverObjectInstance(ObjectInstanceHandle o, ObjectClassHandle, std::wstring const&) override {
    std::lock_guard<std::mutex> lock(mutex);
    discovered.push_back(o);
  }
  void discoverObjectInstance(ObjectInstanceHandle o, ObjectClassHandle c, std::wstring const& n,
                              FederateHandle) override {
    discoverObjectInstance(o, c, n);
  }
  void reflectAttributeValues(ObjectInstanceHandle o, AttributeHandleValueMap const& v, VariableLengthData const&,
                              OrderType, TransportationType, SupplementalReflectInfo) override {
    std::lock_guard<std::mutex> lock(mutex);
    for (auto const& value : v) speeds.push_back({o, std::atoi(text(value.second).c_str())});
  }
  void removeObjectInstance(ObjectInstanceHandle o, VariableLengthData const&, OrderType,
                            SupplementalRemoveInfo) override {
    std::lock_guard<std::mutex> lock(mutex);
    removed.push_back(o);
  }
  int lastSpeed() {
    std::lock_guard<std::mutex> lock(mutex);
    return speeds.empty() ? 0 : speeds.back().second;
  }

  std::mutex mutex;
  std::vector<ObjectInstanceHandle> discovered, removed;
  std::vector<std::pair<ObjectInstanceHandle, int>> speeds;
};

struct Joined {
  std::unique_ptr<RTIambassador> rti;
  ObjectClassHandle vehicle, car;
  AttributeHandle speed;
};

Joined join(Recorder& federate, std::wstring const& name, int model) {
  Joined j;
  j.rti = RTIambassadorFactory().createRTIambassador();
  j.rti->connect(federate, HLA_EVOKED, settings(model));
  j.rti->createFederationExecution(L"Trust", theCars);
  j.rti->joinFederationExecution(name, L"Trust");
  j.vehicle = j.rti->getObjectClassHandle(L"Vehicle");
  j.car = j.rti->getObjectClassHandle(L"Vehicle.Car");
  j.speed = j.rti->getAttributeHandle(j.vehicle, L"speed");
  return j;
}

// Serves the test's words until it says 'e': evokes in between; the handler answers each other word.
void serve(RTIambassador& rti, int fromTest, std::function<void(char)> const& handle) {
  auto const end = std::chrono::steady_clock::now() + std::chrono::seconds(50);
  while (std::chrono::steady_clock::now() < end) {
    char const word = hear(fromTest, 0);
    if (word == 'e') return;
    if (word != 0)
      handle(word);
    else
      rti.evokeMultipleCallbacks(0.01, 0.02);
  }
}

// The watcher: subscribes, reflects the car; 'w' asks it to wait for the owner's next speed.
std::string runWatcher(int toTest, int fromTest, Case const& c) {
  std::string failures;
  auto const check = QorTest::checkInto(failures);
  CaptureNotify warnings(QORRti::DtWarn);
  Recorder federate;
  Joined j = join(federate, L"Watcher", c.model);
  j.rti->subscribeObjectClassAttributes(j.vehicle, {j.speed});
  say(toTest, 'j');
  int expected = 0;
  serve(*j.rti, fromTest, [&](char word) {
    if (word != 'w') return;
    ++expected;
    bool const reached = evokeUntil(
        *j.rti, [&] { return federate.lastSpeed() == expected; }, 10.0);
    say(toTest, reached || !c.watcherUnharmed ? 'r' : 'x');
  });
  j.rti->evokeMultipleCallbacks(0.1, 0.2);
  std::lock_guard<std::mutex> lock(federate.mutex);
  check(!federate.discovered.empty(), "the watcher never discovered the car");
  if (c.watcherUnharmed) {
    check(federate.removed.empty(), "the watcher saw the car removed");
    for (std::size_t i = 1; i < federate.speeds.size(); ++i)
      check(federate.speeds[i].second > federate.speeds[i - 1].second,
            "the watcher's reflections went back from " + std::to_string(federate.speeds[i - 1].second) + " to " +
                std::to_string(federate.speeds[i].second));
    check(federate.speeds.size() == theUpdatesBefore + 1,
          "the watcher reflected " + std::to_string(federate.speeds.size()) + " updates");
  }
  if (*c.watcherWarning) check(warnings.contains(c.watcherWarning), "no watcher warning: " + warnings.text());
  j.rti->resignFederationExecution(NO_ACTION);
  j.rti->disconnect();
  return failures;
}

// The owner: registers the car and updates its speed on each 'u', answering 'd', or 'x' when it cannot.
std::string runOwner(int toTest, int fromTest, Case const& c) {
  std::string failures;
  auto const check = QorTest::checkInto(failures);
  CaptureNotify warnings(QORRti::DtWarn);
  Recorder federate;
  Joined j = join(federate, L"Owner", c.model);
  // Subscribed to its own class: its own car must still never come back to it.
  j.rti->subscribeObjectClassAttributes(j.car, {j.speed});
  j.rti->publishObjectClassAttributes(j.car, {j.speed});
  ObjectInstanceHandle const car = j.rti->registerObjectInstance(j.car);
  say(toTest, 'j');
  int speed = 0;
  serve(*j.rti, fromTest, [&](char word) {
    if (word != 'u') return;
    std::string const why = failureOf([&] {
      j.rti->updateAttributeValues(car, {{j.speed, data(std::to_string(++speed))}}, data(""));
    });
    check(why == "none", "update " + std::to_string(speed) + ": " + why);
    say(toTest, why == "none" ? 'd' : 'x');
  });
  j.rti->evokeMultipleCallbacks(0.1, 0.2);
  {
    std::lock_guard<std::mutex> lock(federate.mutex);
    check(federate.discovered.empty(), "the owner discovered its own car");
    check(federate.speeds.empty(),
          "the owner reflected its own car " + std::to_string(federate.speeds.size()) + " times");
  }
  check(failureOf([&] { j.rti->getObjectInstanceName(car); }) == "none", "the owner lost its car");
  if (*c.ownerWarning) check(warnings.contains(c.ownerWarning), "no owner warning: " + warnings.text());
  std::string const resign = failureOf([&] { j.rti->resignFederationExecution(DELETE_OBJECTS); });
  check(resign == "none", "the owner could not resign: " + resign);
  j.rti->disconnect();
  return failures;
}

// A UDP socket of this test process: bound to the group port (and so sending from the same address and port as
// the federates of this host) or to a port of its own.
class Socket {
 public:
  explicit Socket(bool onTheGroupPort) {
    myFd = ::socket(AF_INET, SOCK_DGRAM, 0);
    // Out through loopback, as the federates of the namespace send.
    in_addr loopback{};
    loopback.s_addr = htonl(INADDR_LOOPBACK);
    ::setsockopt(myFd, IPPROTO_IP, IP_MULTICAST_IF, &loopback, sizeof loopback);
    if (!onTheGroupPort) return;
    int one = 1;
    ::setsockopt(myFd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(thePort);
    ::bind(myFd, reinterpret_cast<sockaddr*>(&local), sizeof local);
  }
  ~Socket() { ::close(myFd); }
  Socket(Socket const&) = delete;
  Socket& operator=(Socket const&) = delete;

  // Listens to the group as the federates do.
  void join() {
    ip_mreq membership{};
    inet_pton(AF_INET, theGroup, &membership.imr_multiaddr);
    membership.imr_interface.s_addr = htonl(INADDR_ANY);
    ::setsockopt(myFd, IPPROTO_IP, IP_ADD_MEMBERSHIP, &membership, sizeof membership);
  }
  void send(char const* bytes, std::size_t length) {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(thePort);
    inet_pton(AF_INET, theGroup, &to.sin_addr);
    ::sendto(myFd, bytes, length, 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
  }
  void send(DtRtiMsg const& message) { send(message.bytes(), message.length()); }
  // The next datagram within the milliseconds, or empty.
  std::string receive(int millis) {
    pollfd wait{myFd, POLLIN, 0};
    if (::poll(&wait, 1, millis) != 1) return std::string();
    char buffer[65536];
    ssize_t const n = ::recv(myFd, buffer, sizeof buffer, 0);
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
  }

 private:
  int myFd = -1;
};

// The federates' updates carry a channel (data distribution is on), as every process of theirs reads them.
std::unique_ptr<DtRtiMsg> decoded(std::string const& datagram) {
  DtUpdateMsg::setChannelIncluded(true);
  return DtDfltMsgFactory().decode(datagram.data(), datagram.size(), nullptr);
}

// The attack of the case, made from the owner's captured updates.
bool attack(Case const& c, std::vector<std::string> const& updates) {
  Socket elsewhere(false), ownersSource(true);
  std::unique_ptr<DtRtiMsg> last = decoded(updates.back());
  std::unique_ptr<DtRtiMsg> again = decoded(updates.front());
  if (!last || !again) return false;
  unsigned long const owner = last->federateHandle();
  unsigned long const object = static_cast<DtUpdateMsg const&>(*last).objHandle();
  QORRti::DtString const federation("Trust");
  switch (c.attack) {
    case Attack::SpoofedResign: {
      DtResignMsg resign;
      resign.setResignAction(QORRti::DtDeleteObjects);
      resign.setResignReason(0);
      resign.setFederateHandle(owner);
      resign.setFedEx(federation);
      resign.setSequenceNumber(last->sequenceNumber() + 1000);
      elsewhere.send(resign);
      break;
    }
    case Attack::DeleteClaimingTheOwner: {
      DtDeleteRoMsg deletion;
      deletion.set(object, data("gone"));
      deletion.setFederateHandle(owner);
      deletion.setFedEx(federation);
      deletion.setSequenceNumber(last->sequenceNumber() + 1000);
      elsewhere.send(deletion);
      break;
    }
    case Attack::ReplayFromElsewhere:
    case Attack::ReplayFromTheOwnersSource:
      for (std::string const& update : updates)
        (c.attack == Attack::ReplayFromElsewhere ? elsewhere : ownersSource).send(update.data(), update.size());
      break;
    case Attack::OwnUpdateUnderAnotherHandle: {
      // A handle no federate of a host can have (local numbers stay below 10000).
      again->setFederateHandle(owner ^ 0x4000u);
      again->setSequenceNumber(1);
      elsewhere.send(*again);
      break;
    }
  }
  return true;
}

class DatagramTrust : public ::testing::TestWithParam<Case> {};

TEST_P(DatagramTrust, HonestFederatesGoOnWithAWarning) {
  Case const c = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    Socket capture(true);
    capture.join();
    QorTest::ForkedFederate watcher, owner;
    QorTest::ForkedReaper reaper{watcher, owner};
    ASSERT_TRUE(QorTest::startForked(watcher, 60, [&](int up, int down) { return runWatcher(up, down, c); }));
    ASSERT_TRUE(hear(watcher.up[0], 'j', 20000)) << QorTest::readReport(watcher.result[0], "watcher");
    ASSERT_TRUE(QorTest::startForked(owner, 60, [&](int up, int down) { return runOwner(up, down, c); }));
    ASSERT_TRUE(hear(owner.up[0], 'j', 20000)) << QorTest::readReport(owner.result[0], "owner");

    // The owner's updates, as every member of the group receives them.
    std::vector<std::string> updates;
    auto captureUpdates = [&] {
      for (std::string datagram = capture.receive(0); !datagram.empty(); datagram = capture.receive(0))
        if (datagram.size() > 5 && (datagram[5] == DtUpdateRoMsgKind || datagram[5] == DtDdmUpdateRoMsgKind))
          updates.push_back(datagram);
    };
    for (int i = 0; i < theUpdatesBefore; ++i) {
      say(owner.down[1], 'u');
      ASSERT_TRUE(hear(owner.up[0], 'd', 10000)) << "update " << i + 1;
      say(watcher.down[1], 'w');
      ASSERT_TRUE(hear(watcher.up[0], 'r', 15000)) << "the watcher did not reflect update " << i + 1;
      captureUpdates();
    }
    for (int i = 0; i < 100 && updates.size() < theUpdatesBefore; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      captureUpdates();
    }
    ASSERT_EQ(static_cast<std::size_t>(theUpdatesBefore), updates.size()) << "captured updates";

    ASSERT_TRUE(attack(c, updates)) << "the captured updates do not decode";
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    say(owner.down[1], 'u');
    EXPECT_EQ('d', hear(owner.up[0], 10000)) << "the owner could not update after the attack";
    say(watcher.down[1], 'w');
    EXPECT_EQ('r', hear(watcher.up[0], 15000)) << "the watcher did not reflect the update after the attack";
    // The watcher first: the owner's resignation deletes the car.
    say(watcher.down[1], 'e');
    EXPECT_EQ("", QorTest::readReport(watcher.result[0], "watcher", 20000));
    say(owner.down[1], 'e');
    EXPECT_EQ("", QorTest::readReport(owner.result[0], "owner", 20000));
    int status = 0;
    EXPECT_TRUE(QorTest::waitChild(owner.pid, status, 10.0));
    EXPECT_TRUE(QorTest::waitChild(watcher.pid, status, 10.0));
    owner.pid = watcher.pid = -1;
  });
}

// An owner that resigns and joins again, on the same connection and then through a new ambassador (a new socket,
// the same handle), numbers its messages afresh: its Resign lets the watcher hear it again each time.
std::string runRejoiningOwner(int toTest, int fromTest, int model) {
  std::string failures;
  auto const check = QorTest::checkInto(failures);
  Recorder federate;
  if (!hear(fromTest, 's', 20000)) return "the watcher never joined";
  std::unique_ptr<Joined> j;
  for (int round = 1; round <= 3; ++round) {
    if (round == 3) {
      j->rti->disconnect();
      j.reset();
    }
    if (!j) {
      j = std::make_unique<Joined>(join(federate, L"Owner", model));
    } else {
      j->rti->joinFederationExecution(L"Owner", L"Trust");
    }
    j->rti->publishObjectClassAttributes(j->car, {j->speed});
    ObjectInstanceHandle const car = j->rti->registerObjectInstance(j->car);
    j->rti->updateAttributeValues(car, {{j->speed, data(std::to_string(round))}}, data(""));
    say(toTest, 'u');
    char word = 0;
    for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
         word == 0 && std::chrono::steady_clock::now() < end; word = hear(fromTest, 0))
      j->rti->evokeMultipleCallbacks(0.01, 0.02);
    check(word == (round < 3 ? 'n' : 'e'), "round " + std::to_string(round) + " not answered");
    j->rti->resignFederationExecution(DELETE_OBJECTS);
  }
  j->rti->disconnect();
  return failures;
}

TEST(DatagramTrust, AFederateThatResignsIsHeardAgainWhenItJoinsAgain) {
  QOR_RUN_IN_PRIVATE_NETNS({
    for (int model : {0, 2}) {
      SCOPED_TRACE(model);
      QorTest::ForkedFederate owner;
      ASSERT_TRUE(
          QorTest::startForked(owner, 60, [&](int up, int down) { return runRejoiningOwner(up, down, model); }));
      Recorder federate;
      Joined watcher = join(federate, L"Watcher", model);
      watcher.rti->subscribeObjectClassAttributes(watcher.vehicle, {watcher.speed});
      say(owner.down[1], 's');
      for (int round = 1; round <= 3; ++round) {
        ASSERT_TRUE(hear(owner.up[0], 'u', 20000)) << "round " << round << ": " << QorTest::readReport(owner.result[0]);
        EXPECT_TRUE(evokeUntil(*watcher.rti, [&] { return federate.lastSpeed() == round; }))
            << "round " << round << ": the watcher last reflected " << federate.lastSpeed();
        say(owner.down[1], round < 3 ? 'n' : 'e');
      }
      EXPECT_EQ("", QorTest::readReport(owner.result[0], "owner", 20000));
      int status = 0;
      EXPECT_TRUE(QorTest::waitChild(owner.pid, status, 10.0));
      watcher.rti->resignFederationExecution(NO_ACTION);
      watcher.rti->disconnect();
    }
  });
}

char const theOtherSource[] = "that came from";
char const theReplay[] = "a replayed or repeated datagram";

INSTANTIATE_TEST_SUITE_P(
    Attacks, DatagramTrust,
    ::testing::Values(
        // Each attack in a model whose federate thread reads the datagrams and in one whose receive thread does.
        Case{"SpoofedResign", Attack::SpoofedResign, 0, true, theOtherSource, ""},
        Case{"SpoofedResign", Attack::SpoofedResign, 3, true, theOtherSource, ""},
        Case{"DeleteClaimingTheOwner", Attack::DeleteClaimingTheOwner, 1, true, theOtherSource, ""},
        Case{"DeleteClaimingTheOwner", Attack::DeleteClaimingTheOwner, 2, true, theOtherSource, ""},
        Case{"ReplayFromElsewhere", Attack::ReplayFromElsewhere, 0, true, theOtherSource, ""},
        Case{"ReplayFromElsewhere", Attack::ReplayFromElsewhere, 2, true, theOtherSource, ""},
        Case{"ReplayFromTheOwnersSource", Attack::ReplayFromTheOwnersSource, 1, true, theReplay, ""},
        Case{"ReplayFromTheOwnersSource", Attack::ReplayFromTheOwnersSource, 3, true, theReplay, ""},
        // The watcher takes a handle it never heard of as a new federate's; the owner knows its own car.
        Case{"OwnUpdateUnderAnotherHandle", Attack::OwnUpdateUnderAnotherHandle, 0, false, "",
             "attributes this federate owns"},
        Case{"OwnUpdateUnderAnotherHandle", Attack::OwnUpdateUnderAnotherHandle, 3, false, "",
             "attributes this federate owns"}),
    [](::testing::TestParamInfo<Case> const& info) {
      return std::string(info.param.name) + "Model" + std::to_string(info.param.model);
    });

}  // namespace
