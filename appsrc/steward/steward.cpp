// steward: the assistant application. It becomes the host's assistant (the server of this host's RTI components,
// with its windows and tray icon) or hands a dialog or shut-down request to the one already running.

#include <QOR/assistant/assistantShowDialogMsg.h>
#include <QOR/assistant/assistantShutdownMsg.h>
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzMiniDumper.h>
#include <QOR/qzutil/qzPrint.h>
#include <signal.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "steward.h"

// Qt's offscreen platform plugin never frees its screen object, and on an X display the session bus library keeps
// a buffer until the end (faults of those libraries, not of our code); the leak checker of the sanitizer build is
// told so.
extern "C" char const* __lsan_default_suppressions() { return "leak:libqoffscreen.so\nleak:libdbus-1.so\n"; }

namespace {

char const* const theUsage =
    "Usage: steward [-K] [-C|-H|-F|-N] [-s|-S] [-n <level>] [-d] [-h]\n"
    "  -K, --autoExit          Will exit automatically when all RTI components have disconnected\n"
    "  -C, --Connection        Launches the RTI Connection Dialog\n"
    "  -H, --History           Launches the Notification History Dialog\n"
    "  -F, --Federations       Launches the Federations View Dialog\n"
    "  -N, --Network           Deprecated - Now the same as -F\n"
    "  -s, --shutdownRequest   Will prompt the user to shutdown the local assistant and all connected components\n"
    "  -S, --forceShutdown     Will shutdown the local assistant and all connected components without prompting the "
    "user\n"
    "  -n, --notifyLevel       The diagnostic notify level\n"
    "  -d, --disableMulticast  Will disable multicast sending/receiving for the steward.  Primarily used for internal "
    "testing.\n";

struct Options {
  bool autoExit = false, connection = false, history = false, federations = false, network = false;
  bool shutdownRequest = false, forceShutdown = false, disableMulticast = false;
  bool notifyLevelSet = false;
  int notifyLevel = 2;
};

// False, with the reason, for an unknown option or a bad level.
bool parse(int argc, char** argv, Options& o, std::string& why) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "-K" || a == "--autoExit") o.autoExit = true;
    else if (a == "-C" || a == "--Connection") o.connection = true;
    else if (a == "-H" || a == "--History") o.history = true;
    else if (a == "-F" || a == "--Federations") o.federations = true;
    else if (a == "-N" || a == "--Network") o.network = true;
    else if (a == "-s" || a == "--shutdownRequest") o.shutdownRequest = true;
    else if (a == "-S" || a == "--forceShutdown") o.forceShutdown = true;
    else if (a == "-d" || a == "--disableMulticast") o.disableMulticast = true;
    else if (a == "-n" || a == "--notifyLevel") {
      char const* text = i + 1 < argc ? argv[++i] : nullptr;
      char* end = nullptr;
      errno = 0;
      long v = text ? std::strtol(text, &end, 10) : 0;
      if (!text || *text == '\0' || *end != '\0' || errno != 0 || v < -10 || v > 10) {
        why = "-n needs an integer level from -10 to 10";
        return false;
      }
      o.notifyLevel = static_cast<int>(v);
      o.notifyLevelSet = true;
    } else {
      why = "unknown argument '" + a + "'";
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QORRti::DtQORRtiMiniDumper::installForProgram();
  try {
    for (int i = 1; i < argc; ++i) {
      if (std::strcmp(argv[i], "-h") == 0 || std::strcmp(argv[i], "--help") == 0) {
        std::cout << theUsage;
        return 0;
      }
    }
    Options o;
    std::string why;
    if (!parse(argc, argv, o, why)) {
      std::cerr << "steward: " << why << "\n" << theUsage;
      return 1;
    }
    auto shutdown = DtAssistantShutdownMsg::DtNoShutdown;
    auto dialog = DtAssistantShowDialogMsg::DtShowNoDialog;
    if (o.shutdownRequest) {
      if (o.forceShutdown) std::cout << "Disabling \"Force Shutdown\", \"Request Shutdown\" takes precedence" << std::endl;
      shutdown = DtAssistantShutdownMsg::DtAskShutdown;
    } else if (o.forceShutdown) {
      shutdown = DtAssistantShutdownMsg::DtForceShutdown;
    } else if (o.connection) {
      dialog = static_cast<DtAssistantShowDialogMsg::DtAssistantShowDialogEnum>(1);
    } else if (o.history) {
      dialog = static_cast<DtAssistantShowDialogMsg::DtAssistantShowDialogEnum>(2);
    } else if (o.federations) {
      dialog = static_cast<DtAssistantShowDialogMsg::DtAssistantShowDialogEnum>(3);
    } else if (o.network) {
      dialog = static_cast<DtAssistantShowDialogMsg::DtAssistantShowDialogEnum>(4);
    }
    QORRti::DtNotifyLevel = o.notifyLevel;
    DtSteward steward(argc, argv, o.autoExit, dialog, shutdown, o.disableMulticast);
  } catch (QORRti::DtException const& e) {
    std::cout << "Steward caught internal exception: " << e.initialException()->what().c_str() << "\nExiting...\n"
              << e << std::endl;
  } catch (std::exception const& e) {
    std::cout << "Steward caught std::exception: " << e.what() << "\nExiting..." << std::endl;
  } catch (...) {
    std::cout << "ERROR: Steward caught unknown exception.\n\n";
  }
  return 0;
}
