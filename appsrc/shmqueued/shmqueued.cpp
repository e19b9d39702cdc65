// The shared-memory queue manager program: reads its command line and settings, optionally becomes a daemon,
// serves the host's queue on a thread of its own and ends on a signal, a console quit, or (with -K) once the last
// federate has gone.

#include <QOR/assistant/assistantExitMsg.h>
#include <QOR/assistant/assistantPopupHelper.h>
#include <QOR/assistant/assistantPorts.h>
#include <QOR/assistant/assistantPrinter.h>
#include <QOR/assistant/stewardShmExecClient.h>
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzSelectParam.h>
#include <QOR/qzutil/qzThread.h>
#include <QOR/qzutil/qzUtil.h>
#include <QOR/rtisupport/RIDparams.h>
#include <QOR/rtisupport/filePrinter.h>
#include <QOR/rtisupport/rtiSupport.h>
#include <QOR/wix/commandLineTexts.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <tclap/CmdLine.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "lrcGeneration.h"
#if defined(QOR_LRC_13)
#include <RTI.hh>

#include "RTIexports13.h"
#else
namespace QOR_API_NAMESPACE {
class RTIambassador;
}
void setRtiNotifyLevel(QORApi::RTIambassador* ambassador, int level);
#endif
// The version banner every LRC generation exports.
void DtPrintAboutInfo();
#include "smRtiQueueMgr.h"

#if defined(QOR_LRC_1516)
#define QOR_SHMQUEUED_VERSION QOR_VERSION_TEXT " HLA 1516-2000"
#elif defined(QOR_LRC_13)
#define QOR_SHMQUEUED_VERSION QOR_VERSION_TEXT " HLA 1.3"
#else
#define QOR_SHMQUEUED_VERSION QOR_VERSION_TEXT " HLA 1516-2010"
#endif

namespace {

// The parser's failure output, on the warning stream; the process ends with status 1.
class DtShmqueuedOutput : public QORRti::DtCommandLineTexts {
 public:
  void failure(TCLAP::CmdLineInterface& c, TCLAP::ArgException& e) override {
    QORRti::DtNotifyAtLeast(QORRti::DtWarn, 1, failureText(c, e));
    throw TCLAP::ExitException(1);
  }
  void version(TCLAP::CmdLineInterface& c) override { QORRti::DtNotifyAtLeast(QORRti::DtInfo, 3, versionLine(c)); }
};

}  // namespace

namespace {

volatile std::sig_atomic_t shutdownSignalCaught = 0;
bool timeToQuit = false;
bool pendingQuit = false;
bool assistantShutdownRecvd = false;

void unixShutdownSignalHandler(int) { shutdownSignalCaught = 1; }

void processAssistantResign(DtAssistantMsg const&, void*) { assistantShutdownRecvd = true; }

QORRti::DtOutputStream* const theStreams[] = {&QORRti::DtFatal, &QORRti::DtWarn, &QORRti::DtInfo,
                                               &QORRti::DtVerbose, &QORRti::DtDebug};

void attachFileStreams(QORRti::DtPrinter* printer) {
  if (!printer) return;
  for (QORRti::DtOutputStream* s : theStreams) s->attachPrinter(printer);
  for (int level = 0; level <= 4; ++level) DtRtiAttachNotificationPrinter(level, printer);
}

void detachFileStreams(QORRti::DtPrinter* printer) {
  if (!printer) return;
  for (QORRti::DtOutputStream* s : theStreams) {
    s->flush();
    s->detachPrinter(printer);
  }
  for (int level = 0; level <= 4; ++level) DtRtiDetachNotificationPrinter(level, printer);
}

// Standard descriptors on /dev/null: whatever the daemon (or a library in it) opens next must not land on 0-2.
void nullStandardDescriptors() {
  int const null = ::open("/dev/null", O_RDWR);
  if (null < 0) return;
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) ::dup2(null, fd);
  if (null > STDERR_FILENO) ::close(null);
}

