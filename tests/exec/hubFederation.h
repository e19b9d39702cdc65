#pragma once

// A federation on loopback as it runs for real: a LAN hub of the forwarder, the executive connected to it
// over TCP with its own connection manager, and federates played by raw clients of the hub that send and
// read the protocol messages themselves. Hub and executive run on threads of their own; the test talks to
// them through the sockets only.

#include <QOR/qzutil/qzExceptions.h>
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/LogicalTimeFactory.h>
#include <RTI/time/HLAfloat64Interval.h>
#include <RTI/time/HLAfloat64Time.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "captureNotify.h"
#include "connectMgr.h"
#include "connectionTrustFilter.h"
#include "exec.h"
#include "fedTimeFactory.h"
#include "msgFactory.h"
#include "rawRtiClient.h"
#include "rtiMessageForwarder.h"
#include "rtiMsgs.h"

namespace hubfed {

// One federate: its hub connection and the handles the executive gave it.
struct Federate {
  std::unique_ptr<RawRtiClient> client;
  unsigned connection = 0;
  unsigned handle = 0;
  unsigned fedEx = 0;
};

class HubFederation : public ::testing::Test {
 protected:
  void SetUp() override {
    // The creator never joins and watches all traffic: the hub sends it everything, as a hub without the
    // dorazad would.
    DtConnectionTrustFilter::settings().myScoped = false;
    // Attached before any other thread prints.
    myWarnings = std::make_unique<CaptureNotify>(QORRti::DtWarn, 1);
    myHubParams = std::make_unique<DtRIDParameters>();
    myHubParams->setTcpForwarderAddr("127.0.0.1");
    myHubParams->setTcpPort(RawRtiClient::freeLoopbackPort());
    myHub = std::make_unique<DtRtiMsgForwarder>(3, myHubParams.get());
    myHub->init();
    myHub->applyRegisteredFilters();
    unsigned short port = myHub->listeningPort();
    myHubThread = std::thread([this] {
      auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
      while (!myHubStop && std::chrono::steady_clock::now() < end) {
        myHub->service(nullptr);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
    });
    myExecParams = std::make_unique<DtRIDParameters>();
    myExecParams->setUseDorAzad(true);
    myExecParams->setInternalMsgReliableWhenUsingDorazad(1);
    myExecParams->setConfigureConnectionWithRid(true);
    myExecParams->setMcastDiscoveryEnabled(false);
    myExecParams->setDestAddrString(QORRti::DtString("127.0.0.1"));
    myExecParams->setUdpPort(9);
    myExecParams->setEnablePacketBundling(false);
    myExecParams->setTcpForwarderAddr(QORRti::DtString("127.0.0.1"));
    myExecParams->setTcpPort(port);
    myExecParams->setResponseInterval(1.0f);
    myExecParams->setFlushTimeoutInterval(0.1f);
    myExecParams->setDistributeFedFile(0);
    myExecParams->setNotifyLevel(1);
    configureExec(*myExecParams);
    try {
      myExec = std::make_unique<DtDorAzad>(myExecParams.get(), nullptr, false, DtRtiConnectionInfoDataPair());
    } catch (QORRti::DtException const& e) {
      FAIL() << e;
    }
    myExecThread = std::thread([this] {
      auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
      while (!myStop && std::chrono::steady_clock::now() < end) {
        if (myExecPaused) {
          myExecHeld = true;
          std::this_thread::sleep_for(std::chrono::microseconds(100));
          continue;
        }
        myExecHeld = false;
        myExec->tick(false);
        myExec->wait(0.001);
      }
    });
    myPort = port;
    myCreator = connect();
    DtCreateMsg create;
    create.set(myCreator.connection, 0, "F", {}, 3, {}, "", timeImplementation());
    ASSERT_TRUE(myCreator.client->send(bytesOf(create)));
    ASSERT_FALSE(myCreator.client->readKind(DtCreateResponseMsgKind, 5000).empty());
    for (char const* name : {"A", "B", "C"}) feds.push_back(join(name));
    settle(2);  // past the joins
    stash.clear();
  }

  // A fresh federation of three, for the next case of a table.
  void restart() {
    TearDown();
    myStop = false;
    myHubStop = false;
    feds.clear();
    stash.clear();
    SetUp();
  }

  void TearDown() override {
    // The executive says goodbye to a hub that still answers.
    myStop = true;
    if (myExecThread.joinable()) myExecThread.join();
    myExec.reset();
    myHubStop = true;
    if (myHubThread.joinable()) myHubThread.join();
    myHub.reset();
    myWarnings.reset();
    DtConnectionTrustFilter::settings().myScoped = true;
  }

  virtual char const* timeImplementation() const { return "HLAfloat64Time"; }
  // Settings of the executive a fixture needs before it starts.
  virtual void configureExec(DtRIDParameters&) {}

  static std::vector<unsigned char> bytesOf(DtRtiMsg const& m) {
    return std::vector<unsigned char>(m.bytes(), m.bytes() + m.length());
  }

  Federate connect() {
    Federate f;
    f.client = std::make_unique<RawRtiClient>(myPort);
    auto hello = f.client->readKind(DtConnectMsgKind);
    f.connection = hello.size() >= 28 ? RawRtiClient::u32At(hello, 24) : 0;
    return f;
  }

  // Joins federation "F" and confirms; the federate then sees every message of the federation.
  Federate join(std::string const& name, char const* type = "T") {
    Federate f = connect();
    DtJoinMsg msg;
    msg.set(f.connection, 1, type, "F", name.c_str(), "host", {}, 4, 0, {});
    f.client->send(bytesOf(msg));
    for (int i = 0; i < 50; ++i) {
      auto answer = decoded(f, DtJoinResponseMsgKind);
      if (!answer) break;
      auto const& response = static_cast<DtJoinResponseMsg const&>(*answer);
      if (response.destinationID() != f.connection) continue;
      f.handle = static_cast<unsigned>(response.federateHandleToUse());
      f.fedEx = static_cast<unsigned>(response.fedexHandleToUse());
      break;
    }
    DtJoinConfirmMsg confirm;
    confirm.set(f.connection, 0);
    send(f, confirm);
    // The confirmation's bound reaches the joiner too: after it, the federate is in the table.
    expectMsg(f, DtLbtsMsgKind);
    return f;
  }

  void send(Federate& f, DtRtiMsg& msg) {
    msg.setFedEx(static_cast<int>(f.fedEx));
    msg.setFederateHandle(f.handle);
    ASSERT_TRUE(f.client->send(bytesOf(msg)));
  }

  // The next message of the kind, decoded; null when none comes in time.
  std::unique_ptr<DtRtiMsg> decoded(Federate& f, int kind, int millis = 5000) {
    auto bytes = f.client->readKind(kind, millis);
    if (bytes.empty()) return nullptr;
    return DtDfltMsgFactory().decode(bytes.data(), bytes.size(), nullptr);
  }

  std::unique_ptr<DtRtiMsg> expectMsg(Federate& f, int kind) {
    auto m = decoded(f, kind);
    EXPECT_NE(m, nullptr) << "no " << DtRtiMsg::kindToString(static_cast<DtRtiMsgKind>(kind));
    return m;
  }

  // The messages the reader sees before the first that meets the condition (not included).
  template <class Condition>
  std::vector<std::unique_ptr<DtRtiMsg>> readUntil(Federate& reader, Condition done, std::string const& what) {
    std::vector<std::unique_ptr<DtRtiMsg>> out;
    for (int i = 0; i < 500; ++i) {
      auto bytes = reader.client->read(5000);
      if (bytes.empty()) break;
      auto m = DtDfltMsgFactory().decode(bytes.data(), bytes.size(), nullptr);
      if (!m) continue;
      if (done(*m)) return out;
      out.push_back(std::move(m));
    }
    ADD_FAILURE() << "no " << what;
    return out;
  }

  std::vector<std::unique_ptr<DtRtiMsg>> upToKind(Federate& f, int kind) {
    return readUntil(
        f, [kind](DtRtiMsg const& m) { return m.msgKind() == kind; },
        DtRtiMsg::kindToString(static_cast<DtRtiMsgKind>(kind)));
  }

  // A request of the federate that the executive answers to the whole federation; its name.
  std::string sendMarker(Federate& f) {
    DtReserveNameMsg marker;
    std::string name = "marker" + std::to_string(++myMarkers);
    marker.setObjectName(name.c_str());
    send(f, marker);
    return name;
  }

  // What the reader sees before the answer to the marker.
  std::vector<std::unique_ptr<DtRtiMsg>> readToMarker(Federate& reader, std::string const& name) {
    return readUntil(
        reader,
        [&name](DtRtiMsg const& m) {
          return m.msgKind() == DtNameReservedMsgKind &&
                 static_cast<DtNameReservedMsg const&>(m).objectName().string() == name;
        },
        "answer to " + name);
  }

  // Every message the executive sends until it answers the federate's marker request. Requests of one
  // federate reach the executive in order, so this holds all that the federate's earlier requests caused.
  std::vector<std::unique_ptr<DtRtiMsg>> upToMarker(Federate& f) { return readToMarker(f, sendMarker(f)); }

  // Messages of the kinds among those before the marker.
  template <class Msg>
  std::vector<std::unique_ptr<Msg>> sentOf(Federate& f, DtRtiMsgKind kind) {
    std::vector<std::unique_ptr<Msg>> out;
    for (auto& m : upToMarker(f))
      if (m->msgKind() == kind) out.emplace_back(static_cast<Msg*>(m.release()));
    return out;
  }

  // Waits until the executive has handled the federate's requests; what they caused is kept for the next look
  // at the traffic. Requests of different federates reach the executive in no fixed order otherwise.
  // The federation's traffic is watched through the creator's connection, which sees all of it; the
  // federates' own connections are read past the marker so that they never lag behind.
  void settle(int fed) {
    std::string name = sendMarker(feds[fed]);
    for (auto& m : readToMarker(myCreator, name)) stash.push_back(std::move(m));
    for (auto& f : feds) readToMarker(f, name);
  }

  // Resigns with a response wanted: once the observer sees the response the resignation is done, and what it
  // caused is kept for the next look at the traffic.
  void resign(int fed, int observer) {
    DtResignMsg msg;
    msg.setResignAction(3ul);
    msg.setResignReason(5);
    send(feds[fed], msg);
    for (auto& m : upToKind(myCreator, DtResignRespMsgKind)) stash.push_back(std::move(m));
    settle(observer);
  }

  // Holds the executive between two passes until resumeExec(), so that what the federates send meanwhile reaches
  // it together; false when it did not stop in time.
  bool pauseExec() {
    myExecHeld = false;
    myExecPaused = true;
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!myExecHeld && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    return myExecHeld;
  }

  // Waits until the executive's connections hold at least the given bytes unread; false when they did not come in
  // time. While it is held, what came is read in its next pass, in the order it came.
  bool execUnread(std::size_t bytes) {
    std::vector<int> descriptors;
    myExec->connectMgr()->setupSelectParams(descriptors);
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;) {
      std::size_t pending = 0;
      for (int fd : descriptors) {
        int n = 0;
        if (::ioctl(fd, FIONREAD, &n) == 0 && n > 0) pending += static_cast<std::size_t>(n);
      }
      if (pending >= bytes) return true;
      if (std::chrono::steady_clock::now() >= end) return false;
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
  }

  void resumeExec() { myExecPaused = false; }

  std::vector<Federate> feds;
  // What the executive sent, as the creator's connection saw it, since the test last took it.
  std::vector<std::unique_ptr<DtRtiMsg>> stash;
  std::unique_ptr<DtRIDParameters> myHubParams, myExecParams;
  std::unique_ptr<DtRtiMsgForwarder> myHub;
  std::unique_ptr<DtDorAzad> myExec;
  std::thread myHubThread, myExecThread;
  std::atomic<bool> myStop{false}, myHubStop{false}, myExecPaused{false}, myExecHeld{false};
  unsigned short myPort = 0;
  Federate myCreator;
  int myMarkers = 0;
  NotifyStateGuard myNotify;
  std::unique_ptr<CaptureNotify> myWarnings;
};

}  // namespace hubfed
