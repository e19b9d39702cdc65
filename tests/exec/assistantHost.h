#pragma once

// A real assistant server on a free loopback port, ticked by a thread of its own, that answers its components'
// connection messages and notes every message it receives as one line of text. For tests of a component's link to
// the assistant in a process that forks nothing. The server's header stays out of this one: the dorazad's own
// connection records share names with the assistant's.

#include <functional>
#include <memory>
#include <string>
#include <vector>

class DtStewardServer;
class DtAssistantMsg;

namespace QorTest {

class AssistantHost {
 public:
  AssistantHost();
  ~AssistantHost();
  AssistantHost(AssistantHost const&) = delete;
  AssistantHost& operator=(AssistantHost const&) = delete;

  bool isOk() const;
  // Runs a step on the server between its ticks.
  void withServer(std::function<void(DtStewardServer&)> const& step);
  // The lines noted so far, one per received message: its kind, then what the test looks at.
  std::vector<std::string> received();
  void clear();
  // Waits (bounded) until a noted line begins with the text, ticking the component meanwhile; true when one did.
  bool await(std::string const& lead, std::function<void()> const& tickComponent, double seconds = 5.0);
  // The component that connected last.
  int lastComponent();
  // The port the components connect to.
  int port() const;
  // Runs on the server's thread for every message it receives, after the message is noted: the test's answer to
  // a request (the component id is the sender's). An empty function answers nothing.
  void answer(std::function<void(DtStewardServer&, DtAssistantMsg const&, int)> const& step);

 private:
  struct Impl;
  std::unique_ptr<Impl> myImpl;
};

}  // namespace QorTest