// 0 in the daemon, -1 on failure (in the process that is still attached); the parents exit.
int initDaemon() {
  pid_t pid = ::fork();
  if (pid < 0) {
    QORRti::DtWarn << "Daemon startup failed \n";
    return -1;
  }
  if (pid > 0) std::exit(0);
  ::setsid();
  std::signal(SIGHUP, SIG_IGN);
  // Not 0: with no mask, what the daemon creates with the usual modes would be writable by every local user.
  ::umask(027);
  pid = ::fork();
  if (pid < 0) {
    QORRti::DtWarn << "Daemon startup failed - stage 2.\n";
    return -1;
  }
  if (pid > 0) std::exit(0);
  // Only in the daemon: a first child whose second fork failed goes on attached to the console, and its report of
  // the failure and everything after it would otherwise go to closed descriptors.
  nullStandardDescriptors();
  return 0;
}

void say(std::string const& text) { std::cout << text << std::endl; }

// Console commands, given the subscriber count (the manager's own subscription included) and the input line.
void keybrdTick(int count, QORRti::DtString& line) {
  if (DtKBHit() <= 0 || !DtNonBlockingPollInputLine(line)) return;
  int const federates = count > 0 ? count - 1 : 0;
  std::cout << "\n";
  if (pendingQuit) {
    if (line == "yes" || line == "y") {
      timeToQuit = true;
    } else if (line == "no" || line == "n") {
      pendingQuit = false;
      say("\nQuit canceled!");
    } else {
      say("Quit must be confirmed:\n  yes(y) = confirm\n  no(n) = cancel");
    }
  } else if (line == "quit" || line == "q") {
    pendingQuit = true;
    say("Attempting to quit. Checking for active federates.\n");
    if (federates == 1) {
      say("\nThere is still 1 federate attached to the Shared Memory Queue Manager.\n"
          "It is recommended that you quit the other federate first.\nQuit must be confirmed:\n"
          "  yes(y) = confirm\n  no(n) = cancel");
    } else if (federates >= 2) {
      say("\nThere are still " + std::to_string(federates) +
          " federate(s) attached to the Shared Memory Queue Manager.\nIt is recommended that you quit the other "
          "federates first.\nQuit must be confirmed:\n  yes(y) = confirm\n  no(n) = cancel");
    } else {
      timeToQuit = true;
    }
  } else if (line == "count" || line == "c") {
    say("\nSubscriber Count : " + std::to_string(federates));
  } else {
    say(std::string("\nUnrecognized command: ") + line.c_str() +
        "\n\nListing options:\nquit(q) = quit\ncount(c) = subscriber count");
  }
  line = "";
}

