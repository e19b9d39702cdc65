// stewardd: the assistant's server for the RTI components of this host, run on its own. It accepts components on
// the assistant port (RTI_ASSISTANT_PORT, or --port) and answers their connection messages with their component
// ids. A signal (INT, TERM) ends it alone: the components run on without it and look for the next assistant, as
// they do after a crash. With --autoExit it also ends when its last component has gone. The command-line tool lists,
// kills and deletes through it; its shutdown request ends this host's components, in order, and then stewardd.

#include <QOR/assistant/assistantConnMsg.h>
#include <QOR/assistant/assistantConnQueryMsg.h>
#include <QOR/assistant/stewardClient.h>
#include <QOR/assistant/assistantPorts.h>
#include <QOR/assistant/stewardComponentRecords.h>
#include <QOR/assistant/stewardServer.h>
#include <QOR/qzutil/qzPrint.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "stewardHost.h"
#include "stewarddPeer.h"
#include "stewarddShutdown.h"

namespace {

volatile sig_atomic_t theStop = 0;

void onSignal(int) { theStop = 1; }

char const* const theUsage =
    "Usage: stewardd [-p|--port <port>] [-n|--notifyLevel <level>] [-K|--autoExit] [-h|--help] [-v|--version]\n"
    "  -p, --port         port to listen on; default RTI_ASSISTANT_PORT or 6003\n"
    "  -n, --notifyLevel  the diagnostic notify level; default 2\n"
    "  -K, --autoExit     exit after the last component has gone\n"
    "  -v, --version      print the version and exit\n";

void printUsage(std::FILE* to) {
  std::fputs(theUsage, to);
  std::fputs(theStewarddPeerUsage, to);
}

void onRemoved(int id, QORRti::DtString const& reason, void*) {
  QORRti::DtInfo << "Component " << id << " disconnected";
  if (reason.length() > 0) QORRti::DtInfo << ": " << reason.c_str();
  QORRti::DtInfo << "\n";
}

// stewardd has no window to ask its user in: a component asking which connection to use would wait for an answer
// that nobody can give. Its query is refused at once, and it goes on as any refused component does.
struct QueryRefusal {
  DtStewardServer& server;
  DtStewardHost& host;
};

void onConnQuery(DtAssistantMsg const&, void* data) {
  auto* refusal = static_cast<QueryRefusal*>(data);
  int const id = refusal->server.currentCompId();
  if (id < 0) return;
  if (!DtStewardDisplayAvailable()) QORRti::DtInfo << "No display to show the Steward on: it is not started.\n";
  auto const& components = refusal->host.records().components();
  auto const asking = components.find(id);
  bool const federate = asking != components.end() && asking->second.type == AssistantLrcComponent;
  QORRti::DtInfo << "Component " << id << " asked which connection to use; stewardd shows no dialog, so it is refused"
                 << (federate ? ": the federate fails to connect unless its RID sets RTI_configureConnectionWithRid 1.\n"
                              : ": the component goes on with its own RTI settings.\n");
  refusal->server.sendConnRespMsg(
      id, std::make_pair(DtRtiConnectionInfo::invalidConn(), DtRtiAssociatedConnectionData()),
      DtRtiConnectionConfigurationInfo(), false);
}

}  // namespace

int main(int argc, char** argv) {
  int serverPort = 0, clientPort = 0;
  determineClientAndServerPorts(serverPort, clientPort);
  long port = serverPort;
  long level = 2;
  bool autoExit = false;
  StewarddPeerOptions peerOptions;
  std::string why;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "-h" || arg == "--help") {
      printUsage(stdout);
      return 0;
    }
    if (arg == "-v" || arg == "--version") {
      // The form of the other programs' version line.
      std::string const program = argv[0];
      std::printf("%s  version: %s\n", program.substr(program.rfind('/') + 1).c_str(), QOR_VERSION_TEXT);
      return 0;
    }
    if (arg == "-K" || arg == "--autoExit") {
      autoExit = true;
    } else if (arg == "-p" || arg == "--port") {
      if (!stewarddNumber(i + 1 < argc ? argv[++i] : nullptr, 1, 65535, port)) {
        std::fprintf(stderr, "stewardd: %s needs a port number (1-65535)\n%s", arg.c_str(), theUsage);
        return 1;
      }
    } else if (arg == "-n" || arg == "--notifyLevel") {
      if (!stewarddNumber(i + 1 < argc ? argv[++i] : nullptr, -10, 10, level)) {
        std::fprintf(stderr, "stewardd: %s needs a level (-10 to 10)\n%s", arg.c_str(), theUsage);
        return 1;
      }
    } else if (int taken = stewarddPeerArgument(argc, argv, i, peerOptions, why)) {
      if (taken < 0) {
        std::fprintf(stderr, "stewardd: %s\n", why.c_str());
        printUsage(stderr);
        return 1;
      }
    } else {
      std::fprintf(stderr, "stewardd: unknown argument '%s'\n%s", arg.c_str(), theUsage);
      return 1;
    }
  }
  QORRti::DtNotifyLevel = static_cast<int>(level);

  struct sigaction action {};
  action.sa_handler = &onSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  signal(SIGPIPE, SIG_IGN);

  std::shared_ptr<DtStewardServer> server;
  QORRti::DtInetAddr address;
  std::string failure;
  if (DtStewardHost::createServer(static_cast<int>(level), static_cast<int>(port), server, address, failure) !=
      DtStewardHost::Listening) {
    std::fprintf(stderr, "stewardd: %s\n", failure.c_str());
    return 1;
  }
  server->addSocketRemovalCallback(&onRemoved, nullptr);
  // Introductions, what the components report, the command-line tool's commands and shut-down requests.
  DtStewardHost host(*server);
  DtStewardCommandResponder& commands = host.commands();
  QueryRefusal refusal{*server, host};
  server->addMsgCallback(DtAssistantConnQueryMsgKind, &onConnQuery, &refusal);

  std::printf("stewardd listening on %s port %d\n", address.toDtString(false).c_str(), server->port());
  std::fflush(stdout);
  std::unique_ptr<StewarddPeer> peer;
  if (peerOptions.port != 0) peer = std::make_unique<StewarddPeer>(peerOptions, *server, host);

  StewarddShutdown shutdown(*server, commands);
  while (!theStop) {
    server->tick(0.004);
    if (peer) peer->tick();
    host.tick();
    if (commands.shutdownRequested()) shutdown.start();
    if (shutdown.started() && shutdown.tick()) break;
    if (!shutdown.started() && autoExit && host.hadComponents() && host.componentsConnected() == 0) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(4));
  }
  // The other assistants forget this one before it goes. The components are told to go only by a shutdown: an
  // assistant stopped by a signal (a service stop, a logout) leaves them running, each to find the next one.
  if (peer) peer->leave();
  server->tick(0);
  server->removeMsgCallback(DtAssistantConnQueryMsgKind, &onConnQuery, &refusal);
  return 0;
}
