/*
 * Replaces both ports of a forwarder stack with in-memory ones, so a test decides what arrives and
 * when the node runs. A test queues a message with arrive(), calls tick(), and picks what was sent
 * out of mySent with take(). On the WAN side myConnections decides which addressed sends are
 * recorded and what a status check answers; the LAN side records such sends without keys.
 * FakeNetwork writes the routes file, puts the fakes in place while the stack is built, and keeps
 * plain pointers to them for the test.
 */
#pragma once

// Ports that carry no traffic of their own: a test queues what arrives and reads back what the node sent, so
// the processors can be driven message by message. Installed through the ports' creator seams.

#include <QOR/rtisupport/RIDparams.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "forwarderStack.h"
#include "inOutForwarderPort.h"
#include "lanForwarderPort.h"
#include "rtiMsgs.h"
#include "tempDir.h"

struct FakeSent {
  std::vector<DtAddrPort> myKeys;  // empty for the LAN
  std::vector<char> myBytes;
  // Reads the kind from byte 5 of messages of at least 24 bytes. Anything shorter gives 256, a
  // value no single byte can hold, so it is never mistaken for a real kind.
  unsigned kind() const { return myBytes.size() >= 24 ? static_cast<unsigned char>(myBytes[5]) : 256u; }
};

class FakePort : public DtForwarderPort {
 public:
  FakePort(DtRIDParameters const* p, std::shared_ptr<DtRouteMap> const& m, QORRti::DtInetAddr const& a, int port,
           bool lan)
      : DtForwarderPort(p, m, a, port, QORRti::DtInetEndpoint()), myLan(lan) {}

  bool isReady() const override { return myReadyFlag; }
  // Hands out one queued message a call, oldest first. With nothing queued it returns the port's
  // own key and a default-constructed message.
  Received getNextMsg() override {
    Received r{key(), DtForwarderMsg()};
    if (myIncoming.empty()) return r;
    r.first = myIncoming.front().first;
    // The bytes move to a member before the queue entry is popped, because the result only points
    // at them; they stay valid until the next call that finds a message.
    myCurrent = myIncoming.front().second;
    myIncoming.pop_front();
    r.second.myMessage = myCurrent.data();
    r.second.mySize = static_cast<int>(myCurrent.size());
    r.second.myTransport = 1;
    return r;
  }
  void sendByTransport(DtForwarderMsg const& m) const override { record(m, {}); }
  void sendToAllReliable(DtForwarderMsg const& m) const override { record(m, myConnections); }
  // Keeps the keys that are connected, in the caller's order. With A and C connected, a send to C
  // and an unknown address is recorded for C alone; if no key is connected the WAN records
  // nothing, while the LAN records the message in any case, with no keys.
  void sendToListReliable(DtForwarderMsg const& m, std::vector<DtAddrPort> const& keys) const override {
    std::vector<DtAddrPort> live;
    for (auto const& k : keys)
      for (auto const& c : myConnections)
        if (c == k) live.push_back(k);
    if (myLan || !live.empty()) record(m, myLan ? std::vector<DtAddrPort>() : live);
  }
  void selectParams(DtSelectParams&) override {}
  void updateRoutes() override {}
  // A null key asks about the port as a whole: -1 once a test sets myStop, otherwise 0. A given
  // key yields 1 while it is in myConnections and 0 after lose() has removed it.
  int checkConnectionStatus(DtAddrPort const* key) override {
    if (key == nullptr) return myStop ? -1 : 0;
    for (auto const& c : myConnections)
      if (c == *key) return 1;
    return 0;
  }
  void clearNeededConnections() override {}
  int abortPendingConnections() override { return 0; }
  unsigned pendingConnectionsAborted() const override { return 0; }
  std::vector<DtAddrPort> connections() const override { return myConnections; }
  void listenToMulticastGroup(QORRti::DtInetAddr const& g) override { myGroups.push_back(g.toDtString().stdString()); }
  void dropMulticastGroup(QORRti::DtInetAddr const& g) override { myDropped.push_back(g.toDtString().stdString()); }
  void updateFederateConnectionId(unsigned long o, unsigned long n) override { myIdUpdates.emplace_back(o, n); }
  void setForwarderId(unsigned long id) override { myForwarderId = id; }

  void arrive(DtAddrPort const& from, DtRtiMsg const& m) {
    myIncoming.emplace_back(from, std::vector<char>(m.bytes(), m.bytes() + m.length()));
  }
  void lose(DtAddrPort k) {  // a copy: the key may live in the list it leaves
    for (auto it = myConnections.begin(); it != myConnections.end(); ++it)
      if (*it == k) {
        myConnections.erase(it);
        break;
      }
    // Reported after the erase, so whoever handles the loss already sees connections() without
    // this neighbour. A key that was not connected is reported too.
    connectionLost(QORRti::DtString("peer"), QORRti::DtString("host"), 7, {k, k});
  }
  // Sent messages of one kind, taken out of the record.
  std::vector<FakeSent> take(unsigned kind) {
    std::vector<FakeSent> out, rest;
    // Splits the record in two, each part in sending order; the other kinds go back into mySent,
    // so a second call for the same kind returns only what was sent since.
    for (auto& s : mySent) (s.kind() == kind ? out : rest).push_back(s);
    mySent.swap(rest);
    return out;
  }

