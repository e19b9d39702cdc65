/*
 * Runs an assistant server on a loopback port inside the test's own process and keeps one line of
 * text for each message it receives. A background thread ticks the server, and its message
 * callback writes the lines and may run an answer set by the test. The test's thread reads those
 * lines, waits for one by its beginning, or runs a step of its own on the server. One mutex orders
 * the two threads, and the environment points the test's components at the port for as long as the
 * host lives.
 */
#include "assistantHost.h"

#include <QOR/assistant/assistantMsgs.h>
#include <QOR/assistant/stewardServer.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "loopbackServer.h"

namespace QorTest {

// Guards the server, the noted lines, the last component and the answer with myMutex, which is not
// recursive: a step or an answer that calls a locking method of the host deadlocks.
struct AssistantHost::Impl {
  Impl()
      : myPort(freeLoopbackPort()),
        myServer(1, myPort, QORRti::DtInetAddr("127.0.0.1", nullptr)),
        myWasDisabled(std::getenv("RTI_ASSISTANT_DISABLE") != nullptr) {
    // The components of the test talk to this server.
    ::unsetenv("RTI_ASSISTANT_DISABLE");
    ::setenv("RTI_ASSISTANT_CLIENT_PORT", std::to_string(myPort).c_str(), 1);
    // Registered before the thread starts, so the first tick already notes its messages.
    myServer.addWildcardMsgCallback(&Impl::onMessage, this);
    myThread = std::thread([this] {
      // The loop ends by itself after 30000 rounds, at least 60 s with the 2 ms sleep in each;
      // from then on only withServer reaches the server.
      for (int i = 0; i < 30000 && !myStop; ++i) {
        {
          std::lock_guard<std::mutex> lock(myMutex);
          myServer.tick(0.002);
        }
        // Sleeps with the mutex released, which gives waiting callers their turn between ticks.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
    });
  }
  ~Impl() {
    myStop = true;
    // The thread uses the server and the mutex, so it must be over before the members are
    // destroyed.
    if (myThread.joinable()) myThread.join();
    ::unsetenv("RTI_ASSISTANT_CLIENT_PORT");
    // Put back as "1", whatever value it had before.
    if (myWasDisabled) ::setenv("RTI_ASSISTANT_DISABLE", "1", 1);
  }

  bool isOk() const { return myPort != 0 && myServer.isOk(); }
  // Runs a step on the server between its ticks.
  void withServer(std::function<void(DtStewardServer&)> const& step) {
    std::lock_guard<std::mutex> lock(myMutex);
    step(myServer);
  }
  // The lines noted so far, one per received message: its kind, then what the test looks at.
  std::vector<std::string> received() {
    std::lock_guard<std::mutex> lock(myMutex);
    return myReceived;
  }
  // Drops the lines only; the last component stays. Called before a step, it keeps await from
  // matching a line noted earlier.
  void clear() {
    std::lock_guard<std::mutex> lock(myMutex);
    myReceived.clear();
  }
  // Waits (bounded) until a noted line begins with the text, ticking the component meanwhile; true when one did.
  bool await(std::string const& lead, std::function<void()> const& tickComponent, double seconds) {
    // The lines are looked at once even when seconds is 0.
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    do {
      if (tickComponent) tickComponent();
      // received() hands out a copy, so the mutex is free during the comparison. The match is a
      // plain prefix: "2" also finds a line of kind 21, while "21 " does not find one of kind 210.
      for (std::string const& l : received())
        if (l.compare(0, lead.size(), lead) == 0) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
  }
  // -1 until a component has connected; a disconnect leaves the last id in place.
  int lastComponent() {
    std::lock_guard<std::mutex> lock(myMutex);
    return myLastComponent;
  }

  // Runs inside the tick with myMutex already held by the ticking thread, so it touches the
  // members without locking.
  static void onMessage(DtAssistantMsg const& msg, void* data) {
    auto* self = static_cast<Impl*>(data);
    DtStewardServer& server = self->myServer;
    int const id = server.currentCompId();
    std::ostringstream line;
    line << msg.msgKind();
    if (auto const* conn = dynamic_cast<DtAssistantConnMsg const*>(&msg)) {
      if (!conn->isDisconnect()) {
        server.sendConnMsg(id, false, QORRti::DtString(""));
        self->myLastComponent = id;
      }
    } else if (auto const* state = dynamic_cast<DtAssistantFederationStateMsg const*>(&msg)) {
      line << " noFederations=" << state->noFederations() << " name=" << state->federationName().c_str()
           << " removal=" << state->isRemoval() << " federates=" << state->numFederates()
           << " bytes=" << state->length();
    } else if (auto const* exec = dynamic_cast<DtAssistantExecStateMsg const*>(&msg)) {
      std::vector<QORRti::DtString> names;
      exec->federateNames(names);
      line << " federations=" << exec->numFederations() << " federates=" << exec->numFederates() << " names=";
      // Each name is followed by a comma: a and b give "names=a,b,".
      for (QORRti::DtString const& n : names) line << n.c_str() << ",";
    } else if (auto const* strings = dynamic_cast<DtAssistantNetStatsStringUpdateMsg const*>(&msg)) {
      std::vector<QORRti::DtString> names;
      strings->getNames(names);
      std::vector<unsigned int> handles;
      strings->getHandles(handles);
      line << " type=" << strings->getHandleType() << " handles=" << handles.size() << " names=" << names.size()
           << " last=" << (names.empty() ? "" : names.back().c_str()) << " bytes=" << strings->length();
    } else if (auto const* log = dynamic_cast<DtAssistantLogMsg const*>(&msg)) {
      line << " toAnotherAssistant=" << log->isAssistantToAssistantMessage();
    } else if (auto const* report = dynamic_cast<DtAssistantLatencyReportMsg const*>(&msg)) {
      line << " bytes=" << report->length();
    } else if (auto const* info = dynamic_cast<DtAssistantDorazadCompInfoMsg const*>(&msg)) {
      line << " connected=" << info->isConnected() << " level=" << info->notifyLevel();
    } else if (auto const* hub = dynamic_cast<DtAssistantHubrelayCompInfoMsg const*>(&msg)) {
      line << " execConfirmed=" << hub->execConfirmed() << " level=" << hub->notifyLevel()
           << " log=" << hub->logFilename().c_str();
    } else if (auto const* fw = dynamic_cast<DtAssistantForwarderStateMsg const*>(&msg)) {
      DtAssistantForwarderStateMsg::Strings names;
      fw->clientNames(names);
      std::vector<DtAssistantMsgFederateStatus> status;
      fw->clientFederateStatus(status);
      line << " forwarders=" << fw->numForwarderToForwarderConnections() << " clients=";
      // Stops at the shorter of the two lists, so a name without a status is left out.
      for (std::size_t i = 0; i < names.size() && i < status.size(); ++i)
        line << names[i].c_str() << ":" << static_cast<int>(status[i]) << ",";
    }
    self->myReceived.push_back(line.str());
    // Comes after the line is noted; the test for an empty function matters because calling one
    // throws.
    if (self->myAnswer) self->myAnswer(server, msg, id);
  }

  // Declared before myServer because members are initialized in this order and the server is built
  // with the port.
  unsigned short myPort;
  DtStewardServer myServer;
  bool myWasDisabled;
  std::mutex myMutex;
  std::atomic<bool> myStop{false};
  std::thread myThread;
  std::vector<std::string> myReceived;
  int myLastComponent = -1;
  std::function<void(DtStewardServer&, DtAssistantMsg const&, int)> myAnswer;
};

AssistantHost::AssistantHost() : myImpl(std::make_unique<Impl>()) {}
// Defaulted here, where Impl is a complete type, as destroying it requires.
AssistantHost::~AssistantHost() = default;
bool AssistantHost::isOk() const { return myImpl->isOk(); }
void AssistantHost::withServer(std::function<void(DtStewardServer&)> const& step) { myImpl->withServer(step); }
std::vector<std::string> AssistantHost::received() { return myImpl->received(); }
void AssistantHost::clear() { myImpl->clear(); }
bool AssistantHost::await(std::string const& lead, std::function<void()> const& tickComponent, double seconds) {
  return myImpl->await(lead, tickComponent, seconds);
}
int AssistantHost::lastComponent() { return myImpl->lastComponent(); }
int AssistantHost::port() const { return myImpl->myPort; }
// Takes the lock so that the function is not replaced while a message is using it.
void AssistantHost::answer(std::function<void(DtStewardServer&, DtAssistantMsg const&, int)> const& step) {
  std::lock_guard<std::mutex> lock(myImpl->myMutex);
  myImpl->myAnswer = step;
}

}  // namespace QorTest
