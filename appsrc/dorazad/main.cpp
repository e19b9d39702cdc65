// The federation executive program: reads its RID parameters, builds the executive and runs it until a
// signal, an exit request or auto-exit ends it.

#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzFilename.h>
#include <QOR/qzutil/qzUserMessage.h>
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/Exception.h>
#include <tclap/CmdLine.h>

#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <memory>
#include <string>

#include "dorazadObserverForAssistant.h"
#include "exec.h"
#include "execCmdProc.h"
#include "execObserverMgr.h"

namespace {

// The parameters the command line names, or null after a message when they cannot be had.
std::unique_ptr<DtRIDParameters> readParameters(std::string const& rid, bool preconfigured) {
  if (preconfigured) {
    DtRIDParameters const* set = DtRIDParameters::preconfiguredRid(rid.c_str());
    if (!set) {
      std::cerr << "dorazad: no preconfigured RID named \"" << rid << "\"\n";
      return nullptr;
    }
    return std::make_unique<DtRIDParameters>(*set);
  }
  if (!rid.empty()) return std::make_unique<DtRIDParameters>(QORRti::DtFilename(rid.c_str()));
  return std::make_unique<DtRIDParameters>();
}

}  // namespace

int main(int argc, char** argv) {
  std::string rid;
  bool preconfigured = false;
  bool autoExit = false;
  try {
    // -h and -v are declared here, as the other programs declare them: the parser's own take --version alone.
    TCLAP::CmdLine cmd("QOR federation executive", ' ', QOR_VERSION_TEXT, false);
    TCLAP::ValueArg<std::string> ridArg("R", "rid", "RID file, or the name of a preconfigured RID", false, "", "file");
    TCLAP::SwitchArg preArg("", "usePreconfiguredRid", "-R names a preconfigured RID", false);
    TCLAP::SwitchArg autoArg("", "autoExit",
                             "end when no federation was created in 30 seconds, or when the last one is gone", false);
    cmd.add(ridArg);
    cmd.add(preArg);
    cmd.add(autoArg);
    TCLAP::SwitchArg helpArg("h", "help", "Displays usage information and exits.", cmd);
    TCLAP::SwitchArg versionArg("v", "version", "Displays version information and exits.", cmd);
    cmd.parse(argc, argv);
    if (helpArg.getValue()) {
      cmd.getOutput()->usage(cmd);
      return 0;
    }
    if (versionArg.getValue()) {
      // The version line of every program: its name, "  version: " and the version.
      std::cout << "dorazad  version: " << QOR_VERSION_TEXT << std::endl;
      return 0;
    }
    rid = ridArg.getValue();
    preconfigured = preArg.getValue();
    autoExit = autoArg.getValue();
  } catch (TCLAP::ArgException const& e) {
    std::cerr << "dorazad: " << e.error() << " for " << e.argId() << "\n";
    return 2;
  }
  if (preconfigured && rid.empty()) {
    std::cerr << "dorazad: --usePreconfiguredRid needs -R <name>\n";
    return 2;
  }

  int status = 0;
  try {
    std::unique_ptr<DtRIDParameters> params = readParameters(rid, preconfigured);
    if (!params) return 1;
    // Being the dorazad is this program's whole purpose, as relaying is the hubrelay's: the built-in defaults and
    // the preconfigured sets have the dorazad off (a federate's setting), and would leave it nothing to do.
    params->setUseDorAzad(true);
    // The command processor and the observer manager exist before the executive; so does the assistant's
    // observer, unless RTI_ASSISTANT_DISABLE (any value) says this host has no assistant.
    auto commands = std::make_shared<DtDorazadCmdProc>();
    auto observers = std::make_unique<DtDorazadObserverMgr>();
    std::shared_ptr<DtDorazadObserverForAssistant> assistant;
    DtRtiConnectionInfoDataPair connection;
    if (std::getenv("RTI_ASSISTANT_DISABLE") == nullptr) {
      assistant = std::make_shared<DtDorazadObserverForAssistant>();
      observers->addObserver(assistant);
      // The observer may replace the parameters by those the assistant names; it then owns them until they come
      // back here.
      assistant->initialize(params.release(), commands);
      // The hubrelay this dorazad starts serves the settings' distributed forwarder port: the connection the
      // assistant is told names it, as the hubrelay's own report does, unless the assistant's answer names another.
      assistant->setForwarderInfo(assistant->ridParams()->distributedForwarderPort(),
                                  QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4));
      try {
        assistant->queryForConnectionInfo(connection);
      } catch (...) {
        params.reset(assistant->ridParams());
        throw;
      }
      params.reset(assistant->ridParams());
    }
    std::shared_ptr<DtDorAzad> exec(DtDorAzad::create(params.get(), nullptr, autoExit, connection));
    exec->checkVersion(QOR_VERSION_TEXT " HLA 1516-2010");
    commands->setExec(exec);
    observers->setExec(exec);
    exec->run();
    if (exec->connectionLost()) status = 1;
    exec->shutdownForwarderIfCreated();
    // The manager withdraws from the executive and its federations before the executive goes.
    observers.reset();
    assistant.reset();
    commands.reset();
    exec.reset();
    // The parameters go last: the executive reads them until it is gone.
    params.reset();
  } catch (QORRti::DtException const& e) {
    // A user reads what went wrong, not the source places and signatures that raised it.
    for (QORRti::DtException const* p = &e; p != nullptr; p = p->lastException()) {
      if (std::strncmp(p->message(), "Propagating DtException", 23) == 0) continue;
      std::string text = QORRti::DtUserMessage(QORRti::DtString(p->message())).c_str();
      // A wrapper ending in ": " only introduces its cause, which follows.
      if (text.empty() || (text.size() >= 2 && text.compare(text.size() - 2, 2, ": ") == 0)) continue;
      if (text.compare(0, 9, "dorazad: ") != 0) text = "dorazad: " + text;
      std::cerr << text << "\n";
    }
    status = 1;
  } catch (rti1516e::Exception const& e) {
    std::wcerr << e.what() << L"\n";
    status = 1;
  } catch (std::exception const& e) {
    std::cerr << "dorazad: " << e.what() << "\n";
    status = 1;
  }
  return status;
}
