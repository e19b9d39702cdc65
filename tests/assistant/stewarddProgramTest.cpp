// The stewardd program in a private network namespace: components connect on the assistant port, get their ids from
// its connection answers, and are told to stop when it ends.

#include <QOR/assistant/assistantDefaultMsgFact.h>
#include <QOR/assistant/assistantMsgs.h>
#include <QOR/rtisupport/tcpMsgSocket.h>
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "privateNetns.h"
#include "programRun.h"
#include "twoNetns.h"

namespace {

constexpr unsigned short thePort = 6003;

// The program in its own process group, with its standard output on a pipe; ended at the end of the scope.
class StewarddRun {
 public:
  explicit StewarddRun(std::vector<std::string> args) {
    int out[2];
    if (::pipe(out) != 0) return;
    myPid = ::fork();
    if (myPid == 0) {
      ::setpgid(0, 0);
      ::dup2(out[1], STDOUT_FILENO);
      ::dup2(out[1], STDERR_FILENO);
      ::close(out[0]);
      ::alarm(60);  // a watchdog: never outlives the test for long
      std::string program = std::string(QOR_BIN_DIR) + "/stewardd";
      std::vector<char*> argv{const_cast<char*>(program.c_str())};
      for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      ::execv(program.c_str(), argv.data());
      ::_exit(127);
    }
    ::close(out[1]);
    myOut = out[0];
    ::fcntl(myOut, F_SETFL, O_NONBLOCK);
  }
  ~StewarddRun() {
    if (myPid > 0 && !myEnded) {
      ::kill(-myPid, SIGKILL);
      ::waitpid(myPid, nullptr, 0);
    }
    if (myOut >= 0) ::close(myOut);
  }

