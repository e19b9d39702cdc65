// rti: acts on the RTI components that the local assistant knows. It connects to the assistant as an
// assistant-to-assistant client, sends one command (list, kill, delete) or one shut-down request, prints the text
// that comes back and exits. Its few arguments are read by hand.
//
// Exit status, so that scripts can rely on it: 0 when the command was carried out or a usage text was asked for
// ("rti list help"); 1 when no assistant answered (none running, disabled, silent) or it reports that the command
// failed or was refused; 2 for an unknown command or bad arguments.
// Mends a failure reported as success: with status 0 in every case a script could not tell a refused command.

#include <QOR/assistant/assistantPorts.h>
#include <QOR/assistant/stewardToAssistantClient.h>
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzMiniDumper.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzString.h>
#include <QOR/qzutil/qzUtil.h>
#include <QOR/rtisupport/scopedNotifyLevelChange.h>
#include <signal.h>

#include <cstdio>
#include <exception>
#include <iostream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// How long a command waits for its answer: the assistant answers a list within about 2 s, even when some
// component keeps silent.
constexpr unsigned int theAnswerWait = 5;
// How long shutdownall waits for the assistant to close the link: the assistant takes up to 10 s for each of its
// three stages (the federates, the dorazads, the rest).
constexpr double theShutdownWait = 35.0;
constexpr double theShutdownPollInterval = 0.1;

constexpr int theExitOk = 0;
constexpr int theExitFailed = 1;
constexpr int theExitUsage = 2;

char const* const theListUsage = "usage: rti list [all|dorazad|hubrelay]";
char const* const theKillUsage = "usage: rti kill assistantHandle";
char const* const theDeleteUsage = "usage: rti delete assistantHandle federationHandle federateHandle";
char const* const theShutdownUsage = "usage: rti shutdownall";
char const* const theGeneralUsage =
    "usage: rti command [options]\n   where command choices are list,kill,delete,shutdownall\n   Specify rti "
    "command help for a specialized help statement. ";
char const* const theDisabledText =
    "RTI commands are not available when the Steward is disabled.\nTo enable the Steward please undefine the "
    "RTI_ASSISTANT_DISABLE environment variable.";
char const* const theNoConnectionText =
    "Could not establish a connection to the Steward.\nThis most likely means that no RTI components are currently "
    "running.";

void parse(std::vector<QORRti::DtString>& args, int argc, char** argv) {
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
}

QORRti::DtString lowered(QORRti::DtString text) {
  text.toLower();
  return text;
}

// A handle, read as the string library's unsigned conversion reads it: leading blanks, '+' and zeros skipped, then
// decimal digits or, after "0x", hexadecimal ones ("010" is ten, "0x1f" thirty-one). Text after the number, a sign
// or a value beyond 32 bits makes no handle, where that conversion would ignore, negate or cut it: each would name
// another component, federation or federate than the one typed.
bool toHandle(QORRti::DtString const& text, unsigned int& value) {
  char const* const begin = text.c_str();
  if (begin == nullptr || *begin == '\0') return false;
  char const* p = begin;
  while (p[1] != '\0' && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '+' || *p == '0')) ++p;
  unsigned base = 10;
  if ((*p == 'x' || *p == 'X') && p != begin && p[-1] == '0') {
    base = 16;
    ++p;
  }
  unsigned long long v = 0;
  bool digits = false;
  for (; *p != '\0'; ++p, digits = true) {
    unsigned digit = 0;
    if (*p >= '0' && *p <= '9') {
      digit = static_cast<unsigned>(*p - '0');
    } else if (base == 16 && *p >= 'a' && *p <= 'f') {
      digit = static_cast<unsigned>(*p - 'a' + 10);
    } else if (base == 16 && *p >= 'A' && *p <= 'F') {
      digit = static_cast<unsigned>(*p - 'A' + 10);
    } else {
      return false;
    }
    v = v * base + digit;
    if (v > std::numeric_limits<unsigned int>::max()) return false;
  }
  if (!digits) return false;
  value = static_cast<unsigned int>(v);
  return true;
}