  bool myLan;
  bool myReadyFlag = true;
  bool myStop = false;
  std::vector<DtAddrPort> myConnections;
  std::deque<std::pair<DtAddrPort, std::vector<char>>> myIncoming;
  std::vector<char> myCurrent;
  // Mutable because the send methods are const in the base class and still have to record.
  mutable std::vector<FakeSent> mySent;
  std::vector<std::string> myGroups, myDropped;
  std::vector<std::pair<unsigned long, unsigned long>> myIdUpdates;
  unsigned long myForwarderId = 0;

 private:
  void record(DtForwarderMsg const& m, std::vector<DtAddrPort> keys) const {
    // Copies the bytes, so the record does not depend on the sender's buffer staying alive.
    mySent.push_back({std::move(keys), std::vector<char>(m.myMessage, m.myMessage + m.mySize)});
  }
};

// Routes through B both ways: only routes relay between manually connected forwarders.
inline std::string const theChainRoutes =
    "(RTI_addForwarderRoute \"B\" \"A\" \"C\")\n(RTI_addForwarderRoute \"B\" \"C\" \"A\")\n";

// A forwarder stack on fake ports. The routes file names node B (this one, id 2) between A (id 1) and C (id 3);
// both neighbours are connected. Without other statements B relays between them.
class FakeNetwork {
 public:
  // Passing other statements replaces the relay routes rather than adding to them; a caller who
  // wants both has to include theChainRoutes.
  explicit FakeNetwork(std::string const& extraRoutes = theChainRoutes, int smartLevel = 0) : myDir("fakenet") {
    std::string routes = myDir.file("routes.wix",
                                    "(RTI_addForwarder \"A\" \"127.0.0.1\" 26001)\n"
                                    "(RTI_addForwarder \"B\" \"127.0.0.1\" 26002)\n"
                                    "(RTI_addForwarder \"C\" \"127.0.0.1\" 26003)\n"
                                    "(RTI_addForwarderConnection \"A\" \"B\")\n"
                                    "(RTI_addForwarderConnection \"B\" \"C\")\n" +
                                        extraRoutes);
    myParams.setTcpForwarderAddr("127.0.0.1");
    myParams.setDistributedForwarderPort(26002);
    myParams.setUseRoutesFile(true);
    myParams.setForwarderRoutesFile(QORRti::DtFilename(routes.c_str()));
    myParams.setSmartForwardingLevel(smartLevel);
    // The creators must be set before the stack is built, as that is when they are called and
    // myWan and myLan get their values.
    DtInOutForwarderPort::setCreatorFunction([this](DtRIDParameters const* p, std::shared_ptr<DtRouteMap> const& m,
                                                    QORRti::DtInetAddr const& a, int port,
                                                    QORRti::DtInetEndpoint const&) -> DtForwarderPort* {
      myWan = new FakePort(p, m, a, port, false);
      for (char const* name : {"A", "C"}) {
        DtAddrPort const k = m->nodeAddress(name);
        // A port of 0 is taken as a name without an address, and that neighbour is left
        // unconnected.
        if (k.second != 0) myWan->myConnections.push_back(k);
      }
      return myWan;
    });
    DtLanForwarderPort::setCreatorFunction([this](DtRIDParameters const* p, std::shared_ptr<DtRouteMap> const& m,
                                                  QORRti::DtInetAddr const& a, int port,
                                                  QORRti::DtInetEndpoint const&) -> DtForwarderPort* {
      myLan = new FakePort(p, m, a, port, true);
      return myLan;
    });
    myStack = std::make_unique<DtForwarderStack>(&myParams, false);
    // The creators capture this, so they are cleared once the stack exists; a stack built later
    // must not reach into this object.
    DtInOutForwarderPort::setCreatorFunction(nullptr);
    DtLanForwarderPort::setCreatorFunction(nullptr);
    myA = myStack->node()->routeMap()->nodeAddress("A");
    myC = myStack->node()->routeMap()->nodeAddress("C");
  }
  // Ends the stack first, while the parameters it was given by pointer and the directory with the
  // routes file still exist. myWan and myLan are not deleted here and must not be used afterwards.
  ~FakeNetwork() { myStack.reset(); }

  DtForwarderNode& node() { return *myStack->node(); }
  DtAddrPort self() { return node().localNodeAddress(); }
  void tick() { myStack->tick(0.0); }

  QorTest::TempDir myDir;
  DtRIDParameters myParams;
  FakePort* myWan = nullptr;
  FakePort* myLan = nullptr;
  std::unique_ptr<DtForwarderStack> myStack;
  DtAddrPort myA, myC;
};