  // Waits (bounded) until the output holds the text.
  bool waitForOutput(std::string const& text) {
    for (int i = 0; i < 5000; ++i) {
      char buf[256];
      ssize_t n = ::read(myOut, buf, sizeof buf);
      if (n > 0) myOutput.append(buf, static_cast<std::size_t>(n));
      if (myOutput.find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }

  // Sends the signal and waits (bounded) for the end: the exit status, or -1.
  int end(int signal) {
    if (signal != 0) ::kill(myPid, signal);
    for (int i = 0; i < 5000; ++i) {
      int status = 0;
      if (::waitpid(myPid, &status, WNOHANG) == myPid) {
        myEnded = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return -1;
  }

  std::string const& output() const { return myOutput; }

 private:
  pid_t myPid = -1;
  int myOut = -1;
  bool myEnded = false;
  std::string myOutput;
};

struct Component {
  DtAssistantDfltMsgFactory factory;
  std::unique_ptr<DtTcpMsgSocket> socket;

  bool connect() {
    socket = std::make_unique<DtTcpMsgSocket>(std::make_shared<DtAssistantMsgHeaderReader>(), 20000, -1);
    QORRti::DtInetEndpoint to(QORRti::DtInetAddr("127.0.0.1", nullptr), thePort, QORRti::DtInetProtocolTCP);
    if (!socket->openClientSocket(to, QORRti::DtInetSockDefaultFlags, 0, nullptr)) return false;
    socket->setNonBlocking(true);
    return true;
  }
  void send(DtAssistantMsg const& msg) {
    socket->sendMessage(reinterpret_cast<char*>(msg.netRep()), static_cast<unsigned long>(msg.length()), false,
                        QORRti::DtInetAddr(), 0);
  }
  // The next message, or null after about five seconds.
  std::unique_ptr<DtAssistantMsg> receive() {
    for (int i = 0; i < 5000; ++i) {
      char* bytes = nullptr;
      int count = socket->recvMessage(&bytes);
      if (count > 0) {
        int status = -1;
        std::unique_ptr<DtAssistantMsg> msg(DtAssistantReadFrame(bytes, count, factory, status, "component"));
        return msg ? std::unique_ptr<DtAssistantMsg>(msg->clone(true)) : nullptr;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return nullptr;
  }
  // Whether the assistant sent an Exit message, before closing the link or within about twenty seconds.
  bool toldToExit() {
    for (int i = 0; i < 20000; ++i) {
      char* bytes = nullptr;
      int count = socket->recvMessage(&bytes);
      if (count > 0) {
        int status = -1;
        std::unique_ptr<DtAssistantMsg> msg(DtAssistantReadFrame(bytes, count, factory, status, "component"));
        if (msg && msg->msgKind() == DtAssistantExitMsgKind) return true;
        continue;
      }
      if (!socket->isConnected()) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  // Whether an Exit message has come by now, without waiting for one.
  bool exitHasCome() {
    for (int i = 0; i < 100; ++i) {
      char* bytes = nullptr;
      int count = socket->recvMessage(&bytes);
      if (count <= 0) return false;
      int status = -1;
      std::unique_ptr<DtAssistantMsg> msg(DtAssistantReadFrame(bytes, count, factory, status, "component"));
      if (msg && msg->msgKind() == DtAssistantExitMsgKind) return true;
    }
    return false;
  }
  // Introduces itself and returns the id of the answer (-1 without one).
  int introduce(unsigned int sequence, DtAssistantComponentType type = AssistantLrcComponent) {
    DtAssistantConnMsg conn(type, false, ":0");
    conn.setSequence(sequence);
    send(conn);
    auto answer = receive();
    if (!answer || answer->msgKind() != DtAssistantConnMsgKind) return -1;
    EXPECT_EQ(static_cast<unsigned int>(answer->netHeader()->sequence), sequence);
    return answer->compId();
  }
};

}  // namespace

// Two stewardd programs with their peers on two hosts: the one that starts later asks who is there; the other hears
// the query from that host's address and answers with its information, which reaches the asker.
TEST(StewarddProgram, PeerQueryOfAnotherHostIsAnswered) {
  auto listens = [](char const* address, unsigned short port) {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    inet_pton(AF_INET, address, &to.sin_addr);
    bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0;
    ::close(s);
    return ok;
  };
  QOR_RUN_ON_TWO_HOSTS(
      [&] {
        // Host B's peer listens on its port once it is up.
        bool up = false;
        for (int i = 0; i < 300 && !up; ++i) {
          up = listens(QorTest::theHostBAddress, 7011);
          if (!up) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ASSERT_TRUE(up);
        StewarddRun run({"-p", std::to_string(thePort), "--peerPort", "7011", "--peerId", "1"});
        ASSERT_TRUE(run.waitForOutput(std::string("Assistant info from ")));
        EXPECT_TRUE(run.waitForOutput(std::string("(") + QorTest::theHostBAddress + ")\n")) << run.output();
        EXPECT_EQ(run.end(SIGTERM), 0);
      },
      [&] {
        StewarddRun run({"-p", std::to_string(thePort), "--peerPort", "7011", "--peerId", "2"});
        ASSERT_TRUE(run.waitForOutput(std::string("Opened peer socket on interface ") + QorTest::theHostBAddress))
            << run.output();
        bool heard = false;
        for (int i = 0; i < 4 && !heard; ++i)
          heard = run.waitForOutput(std::string("Assistant query from ") + QORRti::DtInetUtils::getLocalHostname().c_str() +
                                    " (" + QorTest::theHostAAddress + ")\n");
        EXPECT_TRUE(heard) << run.output();
        run.waitForOutput("never printed");  // host A hears the answer meanwhile
        EXPECT_EQ(run.end(SIGTERM), 0);
      });
}

TEST(StewarddProgram, PeerArgumentsAreChecked) {
  QOR_RUN_IN_PRIVATE_NETNS({
    for (std::vector<std::string> args :
         {std::vector<std::string>{"--peerPort", "0"}, {"--peerPort"}, {"--peerId", "70000"},
          {"--peerGroup", "10.0.0.1"}, {"--peerGroup", "some.host.name"}, {"--peerGroup6", "239.1.1.1"}}) {
      StewarddRun run(args);
      EXPECT_TRUE(run.waitForOutput("needs")) << run.output();
      EXPECT_EQ(run.end(0), 1) << args[0];
    }
  });
}

// An assistant ended by a signal (a service stop, a logout) only closes its links: the components are not told to
// exit, so that they run on and find the next assistant, as after a crash.
TEST(StewarddProgram, GivesIdsAndLeavesTheComponentsRunningWhenASignalEndsIt) {
  QOR_RUN_IN_PRIVATE_NETNS({
    for (int signal : {SIGTERM, SIGINT}) {
      SCOPED_TRACE(signal == SIGTERM ? "TERM" : "INT");
      StewarddRun run({"-p", std::to_string(thePort)});
      ASSERT_TRUE(run.waitForOutput("stewardd listening on 127.0.0.1 port 6003\n")) << run.output();
      Component a, b, c, d;
      ASSERT_TRUE(a.connect());
      EXPECT_EQ(a.introduce(11), 1);
      ASSERT_TRUE(b.connect());
      EXPECT_EQ(b.introduce(12), 2);
      b.socket.reset();
      ASSERT_TRUE(c.connect());
      EXPECT_EQ(c.introduce(13, AssistantDorazadComponent), 3) << "ids are never reused";
      ASSERT_TRUE(d.connect());
      EXPECT_EQ(d.introduce(14, AssistantForwarderComponent), 4);
      EXPECT_EQ(run.end(signal), 0);
      for (Component* each : {&a, &c, &d}) EXPECT_FALSE(each->toldToExit());
    }
  });
}

// A shutdown request of a local tool ends the components in order: the federates first, while their dorazad and
// its hubrelay still run; the dorazad once they have gone; then the rest; then the assistant itself.
TEST(StewarddProgram, AShutdownRequestEndsTheFederatesThenTheDorazadThenTheRest) {
  QOR_RUN_IN_PRIVATE_NETNS({
    StewarddRun run({"-p", std::to_string(thePort)});
    ASSERT_TRUE(run.waitForOutput("listening")) << run.output();
    Component hubrelay, dorazad, lrc, tool;
    ASSERT_TRUE(hubrelay.connect());
    EXPECT_EQ(hubrelay.introduce(1, AssistantForwarderComponent), 1);
    ASSERT_TRUE(dorazad.connect());
    EXPECT_EQ(dorazad.introduce(2, AssistantDorazadComponent), 2);
    ASSERT_TRUE(lrc.connect());
    EXPECT_EQ(lrc.introduce(3), 3);
    ASSERT_TRUE(tool.connect());
    EXPECT_EQ(tool.introduce(4, AssistantToAssistantComponent), 4);
    DtAssistantShutdownMsg shutdown;
    shutdown.setForceShutdown(true);
    shutdown.setIsAssistantToAssistant(true);
    tool.send(shutdown);
    EXPECT_TRUE(lrc.toldToExit());
    // The others stay while the federate's link is open (the assistant waits up to 10 s for each stage).
    EXPECT_FALSE(dorazad.exitHasCome()) << "the dorazad was told before the federate left";
    EXPECT_FALSE(hubrelay.exitHasCome()) << "the hubrelay was told before the federate left";
    lrc.socket.reset();
    EXPECT_TRUE(dorazad.toldToExit());
    EXPECT_FALSE(hubrelay.exitHasCome()) << "the hubrelay was told before the dorazad left";
    dorazad.socket.reset();
    EXPECT_TRUE(hubrelay.toldToExit());
    hubrelay.socket.reset();
    EXPECT_EQ(run.end(0), 0) << "ends once its components have gone" << run.output();
  });
}

TEST(StewarddProgram, AutoExitAfterTheLastComponentAndBadArguments) {
  QOR_RUN_IN_PRIVATE_NETNS({
    {
      StewarddRun run({"--autoExit", "--port", std::to_string(thePort)});
      ASSERT_TRUE(run.waitForOutput("listening")) << run.output();
      Component a;
      ASSERT_TRUE(a.connect());
      EXPECT_EQ(a.introduce(1), 1);
      DtAssistantConnMsg bye(AssistantLrcComponent, true, ":0");
      a.send(bye);
      EXPECT_EQ(run.end(0), 0) << "ends by itself once its one component has gone";
    }
    {
      // The command-line tool is no component of the host: its list neither ends the wait for the first component
      // nor counts as one; the component that comes after it does.
      StewarddRun run({"-K", "--port", std::to_string(thePort)});
      ASSERT_TRUE(run.waitForOutput("listening")) << run.output();
      QorTest::ProgramRun::Environment const env{{"RTI_ASSISTANT_DISABLE", std::nullopt},
                                                  {"RTI_ASSISTANT_PORT", std::to_string(thePort)},
                                                  {"RTI_ASSISTANT_CLIENT_PORT", std::to_string(thePort)}};
      for (int i = 0; i < 2; ++i) {
        QorTest::ProgramRun tool("rti", {"list"}, env);
        EXPECT_EQ(tool.waitForExit(30), 0) << tool.errors();
        EXPECT_EQ(tool.output(), "No RTI Components are connected.\n") << "list " << i;
      }
      Component during;
      ASSERT_TRUE(during.connect()) << "stewardd ended after the tool's lists";
      EXPECT_GE(during.introduce(1, AssistantDorazadComponent), 0);
      QorTest::ProgramRun tool("rti", {"list"}, env);
      EXPECT_EQ(tool.waitForExit(30), 0) << tool.errors();
      DtAssistantConnMsg bye(AssistantDorazadComponent, true, ":0");
      during.send(bye);
      EXPECT_EQ(run.end(0), 0) << "ends by itself once its one component has gone" << run.output();
    }
    for (std::vector<std::string> args : {std::vector<std::string>{"-p", "0"}, {"-p", "70000"}, {"--port"},
                                          {"-n", "many"}, {"--unknown"}}) {
      StewarddRun run(args);
      EXPECT_EQ(run.end(0), 1) << args[0];
    }
  });
}