// What the command line asks for: a command, a shut-down request, or a usage text to print (asked for with
// "help", or the answer to arguments that make no command).
struct Request {
  bool shutdown = false;
  bool command = false;
  DtStewardCommand what;
  char const* usage = nullptr;
  bool helpAsked = false;
  // Said before the usage of a word that is no command (issue 109 asked for it); empty otherwise.
  std::string problem;
};

Request dispatch(std::vector<QORRti::DtString> const& args) {
  Request r;
  if (args.empty()) {
    r.usage = theGeneralUsage;
    return r;
  }
  QORRti::DtString const word = lowered(args[0]);
  if (word == "list") {
    r.usage = theListUsage;
    if (args.size() == 1) {
      r.command = true;
      r.what.commandType = DtStewardCommand::DtListAll;
    } else if (args.size() == 2) {
      QORRti::DtString const which = lowered(args[1]);
      if (which == "all") {
        r.command = true;
        r.what.commandType = DtStewardCommand::DtListAll;
      } else if (which == "dorazad" || which == "e") {
        r.command = true;
        r.what.commandType = DtStewardCommand::DtListDorazads;
      } else if (which == "hubrelay" || which == "f") {
        r.command = true;
        r.what.commandType = DtStewardCommand::DtListForwarders;
      }
    }
  } else if (word == "kill") {
    r.usage = theKillUsage;
    if (args.size() == 2 && toHandle(args[1], r.what.targetAssistantCompId)) {
      r.command = true;
      r.what.commandType = DtStewardCommand::DtKill;
    }
  } else if (word == "delete") {
    r.usage = theDeleteUsage;
    if (args.size() == 4 && toHandle(args[1], r.what.targetAssistantCompId) &&
        toHandle(args[2], r.what.targetFederationHandle) && toHandle(args[3], r.what.targetFederateHandle)) {
      r.command = true;
      r.what.commandType = DtStewardCommand::DtDelete;
    }
  } else if (word == "shutdownall") {
    r.usage = theShutdownUsage;
    r.shutdown = args.size() == 1;
  } else {
    r.usage = theGeneralUsage;
    // The usage alone would not say that the word was taken for no command (a misspelt "lsit", say).
    r.problem = std::string("rti: unknown command \"") + args[0].c_str() + "\".";
  }
  if (r.command || r.shutdown) r.usage = nullptr;
  // "rti help" and "rti <command> help" ask for the text; anything else that made no command is a mistake.
  r.helpAsked = r.usage != nullptr && !args.empty() && lowered(args.back()) == "help" &&
                (args.size() == 1 || (args.size() == 2 && r.usage != theGeneralUsage));
  if (r.helpAsked || r.usage == nullptr) r.problem.clear();
  return r;
}

// Why a command's values cannot be sent; empty when they can. A handle is never cut to the message's width: the
// cut value would name another component, federation or federate.
std::string tooWide(DtStewardCommand const& c) {
  auto say = [](char const* what, unsigned int value, unsigned int max) {
    return std::string("rti: the ") + what + " " + std::to_string(value) + " is larger than " + std::to_string(max) +
           ", the largest that a command can carry; nothing was sent.";
  };
  if (c.targetAssistantCompId > DtStewardCommand::theMaxComponentId)
    return say("assistant handle", c.targetAssistantCompId, DtStewardCommand::theMaxComponentId);
  if (c.targetFederationHandle > DtStewardCommand::theMaxHandle)
    return say("federation handle", c.targetFederationHandle, DtStewardCommand::theMaxHandle);
  if (c.targetFederateHandle > DtStewardCommand::theMaxHandle)
    return say("federate handle", c.targetFederateHandle, DtStewardCommand::theMaxHandle);
  return std::string();
}

int clientPort() {
  int serverPort = 0, port = 0;
  determineClientAndServerPorts(serverPort, port);
  return port;
}