void pause(double seconds) {
  timespec delay{static_cast<time_t>(seconds), static_cast<long>((seconds - static_cast<long>(seconds)) * 1e9)};
  // A signal cuts the pause short.
  ::nanosleep(&delay, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  bool daemon = false;
  bool autoExit = false;
  std::unique_ptr<DtRIDParameters> rid;
  std::unique_ptr<QORRti::DtFilePrinter> logPrinter;
  std::unique_ptr<DtSmRtiQueueMgr> manager;
  std::unique_ptr<QORRti::DtThread> thread;
  std::shared_ptr<DtStewardShmExecClient> client;
  // The manager's failures, warnings and pop-ups reach the assistant through it.
  std::unique_ptr<DtAssistantPrinter> assistantPrinter;
  termios savedTerminal{};
  bool terminalSaved = false;
  try {
    // -h and -v are declared here, as the other programs declare them: the parser's own take --version alone.
    TCLAP::CmdLine cmd("QOR RTI Shared Queue Memory Manager Exec", ' ', QOR_SHMQUEUED_VERSION, false);
    DtShmqueuedOutput output;
    cmd.setOutput(&output);
    TCLAP::ValueArg<std::string> logFile("l", "setLogFileName", "Set the RTI Shared Queue Memory Manager Exec log file name",
                                         false, "", "string", cmd);
    TCLAP::ValueArg<std::string> destAddr("A", "destAddrString", "Set the RTI_destAddrString", false, "",
                                          "DtInetAddrString", cmd);
    TCLAP::ValueArg<int> udpPort("P", "setUdpPort", "Set the RTI_udpPort", false, 0, "integer", cmd);
    TCLAP::ValueArg<int> tcpPort("T", "setTcpPort", "Set the RTI_tcpPort", false, 0, "integer", cmd);
    TCLAP::ValueArg<int> notify("n", "notifyLevel", "Set the RTI_notifyLevel", false, 0, "integer", cmd);
    TCLAP::SwitchArg quiet("q", "setNotifyQuiet", "Set the notifyLevel to 0", cmd);
    TCLAP::SwitchArg ruthless("k", "ruthLess", "forced Takeover", cmd);
    TCLAP::SwitchArg graceful("t", "graceful", "graceful Takeover", cmd);
    TCLAP::ValueArg<std::string> ridFile("R", "setRidFileName", "Set the RID file name", false, "", "File Name", cmd);
    TCLAP::SwitchArg daemonArg("D", "Daemon", "Run ShmExec in the background.", cmd);
    TCLAP::SwitchArg autoExitArg("K", "AutoExit",
                                 "Run ShmExec and automatically exit after last subscriber disconnects.", cmd);
    TCLAP::SwitchArg helpArg("h", "help", "Displays usage information and exits.", cmd);
    TCLAP::SwitchArg versionArg("v", "version", "Displays version information and exits.", cmd);
    cmd.parse(argc, argv);
    if (helpArg.getValue()) {
      output.usage(cmd);
      return 0;
    }
    if (versionArg.getValue()) {
      output.version(cmd);
      return 0;
    }

    if (quiet.getValue()) {
      setRtiNotifyLevel(nullptr, 0);
    } else if (notify.isSet()) {
      setRtiNotifyLevel(nullptr, notify.getValue());
    }
    // The environment keeps the pointer: the string lives as long as the process.
    static std::string ridVariable;
    if (ridFile.isSet()) {
      ridVariable = "RTI_RID_FILE=" + ridFile.getValue();
      ::putenv(const_cast<char*>(ridVariable.c_str()));
    }
    int serverPort = 0, clientPort = 0;
    determineClientAndServerPorts(serverPort, clientPort);
    client = std::make_shared<DtStewardShmExecClient>(clientPort);
    assistantPrinter = std::make_unique<DtAssistantPrinter>(client);
    QORRti::DtFatal.attachPrinter(assistantPrinter.get());
    QORRti::DtWarn.attachPrinter(assistantPrinter.get());
    client->addMsgCallback(DtAssistantExitMsgKind, &processAssistantResign, nullptr);

    rid = std::make_unique<DtRIDParameters>(QORRti::DtNotifyLevel, nullptr, true);
    rid->sanityCheckRIDParameters();
    if (quiet.getValue()) {
      setRtiNotifyLevel(nullptr, 0);
      rid->setNotifyLevel(0);
    } else if (notify.isSet()) {
      setRtiNotifyLevel(nullptr, notify.getValue());
      rid->setNotifyLevel(notify.getValue());
    }
    if (logFile.isSet()) rid->setSharedMemExecLogFileName(logFile.getValue().c_str());
    rid->makeLogDirectory();
    if (!rid->sharedMemExecLogFileName().isEmpty()) {
      QORRti::DtFilename path;
      DtResolveAbsoluteFileLocation(rid->logFileDirectory(), rid->sharedMemExecLogFileName(), path);
      logPrinter = std::make_unique<QORRti::DtFilePrinter>(path.c_str());
      attachFileStreams(logPrinter.get());
    }
    if (destAddr.isSet()) rid->setDestAddrString(destAddr.getValue().c_str());
    if (udpPort.isSet()) rid->setUdpPort(udpPort.getValue());
    if (tcpPort.isSet()) rid->setTcpPort(tcpPort.getValue());
    daemon = daemonArg.getValue();
    autoExit = autoExitArg.getValue();
    QORRti::DtShmPoolCreationMode const mode =
        ruthless.getValue() ? QORRti::DtShmPoolRuthlessTakeover
                            : (graceful.getValue() ? QORRti::DtShmPoolGracefulTakeover : QORRti::DtShmPoolExclusive);
    if (daemon && initDaemon() != 0) {
      QORRti::DtWarn << "Initialization of Daemon failed.\n" << "Starting attached to console.\n";
    }
    struct sigaction action {};
    action.sa_handler = &unixShutdownSignalHandler;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGTERM, SIGQUIT, SIGINT}) ::sigaction(signal, &action, nullptr);
    if (!daemon && ::isatty(STDIN_FILENO) && ::tcgetattr(STDIN_FILENO, &savedTerminal) == 0) {
      terminalSaved = true;
      termios raw = savedTerminal;
      raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
      raw.c_cc[VMIN] = 0;
      ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    }
    if (!daemon) std::setvbuf(stdin, nullptr, _IONBF, 0);
    DtPrintAboutInfo();
    if (rid->useSharedMem() > 0) manager.reset(DtSmRtiQueueMgr::create(rid.get(), mode));
    if (manager) {
      thread = std::make_unique<QORRti::DtThread>(std::make_shared<QORRti::DtThreadStart>(manager.get()));
      thread->start();
      // Bounded: a queue thread that ends before it is seen running would hold the program here for good; the
      // loop below then sees it gone and ends.
      for (int i = 0; i < 100 && !thread->isRunning(); ++i) pause(0.1);
      QORRti::DtSelectParam input;
      input.addRead(STDIN_FILENO);
      bool inputOpen = true;
      auto const started = std::chrono::steady_clock::now();
      bool federateSeen = false;
      QORRti::DtString line;
      QORRti::DtInfo << "RTI Shared Memory Queue Manager running...\n";
      while (!timeToQuit && !shutdownSignalCaught) {
        bool slept = false;
        if (!thread->isRunning()) {
          timeToQuit = true;
        } else if (autoExit) {
          unsigned int const count = manager->countSubscribers();
          if (!federateSeen) {
            if (count > 1 || manager->clientSeen()) {
              federateSeen = true;
            } else if (std::chrono::steady_clock::now() - started > std::chrono::seconds(30)) {
              QORRti::DtWarn << "RTI Shared Memory Queue Manager: client has not connected in timeout period.  "
                                "Giving up....\n";
              timeToQuit = true;
            }
          } else if (count <= 1) {
            timeToQuit = true;
          } else {
            pause(1.0);
            slept = true;
          }
        }
        if (!daemon && thread->isRunning()) {
          if (inputOpen) keybrdTick(static_cast<int>(manager->countSubscribers()), line);
          int const ready = input.select(1.0);
          // At end of input (a closed pipe, /dev/null) standard input stays readable with nothing to read: still
          // watched, it would end every wait at once and the loop would spin on a processor. It is no longer read;
          // the wait stays.
          if (inputOpen && ready > 0 && input.isReadable(STDIN_FILENO) && DtKBHit() <= 0) {
            input.delRead(STDIN_FILENO);
            inputOpen = false;
          }
        } else if (!timeToQuit && !slept && !client->isConnected()) {
          // Nothing else waits here while the assistant link is down (its tick returns at once): without the
          // pause the daemon would spin on a processor until its first federate comes.
          pause(0.2);
        }
        if (assistantShutdownRecvd) {
          client->shutDownConnection();
          timeToQuit = true;
          assistantShutdownRecvd = false;
        }
        client->tick(0);
      }
      if (shutdownSignalCaught) QORRti::DtInfo << "User shutdown requested\n";
      thread->stop(true);
    } else if (rid->useSharedMem() != 0) {
      DtAssistantPopupHelper::popupAssistantMessage(
          "A shared memory queue manager may already be running.   Exiting normally.", QORRti::DtInfo);
    } else {
      DtAssistantPopupHelper::popupAssistantMessage("Shared memory is disabled in RID. Exiting normally.",
                                                    QORRti::DtInfo);
    }
    client->removeMsgCallback(DtAssistantExitMsgKind, &processAssistantResign, nullptr);
    client->sendClose();
    // The farewell reaches the assistant before the process goes.
    pause(1.0);
  } catch (TCLAP::ArgException const& e) {
    QORRti::DtWarn << "PARSE ERROR: " << e.argId() << "\n             " << e.error() << "\n";
    return 1;
#if defined(QOR_LRC_13)
  } catch (RTI::Exception const& e) {
    DtAssistantPopupHelper::popupAssistantMessage(
        (std::string("RTI Shared Queue Manager caught RTI exception: ") + (e._name ? e._name : "") + " : " +
         (e._reason ? e._reason : "") + "\nExiting...")
            .c_str(),
        QORRti::DtFatal);
#else
  } catch (QOR_API_NAMESPACE::Exception const& e) {
    std::wstring const text = e.what();
    DtAssistantPopupHelper::popupAssistantMessage(
        (std::string("RTI Shared Queue Manager caught RTI exception: ") + std::string(text.begin(), text.end()) +
         "\nExiting...")
            .c_str(),
        QORRti::DtFatal);
#endif
  } catch (QORRti::DtTemplatedException<1> const& e) {
    // The cause the chain started from says what went wrong; the whole chain goes to the verbose stream.
    QORRti::DtFatal << "RTI Shared Queue Manager caught internal exception: " << e.initialException()->what()
                    << "\nExiting...\n";
    QORRti::DtVerbose << e << "\n";
    DtAssistantPopupHelper::sendAllPopups(1.0);
  } catch (QORRti::DtException const& e) {
    DtAssistantPopupHelper::popupAssistantMessage((std::string("RTI Shared Queue Manager caught internal exception: ") +
                                                   e.initialException()->what() + "\nExiting...")
                                                      .c_str(),
                                                  QORRti::DtFatal);
    QORRti::DtVerbose << e << "\n";
    DtAssistantPopupHelper::sendAllPopups(1.0);
  } catch (std::exception const& e) {
    DtAssistantPopupHelper::popupAssistantMessage(
        (std::string("RTI Shared Queue Manager caught std::exception: ") + e.what() + "\nExiting...").c_str(),
        QORRti::DtFatal);
    DtAssistantPopupHelper::sendAllPopups(1.0);
  } catch (...) {
    DtAssistantPopupHelper::popupAssistantMessage("RTI Shared Queue Manager caught unrecognized exception.\nExiting...",
                                                  QORRti::DtFatal);
    DtAssistantPopupHelper::sendAllPopups(1.0);
  }
  thread.reset();
  manager.reset();
  rid.reset();
  if (terminalSaved) ::tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
  try {
    detachFileStreams(logPrinter.get());
    logPrinter.reset();
    if (assistantPrinter) {
      QORRti::DtFatal.detachPrinter(assistantPrinter.get());
      QORRti::DtWarn.detachPrinter(assistantPrinter.get());
      assistantPrinter.reset();
    }
  } catch (QORRti::DtException const& e) {
    DtAssistantPopupHelper::popupAssistantMessage(
        (std::string("RTI Shared Queue Manager caught internal exception when cleaning up: ") +
         e.initialException()->what() + "\nExiting...")
            .c_str(),
        QORRti::DtFatal);
  } catch (std::exception const& e) {
    DtAssistantPopupHelper::popupAssistantMessage(
        (std::string("RTI Shared Queue Manager caught std::exception when cleaning up: ") + e.what() + "\nExiting...")
            .c_str(),
        QORRti::DtFatal);
  } catch (...) {
    DtAssistantPopupHelper::popupAssistantMessage(
        "RTI Shared Queue Manager caught unrecognized exception when cleaning up: \nExiting...", QORRti::DtFatal);
  }
  return 0;
}
