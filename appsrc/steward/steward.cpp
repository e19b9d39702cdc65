// steward: the assistant application. It becomes the host's assistant (the server of this host's RTI components,
// with its windows and tray icon) or hands a dialog or shut-down request to the one already running.

#include "steward.h"

#include <QOR/assistant/assistantShowDialogMsg.h>
#include <QOR/assistant/assistantShutdownMsg.h>
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzMiniDumper.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/wix/commandLineTexts.h>
#include <signal.h>
#include <tclap/CmdLine.h>

#include <algorithm>
#include <iostream>
#include <sstream>
#include <string>

// Qt's offscreen platform plugin never frees its screen object, and on an X display the session bus library keeps
// a buffer until the end (faults of those libraries, not of our code); the leak checker of the sanitizer build is
// told so.
extern "C" char const* __lsan_default_suppressions() { return "leak:libqoffscreen.so\nleak:libdbus-1.so\n"; }

namespace {

struct Options {
  bool autoExit = false, connection = false, history = false, federations = false, network = false;
  bool shutdownRequest = false, forceShutdown = false, disableMulticast = false;
  int notifyLevel = 2;
};

// TCLAP's usage and version output on the notify streams, as the other programs give theirs; its failure output
// goes to standard error, with exit status 1.
class DtStewardOutput : public QORRti::DtCommandLineTexts {
 public:
  // The parser's own failure text, which it gives in full only when it declares -h itself.
  void failure(TCLAP::CmdLineInterface& c, TCLAP::ArgException& e) override {
    std::cerr << failureText(c, e) << std::flush;
    throw TCLAP::ExitException(1);
  }
  void version(TCLAP::CmdLineInterface& c) override { QORRti::DtNotifyAtLeast(QORRti::DtInfo, 3, versionLine(c)); }
  void usage(TCLAP::CmdLineInterface& c) override { QORRti::DtNotifyAtLeast(QORRti::DtInfo, 3, usageText(c)); }
};

}  // namespace

int main(int argc, char** argv) {
  QORRti::DtQORRtiMiniDumper::installForProgram();
  try {
    // -h and -v are declared here, so that both have their short forms.
    TCLAP::CmdLine cmd("QOR Steward", ' ', QOR_VERSION_TEXT, false);
    DtStewardOutput output;
    cmd.setOutput(&output);
    TCLAP::SwitchArg autoExit("K", "autoExit", "Automatically exit after last connection exits, or after timeout", cmd);
    TCLAP::SwitchArg connection("C", "Connection", "Launches the RTI Connection Dialog", cmd);
    TCLAP::SwitchArg history("H", "History", "Launches the Notification History Dialog", cmd);
    TCLAP::SwitchArg federations("F", "Federations", "Launches the Federations View Dialog", cmd);
    TCLAP::SwitchArg network("N", "Network", "Deprecated - Now the same as -F", cmd);
    TCLAP::SwitchArg shutdownRequest(
        "s", "shutdownRequest", "Will prompt the user to shutdown the local assistant and all connected components",
        cmd);
    TCLAP::SwitchArg forceShutdown(
        "S", "forceShutdown",
        "Will shutdown the local assistant and all connected components without prompting the user", cmd);
    TCLAP::ValueArg<int> notifyLevel("n", "notifyLevel", "The diagnostic notify level", false, 2, "integer", cmd);
    TCLAP::SwitchArg disableMulticast(
        "d", "disableMulticast",
        "Will disable multicast sending/receiving for the steward.  Primarily used for internal testing.", cmd);
    TCLAP::SwitchArg help("h", "help", "Displays usage information and exits.", cmd);
    TCLAP::SwitchArg version("v", "version", "Displays version information and exits.", cmd);
    // A bad command line ends here with the parser's failure output and status 1.
    cmd.parse(argc, argv);
    if (help.getValue()) {
      output.usage(cmd);
      return 0;
    }
    if (version.getValue()) {
      output.version(cmd);
      return 0;
    }
    Options o;
    o.autoExit = autoExit.getValue();
    o.connection = connection.getValue();
    o.history = history.getValue();
    o.federations = federations.getValue();
    o.network = network.getValue();
    o.shutdownRequest = shutdownRequest.getValue();
    o.forceShutdown = forceShutdown.getValue();
    o.disableMulticast = disableMulticast.getValue();
    o.notifyLevel = notifyLevel.getValue();
    auto shutdown = DtAssistantShutdownMsg::DtNoShutdown;
    auto dialog = DtAssistantShowDialogMsg::DtShowNoDialog;
    if (o.shutdownRequest) {
      if (o.forceShutdown)
        std::cout << "Disabling \"Force Shutdown\", \"Request Shutdown\" takes precedence" << std::endl;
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
    if (notifyLevel.isSet()) QORRti::DtNotifyLevel = o.notifyLevel;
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
