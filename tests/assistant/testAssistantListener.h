#pragma once

// The assistant's side of the component wire for client tests: a loopback TCP listener on a free port that reads
// the framed assistant messages of one client at a time with the real message classes and answers the way the
// assistant does (a Conn answer with ids 1, 2, 3..., carrying the request's sequence number). A test replaces the
// answer to any kind, sends messages of its own and drops the connection. It runs on a thread of its own, so that a
// client blocked in a wait is answered; every wait of it is bounded.

#include <QOR/assistant/assistantDefaultMsgFact.h>
#include <QOR/assistant/assistantMsgs.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "loopbackServer.h"

class TestAssistantListener {
 public:
  // Called for a received message; it may answer with send()/answer(). Runs on the listener's thread.
  using Handler = std::function<void(TestAssistantListener&, DtAssistantMsg const&)>;

  TestAssistantListener() {
    myListen = QorTest::listenOnLoopback(8, myPort);
    if (myListen >= 0) myThread = std::thread([this] { run(); });
  }
  ~TestAssistantListener() {
    myStop = true;
    if (myThread.joinable()) myThread.join();
    dropConnection();
    if (myListen >= 0) ::close(myListen);
  }
  TestAssistantListener(TestAssistantListener const&) = delete;
  TestAssistantListener& operator=(TestAssistantListener const&) = delete;

  bool ok() const { return myListen >= 0; }
  int port() const { return myPort; }

  void onKind(DtAssistantMsgKind kind, Handler handler) {
    std::lock_guard<std::mutex> lock(myMutex);
    myHandlers[kind] = std::move(handler);
  }
  // A Conn request is refused (disconnect flag) with this display, from now on.
  void refuseWithDisplay(std::string const& display) {
    onKind(DtAssistantConnMsgKind, [display](TestAssistantListener& l, DtAssistantMsg const& request) {
      DtAssistantConnMsg answer(AssistantNoComponentType, true, QORRti::DtString(display.c_str()));
      l.answer(request, answer);
    });
  }

  // Sends on the current connection; false without one.
  bool send(DtAssistantMsg const& msg) {
    std::lock_guard<std::mutex> lock(myMutex);
    if (myConn < 0) return false;
    char const* p = reinterpret_cast<char const*>(msg.netRep());
    std::size_t left = static_cast<std::size_t>(msg.length());
    while (left > 0) {
      ssize_t n = ::send(myConn, p, left, MSG_NOSIGNAL);
      if (n <= 0) return false;
      p += n;
      left -= static_cast<std::size_t>(n);
    }
    return true;
  }
  // Sends msg as the answer to request: with the request's sequence number, as the assistant does.
  bool answer(DtAssistantMsg const& request, DtAssistantMsg& msg) {
    msg.setSequence(request.sequence());
    return send(msg);
  }
  void dropConnection() {
    std::lock_guard<std::mutex> lock(myMutex);
    if (myConn >= 0) ::close(myConn);
    myConn = -1;
    myBuffer.clear();
  }

  // Copies of what arrived, in order.
  std::vector<std::shared_ptr<DtAssistantMsg>> received() const {
    std::lock_guard<std::mutex> lock(myMutex);
    return myReceived;
  }
  std::vector<std::shared_ptr<DtAssistantMsg>> receivedOfKind(DtAssistantMsgKind kind) const {
    std::vector<std::shared_ptr<DtAssistantMsg>> out;
    for (auto const& m : received())
      if (m->msgKind() == kind) out.push_back(m);
    return out;
  }
  int connectionsAccepted() const { return myAccepted; }
  int idsGiven() const { return myNextId - 1; }
  // Waits (at most `seconds`) until `count` messages of the kind have arrived.
  bool waitForKind(DtAssistantMsgKind kind, std::size_t count, double seconds) const {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
      if (receivedOfKind(kind).size() >= count) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return receivedOfKind(kind).size() >= count;
  }

 private:
  void run() {
    while (!myStop) {
      pollfd fds[2] = {{myListen, POLLIN, 0}, {-1, POLLIN, 0}};
      {
        std::lock_guard<std::mutex> lock(myMutex);
        fds[1].fd = myConn;
      }
      if (::poll(fds, 2, 20) <= 0) continue;
      if (fds[0].revents & POLLIN) {
        int c = ::accept(myListen, nullptr, nullptr);
        if (c >= 0) {
          dropConnection();  // one client at a time: a new connection replaces the old
          std::lock_guard<std::mutex> lock(myMutex);
          myConn = c;
          ++myAccepted;
        }
        continue;
      }
      if (fds[1].fd >= 0 && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) readSome();
    }
  }

  void readSome() {
    char chunk[8192];
    ssize_t n;
    {
      std::lock_guard<std::mutex> lock(myMutex);
      if (myConn < 0) return;
      n = ::recv(myConn, chunk, sizeof chunk, 0);
      if (n <= 0) {
        ::close(myConn);
        myConn = -1;
        myBuffer.clear();
        return;
      }
      myBuffer.insert(myBuffer.end(), chunk, chunk + n);
    }
    for (;;) {
      std::vector<char> frame;
      {
        std::lock_guard<std::mutex> lock(myMutex);
        if (myBuffer.size() < 4) return;
        auto const* b = reinterpret_cast<unsigned char const*>(myBuffer.data());
        std::size_t size = (std::size_t(b[0]) << 24) | (std::size_t(b[1]) << 16) | (std::size_t(b[2]) << 8) | b[3];
        if (size < 16 || size > 20000) {  // not an assistant frame: the connection is given up
          ::close(myConn);
          myConn = -1;
          myBuffer.clear();
          return;
        }
        if (myBuffer.size() < size) return;
        frame.assign(myBuffer.begin(), myBuffer.begin() + static_cast<long>(size));
        myBuffer.erase(myBuffer.begin(), myBuffer.begin() + static_cast<long>(size));
      }
      int status = 0;
      std::unique_ptr<DtAssistantMsg> placed(
          DtAssistantReadFrame(frame.data(), static_cast<long>(frame.size()), myFactory, status, "TestAssistant"));
      if (!placed) continue;
      std::shared_ptr<DtAssistantMsg> msg(placed->clone(true));
      Handler handler;
      {
        std::lock_guard<std::mutex> lock(myMutex);
        myReceived.push_back(msg);
        auto it = myHandlers.find(msg->msgKind());
        if (it != myHandlers.end()) handler = it->second;
      }
      if (handler) {
        handler(*this, *msg);
      } else if (msg->msgKind() == DtAssistantConnMsgKind) {
        auto const& conn = static_cast<DtAssistantConnMsg const&>(*msg);
        if (!conn.isDisconnect()) {
          DtAssistantConnMsg reply(conn.componentType(), false, conn.display());
          reply.setCompId(myNextId++);
          answer(*msg, reply);
        }
      }
    }
  }

  DtAssistantDfltMsgFactory myFactory;
  int myListen = -1;
  unsigned short myPort = 0;
  int myConn = -1;
  std::vector<char> myBuffer;
  std::atomic<bool> myStop{false};
  std::atomic<int> myAccepted{0};
  std::atomic<int> myNextId{1};
  std::map<DtAssistantMsgKind, Handler> myHandlers;
  std::vector<std::shared_ptr<DtAssistantMsg>> myReceived;
  mutable std::mutex myMutex;
  std::thread myThread;
};