// The text to print, whether a connected assistant answered, and whether there was an assistant to ask (false
// with the disabled and no-connection texts).
QORRti::DtString sendInteractiveCommandToConnectedAssistant(DtStewardCommand const& command, bool& answered,
                                                            bool& reached) {
  answered = true;
  reached = true;
  auto client = std::make_unique<DtStewardToAssistantClient>(clientPort());
  if (client->isConnected()) {
    QORRti::DtString text = client->sendInteractiveCommandMessage(command, theAnswerWait);
    answered = client->lastCommandAnswered();
    return text;
  }
  reached = false;
  if (client->isDisabled() && client->numFailedAttempts() == 0) return QORRti::DtString(theDisabledText);
  return QORRti::DtString(theNoConnectionText);
}

// True when the assistant closed the link within the time limit, or when there was none to ask.
// Mends a hang: an assistant that never closed its link held the tool for ever.
bool sendShutdownCommandToConnectedAssistant(DtAssistantShutdownMsg::DtShutdownEnum how) {
  auto client = std::make_unique<DtStewardToAssistantClient>(clientPort());
  if (!client->isConnected()) return true;
  client->sendShutdownMessage(how);
  for (double waited = 0; waited < theShutdownWait; waited += theShutdownPollInterval) {
    if (!client->testConnectionStatus()) return true;
    QORRti::DtSleep(theShutdownPollInterval);
  }
  return false;
}

int run(int argc, char** argv) {
  // Standard output carries the assistant's answer alone: the client's own reports of its link stay quiet (its
  // "Waiting for response" line came, or not, by timing, inside the list a script reads), and the tool says
  // itself what went wrong.
  DtScopedNotifyLevelChange quiet(0);
  std::vector<QORRti::DtString> args;
  parse(args, argc, argv);
  if (args.size() == 1 && (args[0] == "-v" || args[0] == "--version")) {
    // The form of the other programs' version line (issue 109 asked for one form in every program).
    std::string const program = argv[0];
    std::cout << program.substr(program.rfind('/') + 1) << "  version: " << QOR_VERSION_TEXT << std::endl;
    return theExitOk;
  }
  if (args.size() == 1 && (args[0] == "-h" || args[0] == "--help")) {
    // The general usage, as for any word that is no command, but asked for: not said to be unknown (issue 109).
    std::cout << theGeneralUsage << std::endl;
    return theExitOk;
  }
  Request const request = dispatch(args);
  if (request.usage != nullptr) {
    if (!request.problem.empty()) std::cerr << request.problem << std::endl;
    std::cout << request.usage << std::endl;
    return request.helpAsked ? theExitOk : theExitUsage;
  }
  if (request.shutdown) {
    if (!sendShutdownCommandToConnectedAssistant(DtAssistantShutdownMsg::DtForceShutdown)) {
      std::cerr << "rti: the Steward did not shut down within " << theShutdownWait << " seconds." << std::endl;
      return theExitFailed;
    }
    return theExitOk;
  }
  std::string const refusal = tooWide(request.what);
  if (!refusal.empty()) {
    std::cerr << refusal << std::endl;
    return theExitUsage;
  }
  bool answered = true;
  bool reached = true;
  QORRti::DtString const text = sendInteractiveCommandToConnectedAssistant(request.what, answered, reached);
  // No answer is an empty text, printed as an empty line.
  std::cout << text.c_str() << std::endl;
  if (!answered || !reached || DtStewardToAssistantClient::isFailureAnswer(text)) return theExitFailed;
  return theExitOk;
}

}  // namespace

int main(int argc, char** argv) {
  QORRti::DtQORRtiMiniDumper::installForProgram();
  try {
    return run(argc, argv);
  } catch (QORRti::DtException const& e) {
    std::cout << "Steward caught internal exception: " << e.initialException()->what().c_str() << "\nExiting...\n"
              << e << std::endl;
  } catch (std::exception const& e) {
    std::cout << "Steward caught std::exception: " << e.what() << "\nExiting..." << std::endl;
  } catch (...) {
    std::cout << "ERROR: Steward caught unknown exception.\n\n";
  }
  return theExitFailed;
}
