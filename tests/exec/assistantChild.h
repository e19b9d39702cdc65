#pragma once

// An assistant in a process of its own for the tests: the test tells it one-letter words over one pipe and reads
// the records it writes back over another.

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "federateSteps.h"
#include "../common/runInChild.h"

namespace QorTest {

class AssistantChild {
 public:
  // serve runs in the child with the end it hears words on and the end it writes text to; its result is the child's
  // exit status. The child ends itself after 150 s, and 'q' ends it sooner.
  explicit AssistantChild(std::function<int(int words, int text)> const& serve) {
    if (::pipe(myWords) != 0 || ::pipe(myText) != 0) return;
    myPid = ::fork();
    if (myPid == 0) {
      ::alarm(150);
      ::close(myWords[1]);
      ::close(myText[0]);
      ::_exit(serve(myWords[0], myText[1]));
    }
    ::close(myWords[0]);
    ::close(myText[1]);
  }
  ~AssistantChild() {
    if (myPid <= 0) return;
    steps::say(myWords[1], 'q');
    int status = 0;
    if (!waitChild(myPid, status, 5.0)) ::kill(myPid, SIGKILL);
  }
  AssistantChild(AssistantChild const&) = delete;
  AssistantChild& operator=(AssistantChild const&) = delete;

  void tell(char word) { steps::say(myWords[1], word); }
  // The records now ('d'); empty when the assistant did not answer within the bound.
  std::string records() {
    tell('d');
    std::string text;
    for (int i = 0; i < 500 && text.find("end\n") == std::string::npos; ++i) {
      pollfd wait{myText[0], POLLIN, 0};
      if (::poll(&wait, 1, 10) != 1) continue;
      char buf[4096];
      ssize_t const n = ::read(myText[0], buf, sizeof buf);
      if (n <= 0) break;
      text.append(buf, static_cast<std::size_t>(n));
    }
    return text;
  }
  // Asks for the records until they hold every text, up to the seconds; the last records.
  std::string awaitRecords(std::vector<std::string> const& texts, double seconds) {
    std::string last;
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    do {
      last = records();
      bool all = true;
      for (std::string const& t : texts) all = all && last.find(t) != std::string::npos;
      if (all) return last;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    } while (std::chrono::steady_clock::now() < deadline);
    return last;
  }

 private:
  int myWords[2] = {-1, -1};
  int myText[2] = {-1, -1};
  pid_t myPid = -1;
};

}  // namespace QorTest
